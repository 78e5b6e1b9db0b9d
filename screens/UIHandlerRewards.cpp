// The level-end rewards: the plain, double and triple payments with their count-up, the coins videos and
// the no-thanks path, the teeth shine before the panel, the reward bar and the studio reward it leads to.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/tween/TweenPosition.h"
#include "flow/CameraRotate.h"
#include "flow/GameManager.h"
#include "presentation/PlayUIAnim.h"
#include "screens/LevelEndCalls.h"
#include "screens/StudioManager.h"
#include "screens/UIHandler.h"

using namespace level_end;

namespace {

constexpr const char* kHundredCoins = "100Coins";
constexpr int kHundredCoinsReward = 100;
// The bonus of the plain and double rewards is paid on the first two levels.
constexpr int kBonusLevels = 2;

// A wallet is never below 0 and stops at int's end.
int walletOf(std::int64_t value) { return std::max(0, engine::SaturatingToInt(value)); }

int storedWallet(const engine::SaveStore& store) {
    return ReadClampedInt(store, SaveKeys::coins, 0, 0, std::numeric_limits<int>::max());
}

engine::Sequence afterRealSeconds(float seconds, std::function<void()> call) {
    co_await engine::WaitReal(seconds);
    call();
}

void startRewardLabelAnimation(const engine::Ref<engine::Text>& label) {
    if (!label) return;
    if (auto* anim = label->gameObject().getComponent<PlayUIAnim>()) anim->panelAnimStart();
}

// The reward label's delayed play, when it is hidden (a play of a shown label would hide it).
void bringBackRewardLabel(const engine::Ref<engine::Text>& label) {
    if (!label) return;
    auto* panel = label->gameObject().getComponent<engine::PanelAnimation>();
    if (!panel || !panel->isOpen()) startRewardLabelAnimation(label);
}

engine::Ref<engine::GameObject> objectOf(const engine::Ref<engine::Text>& label) {
    return label ? engine::Ref<engine::GameObject>(&label->gameObject()) : engine::Ref<engine::GameObject>();
}

void activateDecoration(const std::vector<engine::Ref<engine::GameObject>>& decorations, int index) {
    if (index >= 0 && index < static_cast<int>(decorations.size()))
        SetActive(decorations[static_cast<std::size_t>(index)], true);
}

} // namespace

int UIHandler::rewardWithBonus() const {
    const GameManager& gm = *GameManager::instance;
    return gm.levelReward + (gm.currentLevel < kBonusLevels ? bonus : 0);
}

int UIHandler::payLevelEnd(int payment) {
    engine::SaveStore& store = SavedProgress::store();
    // Built on the wallet as it is now, less what this level's end already put in: coins spent or earned
    // since the scene started (the shop, the 100-coin offer) stay spent or earned.
    const std::int64_t before = std::int64_t{storedWallet(store)} - levelEndPaid_;
    const int wallet = walletOf(before + payment);
    store.SetInt(SaveKeys::coins, wallet);
    levelEndPaid_ = engine::SaturatingToInt(wallet - before);
    countingUp_ = true;
    claimCoins = 0.0f;
    return wallet;
}

void UIHandler::daliyRewardClaim() {
    PlaySound(kCoinsSound);
    coins1x = payLevelEnd(rewardWithBonus());
    coinText->setText(std::to_string(coins1x));
    isclaimReward = true;
    // Only the latest payment counts up: it holds the wallet.
    isReward2x = false;
    isReward3x = false;
}

void UIHandler::coins2xReward() {
    SetActive(coinsReward2x, false);
    PlaySound(kCoinsSound);
    coins2x = payLevelEnd(2 * rewardWithBonus());
    coinText->setText(std::to_string(coins2x));
    isReward2x = true;
    isclaimReward = false;
    isReward3x = false;
    showRewarded = false;
    GameManager::isBarprogress = false;
    // A second multiplier would only replace this one: its offer goes.
    ClosePanel(coinsReward3x);
    levelReward->setText("Reward: $" + std::to_string(2 * GameManager::instance->levelReward));
    GameManager::instance->coinsShashkaa();
}

void UIHandler::coins3xReward() {
    PlaySound(kCoinsSound);
    coins3x = payLevelEnd(3 * GameManager::instance->levelReward);
    coinText->setText(std::to_string(coins3x));
    isReward3x = true;
    isclaimReward = false;
    isReward2x = false;
    GameManager::isBarprogress = false;
    ClosePanel(coinsReward2x);
    bringBackRewardLabel(levelReward);
}

