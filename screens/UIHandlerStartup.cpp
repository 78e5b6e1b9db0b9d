// The screen controller's start-up, menu and move into a level: the splash image and loading bar of a first
// launch (or the quick start after a reload), the clinic sliding in, the profile check, the attention pulse,
// the banner, and the play button's loading sequence into the level.
#include <algorithm>
#include <limits>
#include <string>

#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "screens/AdsWrapper.h"
#include "screens/AnalyticsCalls.h"
#include "screens/BackButton.h"
#include "screens/UIHandler.h"

namespace {

// Game-time delays of the start-up: the profile check after a reload and after a first launch, the banner.
constexpr float kProfileCheckAfterReload = 0.2f;
constexpr float kProfileCheckAfterLaunch = 3.7f;
constexpr float kBannerDelay = 1.5f;
// The attention pulse starts over on this period of real time, however long one of its steps lasts.
constexpr float kButtonAnimationPeriod = 3.5f;
// The third level (from 0) is where a new tool is announced after Next.
constexpr int kNewToolLevel = 2;

bool shownPage(const engine::Ref<engine::GameObject>& page) { return page && page->activeInHierarchy(); }

// A popup of an "Overlay" and a "popUp" half is open while its "popUp" is open or opening.
bool openedPopup(const engine::Ref<engine::GameObject>& popup) {
    const engine::GameObject* half = popup ? popup->findChild("popUp") : nullptr;
    const auto* animation = half ? half->getComponent<engine::PanelAnimation>() : nullptr;
    return animation && animation->isOpen();
}

bool isStudioLevel(int level) {
    return level == 10 || level == 20 || level == 30 || level == 40 || level == 50;
}

void activateWithTween(engine::GameObject& object) {
    object.setActive(true);
    if (auto* slide = object.getComponent<engine::TweenPosition>()) slide->setEnabled(true);
}

} // namespace

void UIHandler::defineStartupMessages() {
    // What the authored buttons call by name.
    DefineMessage("TapToStart", [this] { TapToStart(); });
    DefineMessage("NewToolClosed", [this] { NewToolClosed(); });
}

void UIHandler::onStart() {
    engine::SaveStore& store = SavedProgress::store();
    GameManager* gm = GameManager::instance.get();
    const int level = gm ? gm->currentLevel : 0;

    isloadingFill = false;
    // The payouts add to this balance, so it is read within 0 and int's top.
    totalCoins = ReadClampedInt(store, SaveKeys::coins, 0, 0, std::numeric_limits<int>::max());
    coinText->setText(std::to_string(totalCoins));
    if (level == 1 && store.GetInt(SaveKeys::Buy2Character) != 1) storeOpenHint->setActive(true);
    if (isNewtool && level == kNewToolLevel) showNewTool();
    if (isStudioLevel(level)) StartSequence("studioRewardOpen", studioRewardOpen());
    RestoreSettings();
    showStudioDecorations();

    float profileCheckDelay = kProfileCheckAfterLaunch;
    if (isRestart) {
        StartSequence("startingShahkaa", startingShahkaa());
        profileCheckDelay = kProfileCheckAfterReload;
    } else {
        toggleFadePanel();
        isloadingFill = true;
    }
    Invoke("CheckIfUserIsRegistered", profileCheckDelay, [this] { CheckIfUserIsRegistered(); });
    if (_trForButtonAnimation) ButtonAnimation(*_trForButtonAnimation);
    Invoke("delayBannerStart", kBannerDelay, [this] { delayBannerStart(); });
}

void UIHandler::showNewTool() {
    camera_Tool->setActive(true);
    isNewtool = false;
    mycanvas->setRenderMode(engine::CanvasRenderMode::Camera);
    newTool_panel->setActive(true);
}

void UIHandler::toggleFadePanel() {
    // After a reload the quick start switches the panel off; the loading sequence brings it back to cover
    // each change of screen.
    if (!FadePanel->activeSelf()) FadePanel->setActive(true);
    auto* fade = FadePanel->getComponent<engine::PanelAnimation>();
    fade->Play();
    // While it covers the screen it takes the taps meant for what it hides.
    if (auto* image = FadePanel->getComponent<engine::Image>()) image->setRaycastTarget(fade->isOpen());
}

void UIHandler::updateLoadingBar() {
    if (!isloadingFill) return;
    value_load += engine::Time::deltaTime();
    loadingbarfill->setFillAmount(std::clamp(value_load, 0.0f, 1.0f));
    if (loadingbarfill->fillAmount() >= 1.0f) {
        isloadingFill = false;
        StartSequence("waitforSplash", waitforSplash());
    }
}

engine::Sequence UIHandler::waitforSplash() {
    co_await engine::WaitGame(1.0f);
    toggleFadePanel();
    co_await engine::WaitGame(2.0f);
    toggleFadePanel();
    splashimg->setActive(false);
    loadingbarfill->setFillAmount(0.0f);
    value_load = 0.0f;
    co_await engine::WaitGame(0.2f);
    activateWithTween(*clinic);
}

