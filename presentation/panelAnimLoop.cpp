// The open/close rhythm, and its restart after the object was switched off and on again.
#include "presentation/panelAnimLoop.h"

#include "engine/core/Log.h"
#include "engine/tween/PanelAnimation.h"

using engine::WaitGame;

void panelAnimLoop::onStart() {
    started_ = true;
    startLoop();
}

// Deactivation stops the rhythm; without this it would never come back.
void panelAnimLoop::onActivate() {
    if (!started_) return;
    // Switched off while open: start again from closed, or every later play would be inverted.
    if (auto* panel = gameObject().getComponent<engine::PanelAnimation>(); panel && panel->isOpen())
        panel->SetClosed();
    startLoop();
}

void panelAnimLoop::startLoop() {
    if (!IsRunning("loop")) StartSequence("loop", loop());
}

engine::Sequence panelAnimLoop::loop() {
    for (;;) {
        co_await WaitGame(kWaitBeforeOpen);
        playPanel();
        co_await WaitGame(kOpenSeconds);
        playPanel();
        co_await WaitGame(kWaitAfterClose);
    }
}

void panelAnimLoop::playPanel() {
    if (auto* panel = gameObject().getComponent<engine::PanelAnimation>())
        panel->Play();
    else
        engine::Log::error("panelAnimLoop: " + gameObject().name() + " has no panel animation");
}
