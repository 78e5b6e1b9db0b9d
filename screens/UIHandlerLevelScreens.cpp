// The level screens: pause and resume, the level-complete and level-failed panels, and the three ways out
// of a level (next level, restart, home), each of which reloads the game scene.
#include <string>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenPosition.h"
#include "flow/AnimatorState.h"
#include "flow/CharacterManager.h"
#include "flow/GameManager.h"
#include "screens/LevelEndCalls.h"
#include "screens/UIHandler.h"

using namespace level_end;

namespace {

// The patients' holder walks the patient off to the right as the next level loads.
constexpr glm::vec3 kWalkOffFrom{3.910829f, 2.313681f, -6.436581f};
// Only x differs from the start point, 3.910829 to 7.0, so the holder slides about 3.09 units
// sideways and keeps its height and depth.
constexpr glm::vec3 kWalkOffTo{7.0f, 2.313681f, -6.436581f};

// The callback is taken by value so that it lives in the sequence across the wait; a reference to
// the caller's temporary lambda would dangle by then.
engine::Sequence afterRealSeconds(float seconds, std::function<void()> call) {
    co_await engine::WaitReal(seconds);
    call();
}

engine::GameObject* pauseChild(const engine::Ref<engine::GameObject>& pausePanel, const char* name) {
    return pausePanel ? pausePanel->findChild(name) : nullptr;
}

// Reloading goes by the active scene's own build index, so all three exits land in the same scene,
// and without an active scene nothing happens.
void reloadGameScene(bool inBackground) {
    engine::SceneManager& scenes = engine::Runtime::current().scenes();
    const engine::Scene* active = scenes.activeScene();
    if (!active) return;
    if (inBackground)
        scenes.LoadSceneAsync(active->buildIndex());
    else
        scenes.LoadScene(active->buildIndex());
}

void fireReaction(void (AnimatorState::*trigger)()) {
    if (AnimatorState* reactions = AnimatorState::instance.get()) (reactions->*trigger)();
}

} // namespace

// The overlay is set outright but the popup is toggled, so this and resumebutton must alternate: a
// second pause in a row would flip the popup back while the overlay stayed on.
void UIHandler::PauseBtn() {
    HideBanner();
    PlayClick(*this);
    if (engine::GameObject* overlay = pauseChild(PausePanel, "Overlay")) overlay->setActive(true);
    Toggle(pauseChild(PausePanel, "popUp"));
    engine::Time::setTimeScale(0.0f);
    ShowBigBanner();
    LogLevelProgression("Pause");
}

void UIHandler::resumebutton() {
    HideBigBanner();
    PlayClick(*this);
    engine::Time::setTimeScale(1.0f);
    if (engine::GameObject* overlay = pauseChild(PausePanel, "Overlay")) overlay->setActive(false);
    Toggle(pauseChild(PausePanel, "popUp"));
    ShowBanner();
    LogLevelProgression("Resume");
}

// The overlay is the marker because it is switched on and off directly; a missing panel or child
// counts as closed.
bool UIHandler::isPausePanelOpen() const {
    const engine::GameObject* overlay = pauseChild(PausePanel, "Overlay");
    return overlay && overlay->activeInHierarchy();
}

// The open panel is tested first because pausing leaves the pause button active. Once a level end
// has hidden that button, the key does nothing here.
void UIHandler::BackKeyInLevel() {
    if (isPausePanelOpen())
        resumebutton();
    else if (IsActiveInHierarchy(pausebutton))
        PauseBtn();
}

void UIHandler::HomeButton() {
    HideBigBanner();
    LogLevelProgression("BackToMainMenu");
    GameManager::state = Menu;
    isRestart = true;
    ShowBanner();
    reloadGameScene(false);
}

void UIHandler::LevelCompleted() { StartSequence("loadingMenuComplete", loadingMenuComplete()); }

void UIHandler::LevelFailed() { StartSequence("loadingMenuFail", loadingMenuFail()); }

