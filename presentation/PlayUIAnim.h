// Plays the object's panel open/close animation, at once, after a delay of game time, or by itself at start.
#pragma once

#include "engine/scene/Behaviour.h"

class PlayUIAnim : public engine::Cloneable<PlayUIAnim, engine::Behaviour> {
  public:
    PlayUIAnim() { setNoFrameCalls(); }

    // Authored: seconds of game time before a delayed play, and whether one starts by itself.
    float delay = 0.0f;
    bool playAutomatically = false;

    // Plays PlayAnim after `delay` seconds of game time; it runs even if the object is inactive meanwhile.
    void panelAnimStart();
    // Switches the object's panel animation between opened and closed.
    void PlayAnim();

  protected:
    void onCreate() override;
    void onStart() override;
};