engine::Sequence UIHandler::startingShahkaa() {
    engine::Time::setTimeScale(1.0f);
    splashimg->setActive(false);
    isRestart = false;
    FadePanel->setActive(false);
    FadePanel->getComponent<engine::PanelAnimation>()->SetClosed();
    if (auto* image = FadePanel->getComponent<engine::Image>()) {
        glm::vec4 colour = image->color();
        colour.a = 0.0f;
        image->setColor(colour);
        image->setRaycastTarget(false);
    }
    co_await engine::WaitGame(0.15f);
    activateWithTween(*clinic);
}

void UIHandler::ButtonAnimation(engine::GameObject& tr) {
    const float step = _fTimeInAnimation;
    const engine::Ref<engine::GameObject> target(&tr);
    // Real-time tweens, like the delays, so the pulse goes on over a paused game.
    auto pulseTo = [target, step](float scale) {
        if (!target) return;
        engine::Tween::Kill(*target);
        engine::Tween::Scale(*target, scale, step).SetRealTime();
    };
    pulseTo(0.95f);
    WaitForSecondsAndExecuteRealTime(step, [pulseTo] { pulseTo(1.2f); });
    WaitForSecondsAndExecuteRealTime(2.0f * step, [pulseTo] { pulseTo(0.95f); });
    WaitForSecondsAndExecuteRealTime(3.0f * step, [pulseTo] { pulseTo(1.2f); });
    WaitForSecondsAndExecuteRealTime(kButtonAnimationPeriod, [this] {
        if (_trForButtonAnimation) ButtonAnimation(*_trForButtonAnimation);
    });
}

void UIHandler::WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> callback) {
    StartSequence("WaitForSecondsAndExecuteRealTime", realTimeWait(waitTime, std::move(callback)));
}

engine::Sequence UIHandler::realTimeWait(float waitTime, std::function<void()> callback) {
    co_await engine::WaitReal(waitTime);
    callback();
}

void UIHandler::delayBannerStart() {
    if (AdsWrapper::Instance) AdsWrapper::Instance->ShowBanner();
}

void UIHandler::ShowSmallB() {
    if (AdsWrapper::Instance) AdsWrapper::Instance->ShowBanner();
}

void UIHandler::ToggleBigBannerBG(bool on) { _goBigBannerBG->setActive(on); }

void UIHandler::TapToStart() {
    if (btnPressedOnce) return;
    // The level would start under a page or popup of the menu: a page still growing in lets a quick second
    // tap through to the play button, and the P key needs no tap at all.
    const BackButton* exitDialog = BackButton::instance.get();
    if (shownPage(_goAllToolPanel) || shownPage(_goProfilePanel) || shownPage(charSelection) ||
        shownPage(video_popup) || shownPage(RewardedVideoPopup) || openedPopup(SettingsPanel) ||
        openedPopup(ShopPanel) || (exitDialog && exitDialog->panelShowed())) {
        engine::Log::info("UIHandler: play is not tapped through an open page of the menu");
        return;
    }
    if (click) click->Play();
    currentTime = 0.0f;
    claimCoins = 0.0f;
    btnPressedOnce = true;
    AnalyticsCalls::LogEvent("MainMenuEvents", "ButtonClick", "Play");
    StartSequence("loadingGame", loadingGame());
}

engine::Sequence UIHandler::loadingGame() {
    GameManager& gm = *GameManager::instance;
    gm.GameStart();
    gm.LevelInit();
    TeethTaskUIPlacement(gm.level()._gamePlays);
    GameManager::isBarprogress = false;
    resetFullRewardBar();
    currentTime = 0.0f;
    toggleFadePanel();

    co_await engine::WaitGame(1.0f);
    toggleFadePanel();
    isloadingFill = true;
    loading->setActive(true);

    co_await engine::WaitGame(0.5f);
    AnalyticsCalls::LogEvent("LevelProgression", "Started", AnalyticsCalls::LevelName(gm.currentLevel));

    co_await engine::WaitGame(2.0f);
    co_await engine::WaitGame(1.0f);
    loading->setActive(false);

    co_await engine::WaitGame(0.5f);
    gm.ClinicCam->setActive(false);
    gm.GamePlayCam->setActive(true);
    MainScreenPanel->setActive(false);
    gamePlayPanel->setActive(true);
    pausebutton->setActive(true);
    engine::Log::info("UIHandler: the close-up of " + AnalyticsCalls::LevelName(gm.currentLevel) +
                      " is on screen");

    co_await engine::WaitGame(1.0f);
    ClinicRender->setActive(false);
    gm.clinicFadeCam->setActive(false);
    btnPressedOnce = false;
}