// The amount already paid is noted before the reward offers appear, because payLevelEnd subtracts
// it. With 250 in the wallet, 50 of it from this level, a triple payment ends at 250 - 50 + 150 =
// 350.
engine::Sequence UIHandler::loadingMenuComplete() {
    GameManager& gm = *GameManager::instance;
    // What the completion has just put in the wallet; the chosen payment replaces it.
    levelEndPaid_ = gm.levelReward;
    // The shine runs beside this sequence, and the fixed five seconds do not wait for its end: 20
    // sparkles 0.2 s apart would need about 1 + 4 seconds.
    ADsakdj();
    co_await engine::WaitReal(5.0f);
    // First of two toggles around the panel swap; an early exit between them would leave the fade
    // panel switched.
    Toggle(FadePanel);
    co_await engine::WaitGame(1.0f);

    levelReward->setText("Reward: $" + std::to_string(gm.levelReward));
    SetActive(gamePlayPanel, false);
    SetActive(pausebutton, false);
    SetActive(MainScreenPanel, true);
    SetActive(MenuPanel, false);
    SetActive(LevelCompletePanel, true);
    PlaySound(kLevelCompleteSound);
    gm.MenuScreen();
    Toggle(FadePanel);
    fireReaction(&AnimatorState::CompleteTrigger);
    GameManager::state = Complete;
    // Both delayed calls run on their own, so at normal time scale the 0.75 s wait below ends
    // before them.
    StartSequence("WaitForSecondsAndExecuteRealTime", afterRealSeconds(2.0f, [] {
                      HideBanner();
                      HideBigBanner();
                      ShowInterstitial();
                  }));
    StartSequence("WaitForSecondsAndExecuteRealTime", afterRealSeconds(2.0f, [this] {
                      if (!buttonanim) return;
                      if (auto* machine = buttonanim->getComponent<engine::AnimatorStateMachine>())
                          machine->setEnabled(true);
                  }));
    // updateRewardBar opens the studio panel when the fill reaches 1; a bar already full on screen
    // closes it here.
    if (rewardProgressionBarFill && rewardProgressionBarFill->fillAmount() >= 1.0f)
        SetActive(studioPanel, false);
    co_await engine::WaitGame(0.75f);

    // The decline button comes only with a multiplier on offer, about 0.75 + 2.66 = 3.41 s after
    // the panel.
    if (IsActiveInHierarchy(coinsReward3x) || IsActiveInHierarchy(coinsReward2x))
        StartSequence("openThankbutton", openThankbutton());
    SetActive(confettiPart, true);
    PlaySound(kFailedOrConfettiSound);
    LogLevelProgression("Complete");
}

engine::Sequence UIHandler::loadingMenuFail() {
    Toggle(FadePanel);
    co_await engine::WaitGame(1.0f);

    // The empty check comes first because an empty list has no index to draw; three clips give 0
    // to 2.
    if (LevelFailedPanel && !failedclip.empty())
        if (auto* voice = LevelFailedPanel->getComponent<engine::AudioSource>())
            voice->clip = failedclip[static_cast<std::size_t>(
                engine::Random::global().below(static_cast<int>(failedclip.size())))];
    PlaySound(kFailedOrConfettiSound);
    SetActive(gamePlayPanel, false);
    SetActive(pausebutton, false);
    SetActive(MainScreenPanel, true);
    SetActive(MenuPanel, false);
    SetActive(LevelFailedPanel, true);
    GameManager::instance->MenuScreen();
    Toggle(FadePanel);
    fireReaction(&AnimatorState::FailTrigger);
    GameManager::state = Fail;
    HideBanner();
    HideBigBanner();
    ShowInterstitial();
    LogLevelProgression("Failed");
}

void UIHandler::Next() {
    HideBigBanner();
    PlayClick(*this);
    SetActive(LevelCompletePanel, false);
    GameManager::state = Menu;
    StartSequence("loadNextLevel", loadNextLevel());
}

engine::Sequence UIHandler::loadNextLevel() {
    currentTime = 0.0f;
    isloadingFill = true;
    SetActive(loading, true);
    // Without a multiplier the plain reward is paid here. If no_thanks already paid it,
    // payLevelEnd takes that amount off first, so the wallet does not grow twice.
    if (!isReward2x && !isReward3x) daliyRewardClaim();
    GameManager& gm = *GameManager::instance;
    if (gm.characterManager)
        if (engine::GameObject* holder = gm.characterManager->gameObject().parent())
            if (auto* walk = holder->getComponent<engine::TweenPosition>()) {
                walk->from = kWalkOffFrom;
                walk->to = kWalkOffTo;
                // Rewinding comes after both end points are set, so the walk starts from the new
                // one.
                walk->ResetToBeginning();
                walk->setEnabled(true);
            }
    fireReaction(&AnimatorState::Jhatka);
    co_await engine::WaitGame(1.5f);

    isloadingFill = false;
    isNewtool = true;
    isRestart = true;
    LogLevelProgression("NextLevel");
    reloadGameScene(true);
}

void UIHandler::Restart() { StartSequence("RestartLevel", RestartLevel()); }

engine::Sequence UIHandler::RestartLevel() {
    HideBigBanner();
    PlayClick(*this);
    Toggle(FadePanel);
    // Real time, so the wait also ends while PauseBtn's time scale of 0 is in force.
    co_await engine::WaitReal(1.0f);

    GameManager::state = Menu;
    isRestart = true;
    LogLevelProgression("Restart");
    ShowBanner();
    reloadGameScene(false);
}
