// The level screens' calls to the ad facade and the analytics calls, the sounds and the panel animations.
#include "screens/LevelEndCalls.h"

#include "engine/tween/PanelAnimation.h"
#include "flow/GameManager.h"
#include "screens/AdsWrapper.h"
#include "screens/AnalyticsCalls.h"
#include "screens/AudioManager.h"
#include "screens/DeveloperCallingGuide.h"
#include "screens/UIHandler.h"

namespace level_end {

namespace {

// Reaches the ad objects, analytics, sounds and panel animations for the level screens, looking up
// the shared instance or component anew on each call. Banner calls go straight to AdsWrapper,
// while interstitials and rewarded videos pass through DeveloperCallingGuide, which hands a
// video's outcome to UIHandler. The three panel functions share one lookup, so a null object and
// an object without a PanelAnimation are treated alike.
engine::PanelAnimation* panelOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->getComponent<engine::PanelAnimation>() : nullptr;
}

} // namespace

void ShowBanner() {
    if (AdsWrapper::Instance) AdsWrapper::Instance->ShowBanner();
}

void HideBanner() {
    if (AdsWrapper::Instance) AdsWrapper::Instance->HideBanner();
}

void ShowBigBanner() {
    if (AdsWrapper::Instance) AdsWrapper::Instance->ShowBigBanner();
}

void HideBigBanner() {
    if (AdsWrapper::Instance) AdsWrapper::Instance->HideBigBanner();
}

void ShowInterstitial() {
    if (DeveloperCallingGuide::Instance) DeveloperCallingGuide::Instance->ShowInterstitialDemo();
}

void ShowRewardedVideo() {
    // UIHandler::enumType has to be set before this call, because Sucess_A pays by it; while it is
    // none, a completed video pays nothing.
    if (DeveloperCallingGuide::Instance) DeveloperCallingGuide::Instance->ShowRewardOn_A_Demo();
}

void LogLevelProgression(const std::string& what) {
    // The level's name is built from currentLevel, so without a GameManager no event is sent.
    if (const GameManager* gm = GameManager::instance.get())
        AnalyticsCalls::LogEvent("LevelProgression", what, AnalyticsCalls::LevelName(gm->currentLevel));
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
    // Play flips the panel's state, so without the isOpen check a second call would close a panel
    // that is already open or opening.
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