void UIHandler::CountUpCoins() {
    if (!countingUp_ || !coinText) return;
    auto step = [this](int wallet) {
        claimCoins += engine::Time::deltaTime();
        const int shown = static_cast<int>(static_cast<double>(wallet) * std::min(claimCoins, 1.0f));
        coinText->setText(std::to_string(shown));
        return shown;
    };
    if (isclaimReward) {
        step(coins1x);
        SetActive(claim, false);
    }
    if (isReward3x && step(coins3x) == coins3x) {
        SetActive(coinsReward3x, false);
        SetActive(nextbutton, true);
    }
    if (isReward2x) {
        step(coins2x);
        SetActive(coinsReward2x, false);
    }
    // Once the label shows the wallet it is left alone, so a later change of the wallet shows.
    if (claimCoins >= 1.0f) countingUp_ = false;
}

void UIHandler::isreawardedAds(bool value) { showRewarded = value; }

void UIHandler::ShowRewardedAd() {
    // A coins video pays a multiplier, whatever an earlier unfinished 100-coin video left behind.
    Rewarded.clear();
    enumType = myEnumtype::Coins;
    // The offer steps aside while the video plays; the payment or the not-available popup brings it back.
    if (IsActiveInHierarchy(objectOf(bonustxt))) ClosePanel(objectOf(bonustxt));
    // A reward label still waiting to come back from an earlier video stays hidden.
    if (levelReward)
        if (auto* anim = levelReward->gameObject().getComponent<PlayUIAnim>()) anim->CancelInvoke("PlayAnim");
    ClosePanel(objectOf(levelReward));
    ClosePanel(nothanksbtn);
    ShowRewardedVideo();
}

void UIHandler::Watch100CoinsReward() {
    Rewarded = kHundredCoins;
    enumType = myEnumtype::Coins;
    ShowRewardedVideo();
}

void UIHandler::RewardedVideoComplete() {
    if (Rewarded == kHundredCoins) {
        Rewarded.clear();
        engine::SaveStore& store = SavedProgress::store();
        const int wallet = engine::SaturatingAdd(storedWallet(store), kHundredCoinsReward);
        store.SetInt(SaveKeys::coins, wallet);
        coinText->setText(std::to_string(wallet));
    } else if (showRewarded) {
        coins2xReward();
    } else {
        coins3xReward();
    }
    enumType = myEnumtype::none;
}

void UIHandler::ShowVideoNotAvailablePopup() {
    SetActive(RewardedVideoPopup, false);
    SetActive(video_popup, true);
    enumType = myEnumtype::none;
    // The offer comes back as it was before the video; what was never hidden stays as it is.
    if (IsActiveInHierarchy(objectOf(bonustxt))) OpenPanel(objectOf(bonustxt));
    bringBackRewardLabel(levelReward);
    OpenPanel(nothanksbtn);
}

void UIHandler::CloseVideoNotAvailablePopup() {
    PlayClick(*this);
    SetActive(video_popup, false);
}

void UIHandler::no_thanks() {
    if (IsActiveInHierarchy(coinsReward3x)) Toggle(coinsReward3x);
    if (IsActiveInHierarchy(coinsReward2x)) Toggle(coinsReward2x);
    // Declining after a multiplier was paid keeps the multiplier.
    if (!isReward2x && !isReward3x) daliyRewardClaim();
    SetActive(nothanksbtn, false);
    if (IsActiveInHierarchy(objectOf(bonustxt))) Toggle(objectOf(bonustxt));
    startRewardLabelAnimation(levelReward);
    StartSequence("dealytoopen", dealytoopen());
}

engine::Sequence UIHandler::dealytoopen() {
    co_await engine::WaitGame(0.35f);
    SetActive(nextbutton, true);
    co_await engine::WaitGame(0.15f);
    SetActive(coinsReward3x, false);
    SetActive(coinsReward2x, false);
}

engine::Sequence UIHandler::openThankbutton() {
    co_await engine::WaitGame(2.66f);
    SetActive(nothanksbtn, true);
    OpenPanel(nothanksbtn);
}

void UIHandler::ADsakdj() { StartSequence("teethShashka", teethShashka()); }

engine::Sequence UIHandler::teethShashka() {
    if (auto* rig = engine::FindObjectOfType<CameraRotate>()) rig->LevelCompleteView();
    // The tools go once the frame is over: the one that finished the last tooth still has its own part of
    // that tooth to do (the brush lays its design on after reporting it).
    co_await engine::NextFrame();
    if (GameManager* gm = GameManager::instance.get()) SetActive(gm->toolParent, false);
    co_await engine::WaitReal(1.0f);
    for (const auto* sparkles : {&_LowerTeethParticle, &_UperTeethParticle})
        if (!sparkles->empty() && (*sparkles)[0])
            if (engine::GameObject* group = (*sparkles)[0]->gameObject().parent()) group->setActive(true);
    for (const auto* sparkles : {&_LowerTeethParticle, &_UperTeethParticle})
        for (const auto& sparkle : *sparkles) {
            co_await engine::WaitReal(_fTeethShineDifferenceTime);
            if (sparkle) sparkle->Play(true);
        }
}

