// The settings popup and its four switches, the exit button and the two links of the menu.
#include <string_view>

#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/services/WebLink.h"
#include "engine/tween/PanelAnimation.h"
#include "screens/AudioManager.h"
#include "screens/UIHandler.h"

namespace {

// The cross-promotion button has no page to show yet.
constexpr std::string_view kCrossPromotionLink = "";

void playClick(const engine::Ref<engine::AudioSource>& click) {
    if (engine::AudioSource* source = click.get()) source->Play();
}

void show(const engine::Ref<engine::GameObject>& indicator, bool active, std::string_view field) {
    if (engine::GameObject* object = indicator.get())
        object->setActive(active);
    else
        engine::Log::error("UIHandler: no " + std::string(field));
}

void store(std::string_view key, int value) { SavedProgress::store().SetInt(key, value); }

void playPanelHalf(engine::GameObject& panel, std::string_view child) {
    engine::GameObject* half = panel.findChild(child);
    auto* animation = half ? half->getComponent<engine::PanelAnimation>() : nullptr;
    if (animation)
        animation->Play();
    else
        engine::Log::error("UIHandler: the settings panel has no animated \"" + std::string(child) + "\"");
}

// The exit dialog of the loaded scenes; a copy on its way out (destroyed this frame) does not count.
BackButton* findBackButton() {
    for (engine::Scene* scene : engine::LoadedScenes())
        for (engine::GameObject* root : scene->roots())
            for (BackButton* dialog : root->getComponentsInChildren<BackButton>())
                if (!dialog->gameObject().isDestroyPending()) return dialog;
    return nullptr;
}

} // namespace

void UIHandler::SettingsBtn(bool /*open*/) {
    playClick(click);
    engine::GameObject* panel = SettingsPanel.get();
    if (!panel) {
        engine::Log::error("UIHandler: no SettingsPanel");
        return;
    }
    playPanelHalf(*panel, "Overlay");
    playPanelHalf(*panel, "popUp");
}

// The one switch without a click.
void UIHandler::MusicOn() {
    show(MusicOffBtn, false, "MusicOffBtn");
    store(SaveKeys::Music, 1);
    if (AudioManager::instance) AudioManager::instance->Music(true);
}

void UIHandler::MusicOff() {
    playClick(click);
    show(MusicOffBtn, true, "MusicOffBtn");
    store(SaveKeys::Music, 0);
    if (AudioManager::instance) AudioManager::instance->Music(false);
}

// "Sound" is read by every effect request, so storing it is what switches the effects.
void UIHandler::SoundOn() {
    playClick(click);
    show(SoundOffBtn, false, "SoundOffBtn");
    store(SaveKeys::Sound, 1);
}

void UIHandler::SoundOff() {
    playClick(click);
    show(SoundOffBtn, true, "SoundOffBtn");
    store(SaveKeys::Sound, 0);
}

void UIHandler::VibrationOn() {
    playClick(click);
    show(VibrationOffBtn, false, "VibrationOffBtn");
    store(SaveKeys::Vibration, 1);
}

void UIHandler::VibrationOff() {
    playClick(click);
    show(VibrationOffBtn, true, "VibrationOffBtn");
    store(SaveKeys::Vibration, 0);
}

void UIHandler::BellOn() {
    playClick(click);
    show(BellOffBtn, false, "BellOffBtn");
    store(SaveKeys::Notification, 1);
}

void UIHandler::BellOff() {
    playClick(click);
    show(BellOffBtn, true, "BellOffBtn");
    store(SaveKeys::Notification, 0);
}

// The bell is restored like the others, so it never shows on while "Notification" is 0.
void UIHandler::RestoreSettings() {
    const engine::SaveStore& saved = SavedProgress::store();
    const auto restore = [&](const engine::Ref<engine::GameObject>& indicator, std::string_view key,
                             int fallback, std::string_view field) {
        if (saved.GetInt(key, fallback) == 0) show(indicator, true, field);
    };
    restore(MusicOffBtn, SaveKeys::Music, SaveKeys::MusicDefault, "MusicOffBtn");
    restore(SoundOffBtn, SaveKeys::Sound, SaveKeys::SoundDefault, "SoundOffBtn");
    restore(VibrationOffBtn, SaveKeys::Vibration, SaveKeys::VibrationDefault, "VibrationOffBtn");
    restore(BellOffBtn, SaveKeys::Notification, SaveKeys::NotificationDefault, "BellOffBtn");
}

void UIHandler::exitbtn() {
    if (!_backButton) _backButton = findBackButton();
    if (BackButton* dialog = _backButton.get())
        dialog->EscapePressed();
    else
        engine::Log::error("UIHandler: no exit dialog in the loaded scenes");
}

void UIHandler::privacyPolicy() {
    playClick(click);
    // Only http and https pages open; anything else is refused with a log line.
    engine::OpenWebLink(privacyPolicyLink);
}

void UIHandler::OpenCrossPromotion() {
    playClick(click);
    engine::OpenWebLink(kCrossPromotionLink);
}
