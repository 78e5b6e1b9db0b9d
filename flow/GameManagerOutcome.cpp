// The game manager while a level is played: finished teeth, the task change, level complete or failed, the
// flying coins and the switches between the clinic and the play view.
#include "flow/GameManager.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/RectTransform.h"
#include "flow/TeethRef.h"
#include "presentation/PlayUIAnim.h"
#include "screens/AudioManager.h"
#include "screens/TasksIcon.h"
#include "screens/UIHandler.h"
#include "tools/ColorToolScript.h"

namespace {

// The level-complete card's bottom bar grows to make room for the bonus notice.
constexpr float kBonusBottomBarHeight = 553.41f;
constexpr int kFlyingCoins = 8;

void playPanel(engine::GameObject& object) {
    if (auto* panel = object.getComponent<engine::PanelAnimation>()) panel->Play();
}

engine::TweenScale& iconTween(GPType kind) {
    return *UIHandler::instance->TasksImages[kind]->getComponent<engine::TweenScale>();
}

} // namespace

void GameManager::ToothCompletion(int toothNo) {
    if (levelEnded) {
        // A tool still running after the outcome (the pliers' clip, a filler on its last frame).
        engine::Log::info("GameManager: tooth " + std::to_string(toothNo) +
                          " reported after the level ended");
        return;
    }
    if (changingTask) {
        // The finished task's tool is still up for the half second of the change: its tooth counts for no
        // task (counted, a second change would run and step past the last task).
        engine::Log::info("GameManager: tooth " + std::to_string(toothNo) +
                          " reported during the task change");
        return;
    }
    teeth = teeth + 1;
    const GamePlays& running = task(currentGamePlay);
    const auto n = std::ssize(running._teeths);
    TasksIcon& icon = *UIHandler::instance->TasksImages[running.type]->getComponent<TasksIcon>();
    icon.teethNoX->setText(std::to_string(n - teeth) + "x");

    if (toothNo >= 0 && toothNo < std::ssize(teethPositions)) {
        if (auto* ref = teethPositions[toothNo]->getComponent<TeethRef>(); ref && ref->particle)
            ref->particle->Play(true);
    } else {
        engine::Log::error("GameManager: finished tooth " + std::to_string(toothNo) +
                           " is not a teeth position");
    }

    if (isColor_teeth) {
        // The brush found in the scene, active or not; nothing happens when there is none.
        if (auto* tool = engine::FindObjectOfType<ColorToolScript>(true))
            tool->materialChange_COLOR();
        else
            engine::Log::error("GameManager: no colour tool for materialChange_COLOR");
    }
    AudioManager::Play(Sfx::ToothDone);

    // A task with no teeth never completes (and nothing is divided by zero).
    if (n > 0 && teeth / n == 1) {
        icon.teethNoX->gameObject().setActive(false);
        icon.Tick->setActive(true);
        NextGamePlay();
    }
    isColor_teeth = false;
}

void GameManager::NextGamePlay() { StartSequence("nextGame", nextGame()); }

engine::Sequence GameManager::nextGame() {
    const GPType finished = kindOf(currentGamePlay);
    holderAnimator()->SetTrigger("OnChange");
    AudioManager::Play(Sfx::TaskChange);
    teeth = 0;
    iconTween(finished).PlayReverse();
    if (currentGamePlay >= taskCount() - 1) {
        LevelComplete();
        co_return;
    }

    changingTask = true;
    co_await engine::WaitGame(0.5f);
    changingTask = false;
    if (levelEnded) co_return;
    currentTool->setActive(false);
    currentGamePlay = currentGamePlay + 1;
    currentTool = tools[kindOf(currentGamePlay)];
    currentTool->setActive(true);
    iconTween(kindOf(currentGamePlay)).PlayForward();
    Indicate();
    onGamePlayChange.raise();
    co_await engine::NextFrame();
}

void GameManager::LevelComplete() {
    if (levelEnded) {
        engine::Log::info("GameManager: the level has already ended; not completing it");
        return;
    }
    levelEnded = true;
    UIHandler& ui = *UIHandler::instance;
    engine::SaveStore& store = SavedProgress::store();
    {
        // The outcome reaches the file whole or not at all: never the next level without its coins.
        engine::SaveStore::Batch outcome(store);
        // A full bar is emptied before this level's tenth is added. The saved fill decides as well as the
        // one shown, which may still be counting up (or never have been shown at all).
        if (ui.rewardProgressionBarFill->fillAmount() >= 1.0f || isprogressbarReward >= 1.0f) {
            ui.rewardProgressionBarFill->setFillAmount(0.0f);
            ui.rewardBarPercentageText->setText("0%");
            store.SetInt(SaveKeys::RewarProgressText, 0);
            store.SetFloat(SaveKeys::RewarProgressBar, 0.0f);
            isbarReward = store.GetInt(SaveKeys::RewarProgressText);
            isprogressbarReward = store.GetFloat(SaveKeys::RewarProgressBar);
            ui.studioPanel->setActive(false);
        }

        // From the level that was played: a stored level out of range was clamped into it when read.
        const auto levels = std::ssize(levelManager->_LevelsData._Levels);
        store.SetInt(SaveKeys::level, currentLevel < levels - 1 ? currentLevel + 1 : 0);

        isBarprogress = true;
        // Float on purpose: ten tenths make 1.0000001f, which counts as a full bar.
        isprogressbarReward = isprogressbarReward + 0.1f;
        isbarReward = engine::SaturatingAdd(isbarReward, 10);
        const int balance = ReadClampedInt(store, SaveKeys::coins, 0, 0, std::numeric_limits<int>::max());
        store.SetInt(SaveKeys::coins, engine::SaturatingAdd(balance, levelReward));
        store.SetInt(SaveKeys::RewarProgressText, isbarReward);
        store.SetFloat(SaveKeys::RewarProgressBar, isprogressbarReward);
    }

    StartSequence("WaitForSecondsAndExecuteRealTime",
                  WaitForSecondsAndExecuteRealTime(1.0f, [this] { bonusCallback(); }));
    StartSequence("WaitForSecondsAndExecuteRealTime",
                  WaitForSecondsAndExecuteRealTime(0.5f, [this] { doubleRewardCallback(); }));
    onLevelComplete.raise();
}

