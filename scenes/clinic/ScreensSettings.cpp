// The settings popup: four on/off switches, the privacy-policy link and the way out of the game, opened by
// the menu's SETTINGS button.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

namespace {

constexpr glm::vec4 kOffGrey{0.66f, 0.69f, 0.75f, 1.0f};
constexpr glm::vec4 kRowTint{0.95f, 0.93f, 0.90f, 1.0f};
constexpr float kRowTop = -190.0f;
constexpr float kRowStep = 124.0f;
constexpr glm::vec2 kSwitchSize{200, 96};

// A button calls the screen controller of its scene while that controller lives.
void bind(engine::GameObject& button, UIHandler& ui, std::function<void(UIHandler&)> handler) {
    const engine::Ref<UIHandler> target(&ui);
    button.getComponent<engine::Button>()->onClick.AddListener([target, handler] {
        if (UIHandler* controller = target.get()) handler(*controller);
    });
}

// One look of a switch: a pill with its word on one half and a white knob on the side it points to.
engine::GameObject& switchFace(engine::Scene& scene, const std::string& name, engine::GameObject& row,
                               bool on) {
    engine::GameObject& face =
        panel(scene, name, row, at({1.0f, 0.5f}, kSwitchSize, {-122, 0}), on ? colour::kMint : kOffGrey, 48);
    face.addComponent<engine::Button>();
    const float side = on ? 1.0f : -1.0f;
    label(scene, "Label", face, at({on ? 0.0f : 1.0f, 0.5f}, {100, 70}, {62.0f * side, 0}), on ? "ON" : "OFF",
          32, colour::kWhite);
    engine::GameObject& knob = panel(
        scene, "Knob", face, at({on ? 1.0f : 0.0f, 0.5f}, {76, 76}, {-48.0f * side, 0}), colour::kWhite, 38);
    knob.getComponent<engine::Image>()->setRaycastTarget(false);
    return face;
}

struct SwitchRow {
    const char* name;
    const char* caption;
    const char* icon;
    glm::vec4 tint;
    void (UIHandler::*turnOn)();
    void (UIHandler::*turnOff)();
    engine::Ref<engine::GameObject> UIHandler::*offIndicator;
};

// A row: icon, caption and the switch. The "on" face turns the setting off; the "off" face lies over it,
// shown while the setting is off, and turns it back on.
void switchRow(engine::Scene& scene, engine::GameObject& popup, UIHandler& ui, const SwitchRow& look,
               int index) {
    engine::GameObject& row = panel(
        scene, std::string(look.name) + "Row", popup,
        at({0.5f, 1.0f}, {580, 108}, {0, kRowTop - kRowStep * static_cast<float>(index)}), kRowTint, 54);
    engine::GameObject& icon = panel(scene, "Icon", row, at({0.0f, 0.5f}, {76, 76}, {56, 0}), look.tint, 38);
    label(scene, "Glyph", icon, stretch(), look.icon, 40, colour::kWhite);
    engine::Text& caption =
        label(scene, "Caption", row, at({0.0f, 0.5f}, {240, 70}, {230, 0}), look.caption, 32);
    caption.setAlignment(engine::TextAlignment::MiddleLeft);

    engine::GameObject& on = switchFace(scene, std::string(look.name) + "OnBtn", row, true);
    bind(on, ui, [off = look.turnOff](UIHandler& h) { (h.*off)(); });
    engine::GameObject& off = switchFace(scene, std::string(look.name) + "OffBtn", row, false);
    bind(off, ui, [turnOn = look.turnOn](UIHandler& h) { (h.*turnOn)(); });
    off.setActive(false);
    ui.*look.offIndicator = &off;
}

} // namespace

void BuildSettings(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui,
                   const LevelManager& catalogue) {
    // Active with both halves closed, like the shop: opening it only plays their animations.
    engine::GameObject& settings = group(scene, "SettingsPanel", canvas, stretch());
    ui.SettingsPanel = &settings;
    panelAnimation(panel(scene, "Overlay", settings, stretch(), colour::kDim, 0), false);
    engine::GameObject& popup =
        panel(scene, "popUp", settings, at({0.5f, 0.5f}, {640, 940}, {0, 60}), colour::kCard, 48);
    panelAnimation(popup, false);
    label(scene, "Title", popup, at({0.5f, 1.0f}, {400, 80}, {0, -70}), "SETTINGS", 54);
    engine::GameObject& close =
        button(scene, "CloseButton", popup, at({1.0f, 1.0f}, {96, 96}, {-64, -64}), colour::kCoral, "X", 44);
    bind(close, ui, [](UIHandler& h) { h.SettingsBtn(false); });

    const SwitchRow rows[] = {
        {"Music", "Music", "\u266A", colour::kSky, &UIHandler::MusicOn, &UIHandler::MusicOff,
         &UIHandler::MusicOffBtn},
        {"Sound", "Sounds", "\u266B", colour::kLilac, &UIHandler::SoundOn, &UIHandler::SoundOff,
         &UIHandler::SoundOffBtn},
        {"Vibration", "Vibration", "\u2248", colour::kCoral, &UIHandler::VibrationOn,
         &UIHandler::VibrationOff, &UIHandler::VibrationOffBtn},
        {"Bell", "Notifications", "!", colour::kSun, &UIHandler::BellOn, &UIHandler::BellOff,
         &UIHandler::BellOffBtn},
    };
    for (int i = 0; i < 4; ++i) switchRow(scene, popup, ui, rows[i], i);

    engine::GameObject& privacy =
        button(scene, "PrivacyPolicyButton", popup, at({0.5f, 0.0f}, {440, 96}, {0, 220}), colour::kSky,
               "Privacy policy", 36);
    bind(privacy, ui, [](UIHandler& h) { h.privacyPolicy(); });
    engine::GameObject& quit = button(scene, "ExitButton", popup, at({0.5f, 0.0f}, {440, 96}, {0, 96}),
                                      {0.55f, 0.58f, 0.66f, 1.0f}, "Quit game", 36);
    bind(quit, ui, [](UIHandler& h) { h.exitbtn(); });
    ui.privacyPolicyLink = catalogue.privacyPolicyUrl;

    // The menu's SETTINGS button opens the popup.
    if (engine::GameObject* open = canvas.findChild(kSettingsButtonPath))
        bind(*open, ui, [](UIHandler& h) { h.SettingsBtn(true); });
}

} // namespace clinic_authoring::screens
