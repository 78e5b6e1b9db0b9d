// The level screens' calls to the ad and analytics services, the sounds and the panel animations.
#include "screens/LevelEndCalls.h"

#include "engine/core/Log.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"
#include "engine/tween/PanelAnimation.h"
#include "flow/GameManager.h"
#include "screens/AudioManager.h"
#include "screens/UIHandler.h"

namespace level_end {

namespace {

engine::PanelAnimation* panelOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->getComponent<engine::PanelAnimation>() : nullptr;
}

} // namespace

void ShowBanner() {
    if (auto* ads = engine::Services::ads()) ads->ShowBanner();
}

void HideBanner() {
    if (auto* ads = engine::Services::ads()) ads->HideBanner();
}

void ShowBigBanner() {
    if (auto* ads = engine::Services::ads()) ads->ShowLargeBanner();
}

void HideBigBanner() {
    if (auto* ads = engine::Services::ads()) ads->HideLargeBanner();
}

void ShowInterstitial() {
    if (auto* ads = engine::Services::ads()) {
        ads->SuppressNextAppOpenAd();
        ads->ShowInterstitial();
    }
}

void ShowRewardedVideo() {
    auto* ads = engine::Services::ads();
    if (!ads) return;
    ads->SuppressNextAppOpenAd();
    ads->ShowRewardedVideo(
        [] {
            UIHandler* ui = UIHandler::instance.get();
            if (!ui) return;
            switch (UIHandler::enumType) {
            case myEnumtype::teeth: ui->TeethRewardedComplete(ui->Currnet_Teeth_id); break;
            case myEnumtype::Chair: ui->ChairRewardedComplete(ui->Currnet_chair_id); break;
            case myEnumtype::Avatar:
                // The character selection on the avatar page unlocks the character it last had pressed.
                if (!ui->AvatarPanel || !ui->AvatarPanel->sendMessage("RewardedVideoComplete")) {
                    engine::Log::error(
                        "rewarded video: the avatar page has no character selection to reward");
                    SetActive(ui->RewardedVideoPopup, false);
                    UIHandler::enumType = myEnumtype::none;
                }
                break;
            case myEnumtype::Coins: ui->RewardedVideoComplete(); break;
            case myEnumtype::none: break;
            }
        },
        [] {
            if (UIHandler* ui = UIHandler::instance.get()) ui->ShowVideoNotAvailablePopup();
        });
}

void LogLevelProgression(const std::string& what) {
    auto* analytics = engine::Services::analytics();
    const GameManager* gm = GameManager::instance.get();
    if (!analytics || !gm) return;
    analytics->LogEvent("LevelProgression", what, "Level" + std::to_string(gm->currentLevel + 1));
}

void PlaySound(int index) {
    if (AudioManager::instance) AudioManager::instance->PlaySFX(index);
}

void PlayClick(const UIHandler& ui) {
    if (ui.click) ui.click->Play();
}

void Toggle(const engine::Ref<engine::GameObject>& object) {
    if (auto* panel = panelOf(object)) panel->Play();
}

void OpenPanel(const engine::Ref<engine::GameObject>& object) {
    if (auto* panel = panelOf(object); panel && !panel->isOpen()) panel->Play();
}

void ClosePanel(const engine::Ref<engine::GameObject>& object) {
    if (auto* panel = panelOf(object); panel && panel->isOpen()) panel->Play();
}

bool IsActiveInHierarchy(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

} // namespace level_end
