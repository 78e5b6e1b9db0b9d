// The delayed and automatic plays of a panel's animation.
#include "presentation/PlayUIAnim.h"

#include "engine/core/Log.h"
#include "engine/tween/PanelAnimation.h"

// Registers both plays as messages, so they can be started by name as well as called directly. The
// automatic and the delayed route both end in PlayAnim, which looks the panel up only when it
// plays.
void PlayUIAnim::onCreate() {
    DefineMessage("panelAnimStart", [this] { panelAnimStart(); });
    DefineMessage("PlayAnim", [this] { PlayAnim(); });
}

void PlayUIAnim::onStart() {
    if (playAutomatically) panelAnimStart();
}

void PlayUIAnim::panelAnimStart() {
    Invoke("PlayAnim", delay, [this] { PlayAnim(); });
}

void PlayUIAnim::PlayAnim() {
    auto* panel = gameObject().getComponent<engine::PanelAnimation>();
    if (!panel) {
        engine::Log::error("PlayUIAnim: " + gameObject().name() + " has no panel animation");
        return;
    }
    // Each call flips the panel, so two plays in a row bring it back to its earlier state.
    panel->Play();
}
