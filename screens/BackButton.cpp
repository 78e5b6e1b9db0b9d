// The exit dialog's open and close, and the one dialog kept across scene loads.
#include "screens/BackButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "engine/tween/PanelAnimation.h"
#include "screens/AdsWrapper.h"
#include "screens/AnalyticsCalls.h"

void BackButton::remapReferences(const engine::CloneMap& map) { PanelBg = map.remap(PanelBg); }

void BackButton::onStart() {
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::KeepAcrossLoads(gameObject());
}

void BackButton::EscapePressed() {
    // A second press while it opens would play the animation back to closed with game time stopped.
    if (PanelShowed) return;
    // A dialog reopened while it was still closing must not have game time resumed under it.
    StopSequence("ClosePanel");
    PanelShowed = true;
    engine::Time::setTimeScale(0.0f);
    if (engine::GameObject* background = PanelBg.get()) background->setActive(true);
    playDialogAnimation();
    if (AdsWrapper* ads = AdsWrapper::Instance.get()) ads->HideBigBanner();
    AnalyticsCalls::LogEvent("MainMenuEvents", "ButtonClicked", "Exit");
}

void BackButton::Btn_Yes() {
    engine::Log::info("BackButton: quitting");
    engine::Runtime::current().requestQuit();
}

void BackButton::Btn_No() {
    // A second tap while it closes would play the animation open again with game time running.
    if (!PanelShowed) return;
    StartSequence("ClosePanel", ClosePanel());
}

engine::Sequence BackButton::ClosePanel() {
    PanelShowed = false;
    playDialogAnimation();
    // Real time: game time stands still while the dialog is up.
    co_await engine::WaitReal(kCloseSeconds);
    engine::Time::setTimeScale(1.0f);
}

void BackButton::playDialogAnimation() {
    engine::GameObject* background = PanelBg.get();
    engine::GameObject* dialog = background && background->childCount() > 0 ? background->child(0) : nullptr;
    auto* animation = dialog ? dialog->getComponent<engine::PanelAnimation>() : nullptr;
    if (!animation) {
        engine::Log::error("BackButton: the exit dialog has no open/close animation");
        return;
    }
    animation->Play();
}