void UIHandler::readRewardBar() {
    engine::SaveStore& store = SavedProgress::store();
    isbarRewardfill =
        ReadClampedInt(store, SaveKeys::RewarProgressText, 0, 0, SaveKeys::RewarProgressTextFull);
    barReward =
        ReadClampedFloat(store, SaveKeys::RewarProgressBar, 0.0f, 0.0f, SaveKeys::RewarProgressBarFull);
    if (rewardProgressionBarFill) rewardProgressionBarFill->setFillAmount(barReward);
    if (rewardBarPercentageText) rewardBarPercentageText->setText(std::to_string(isbarRewardfill) + "%");
}

void UIHandler::updateRewardBar() {
    if (!GameManager::isBarprogress || !rewardProgressionBarFill) return;
    currentTime += engine::Time::deltaTime();
    const float shown = std::min(currentTime, 1.0f);
    const float fill = barReward * shown;
    rewardProgressionBarFill->setFillAmount(fill);
    if (rewardBarPercentageText)
        rewardBarPercentageText->setText(
            std::to_string(static_cast<int>(static_cast<float>(isbarRewardfill) * shown)) + "%");
    if (fill >= 1.0f) {
        SetActive(studioPanel, true);
        GameManager::isBarprogress = false;
    }
}

void UIHandler::resetFullRewardBar() {
    engine::SaveStore& store = SavedProgress::store();
    // The saved bar decides: the one on screen may still be counting up.
    const bool full = ReadClampedFloat(store, SaveKeys::RewarProgressBar, 0.0f, 0.0f,
                                       SaveKeys::RewarProgressBarFull) >= 1.0f ||
                      (rewardProgressionBarFill && rewardProgressionBarFill->fillAmount() >= 1.0f);
    if (!full) return;
    if (rewardProgressionBarFill) rewardProgressionBarFill->setFillAmount(0.0f);
    if (rewardBarPercentageText) rewardBarPercentageText->setText("0%");
    {
        // Both halves of the bar reach the file together.
        engine::SaveStore::Batch emptied(store);
        store.SetInt(SaveKeys::RewarProgressText, 0);
        store.SetFloat(SaveKeys::RewarProgressBar, 0.0f);
    }
    if (GameManager* gm = GameManager::instance.get()) {
        gm->isbarReward = store.GetInt(SaveKeys::RewarProgressText);
        gm->isprogressbarReward = store.GetFloat(SaveKeys::RewarProgressBar);
    }
    isbarRewardfill = store.GetInt(SaveKeys::RewarProgressText);
    // An emptied bar stays empty on screen: counting up the old fill after the level would open the studio
    // panel over the level's end.
    barReward = 0.0f;
}

engine::Sequence UIHandler::studioRewardOpen() {
    co_await engine::WaitGame(1.0f);
    engine::SaveStore& store = SavedProgress::store();
    store.SetInt(SaveKeys::studioReward, engine::SaturatingAdd(store.GetInt(SaveKeys::studioReward), 1));
    studioRewardopen = store.GetInt(SaveKeys::studioReward);
    currentReward = store.GetInt(SaveKeys::studioReward);
    ShowStudioLevelItem(reward, currentReward);
}

void UIHandler::showStudioDecorations() {
    switch (SavedProgress::store().GetInt(SaveKeys::studioReward)) {
    case 1: activateDecoration(studioReward, 0); break;
    case 2:
        for (int i : {0, 1}) activateDecoration(studioReward, i);
        break;
    case 3:
        for (int i : {1, 2}) activateDecoration(studioReward, i);
        break;
    case 4:
        for (int i : {1, 2, 3}) activateDecoration(studioReward, i);
        break;
    case 5:
        for (int i : {1, 3, 4}) activateDecoration(studioReward, i);
        break;
    default: break;
    }
}

void UIHandler::ClaimReward(int) {
    engine::SaveStore& store = SavedProgress::store();
    const int level = store.GetInt(SaveKeys::studioReward);
    activateDecoration(studioReward, engine::SaturatingSub(level, 1));
    store.SetInt(SaveKeys::RewardClaim, engine::SaturatingSub(level, 1));
    studioClose();
}

void UIHandler::studioClose() {
    PlayClick(*this);
    GameManager::isBarprogress = false;
    if (studioPanel && studioPanel->childCount() > 0)
        if (auto* slide = studioPanel->child(0)->getComponent<engine::TweenPosition>()) {
            slide->PlayReverse();
            slide->setEnabled(true);
        }
    StartSequence("studioClose", afterRealSeconds(0.25f, [this] { SetActive(studioPanel, false); }));
}
