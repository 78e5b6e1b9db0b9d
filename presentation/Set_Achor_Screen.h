// Scales an object to the screen width in pixels, and gives the main camera's visible world size.
#pragma once

#include "engine/scene/Behaviour.h"

class Set_Achor_Screen : public engine::Cloneable<Set_Achor_Screen, engine::Behaviour> {
  public:
    Set_Achor_Screen() { setNoFrameCalls(); }

    // Twice the world y and x of the main camera's viewport point (1, 1) at depth 0: the visible height and
    // width for an orthographic camera centred on the origin. 0 without a main camera.
    static float GetScreenToWorldHeight();
    static float GetScreenToWorldWidth();

  protected:
    void onActivate() override;
};
