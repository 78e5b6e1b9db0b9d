// Opens and closes the object's panel in a steady 1.9 s rhythm of game time, for as long as the object lives.
#pragma once

#include "engine/scene/Behaviour.h"

class panelAnimLoop : public engine::Cloneable<panelAnimLoop, engine::Behaviour> {
  public:
    panelAnimLoop() { setNoFrameCalls(); }
    // A copy starts its own rhythm at its own first frame.
    panelAnimLoop(const panelAnimLoop& other) : Cloneable(other) {}

    static constexpr float kWaitBeforeOpen = 0.5f; // game time
    static constexpr float kOpenSeconds = 0.9f;    // game time
    static constexpr float kWaitAfterClose = 0.5f; // game time

  protected:
    void onStart() override;
    void onActivate() override;

  private:
    void startLoop();
    engine::Sequence loop();
    void playPanel();

    bool started_ = false;
};