void GameManager::bonusCallback() {
    if (currentLevel > 1) return;
    UIHandler& ui = *UIHandler::instance;
    auto* bar = ui.bottombar->getComponent<engine::RectTransform>();
    bar->setSizeDelta({bar->sizeDelta().x, kBonusBottomBarHeight});
    ui.claim->setActive(false);
    ui.bonustxt->gameObject().setActive(true);
    playPanel(ui.bonustxt->gameObject());
}

void GameManager::doubleRewardCallback() {
    if (currentLevel < 1) return;
    UIHandler::instance->coinsReward2x->setActive(true);
    UIHandler::instance->claim->setActive(false);
}

engine::Sequence GameManager::WaitForSecondsAndExecuteRealTime(float waitTime,
                                                               std::function<void()> callback) {
    co_await engine::WaitReal(waitTime);
    callback();
}

void GameManager::LevelFailed() {
    if (levelEnded) {
        engine::Log::info("GameManager: the level has already ended; not failing it");
        return;
    }
    levelEnded = true;
    engine::Log::info("GameManager: level failed");
    onLevelFailed.raise();
}

bool GameManager::IsRunningTaskTooth(GPType kind, int toothNo) const {
    if (levelEnded || !levelManager || currentLevel < 0 ||
        currentLevel >= static_cast<int>(levelManager->_LevelsData._Levels.size()))
        return false;
    const auto& tasks = level()._gamePlays;
    if (currentGamePlay < 0 || currentGamePlay >= static_cast<int>(tasks.size())) return false;
    const GamePlays& running = tasks[static_cast<std::size_t>(currentGamePlay)];
    return running.type == kind &&
           std::any_of(running._teeths.begin(), running._teeths.end(),
                       [toothNo](const Teeths& t) { return t.teethPosition == toothNo; });
}

void GameManager::coinsShashkaa() {
    StartSequence("waitforCoincreating_withdelay", waitforCoincreating_withdelay());
}

engine::Sequence GameManager::waitforCoincreating_withdelay() {
    UIHandler& ui = *UIHandler::instance;
    co_await engine::WaitGame(0.05f);
    for (int i = 0; i < kFlyingCoins; ++i) {
        if (i > 0) co_await engine::WaitGame(0.05f);
        coins->setActive(false);
        engine::GameObject& coin = engine::Instantiate(*_all_coins);
        coin.transform().setPosition(coins->transform().position());
        coin.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        coin.setParent(ui.LevelCompletePanel.get(), true);
        // The template is kept hidden; its copies fly.
        coin.setActive(true);
        coin.transform().setLocalScale(coins_pos - glm::vec3(0.001f));
        coins_pos = coin.transform().localScale();
        coins_obj = &coin;
        engine::Tween::Move(coin, ui.coinText->gameObject().transform().position(), 0.45f);
        AudioManager::Play(Sfx::Coin);
        engine::Ref<engine::GameObject> flown = &coin;
        Invoke("destroyCoin", 0.58f, [flown] { engine::Destroy(flown.get()); });
    }

    co_await engine::WaitReal(1.65f);
    if (ui.bonustxt->gameObject().activeInHierarchy()) playPanel(ui.bonustxt->gameObject());
    if (auto* anim = ui.levelReward->gameObject().getComponent<PlayUIAnim>()) anim->panelAnimStart();
    playPanel(*ui.nothanksbtn);
    co_await engine::WaitReal(1.5f);
    ui.nextbutton->setActive(true);
}

void GameManager::GameStart() {
    state = GamePlay;
    ClinicCam->getComponent<engine::TweenPosition>()->setEnabled(true);
    gamePlayDirectionalLight->setActive(true);
    menuDirectionalLight->setActive(false);
}

void GameManager::MenuScreen() {
    GamePlayCam->setActive(false);
    ClinicCam->setActive(true);
    ClinicCam->getComponent<engine::TweenPosition>()->PlayReverse();
    gamePlayDirectionalLight->setActive(false);
    menuDirectionalLight->setActive(true);
    engine::Time::setTimeScale(1.0f);
}
