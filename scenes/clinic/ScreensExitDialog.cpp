// The exit dialog on its own canvas over every screen, and the scene's back-key routing.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"
#include "screens/BackButton.h"
#include "screens/SystemBackKey.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

namespace {

void bind(engine::GameObject& button, BackButton& dialog, void (BackButton::*handler)()) {
    const engine::Ref<BackButton> target(&dialog);
    button.getComponent<engine::Button>()->onClick.AddListener([target, handler] {
        if (BackButton* live = target.get()) (live->*handler)();
    });
}

} // namespace

void BuildExitDialog(engine::Scene& scene) {
    // A root, so that the whole dialog can be kept across scene loads, with a canvas of its own for the same
    // reason.
    engine::GameObject& root = scene.createObject("BackButton");
    root.setLayer(5);
    auto& canvas = root.addComponent<engine::Canvas>(glm::vec2(720.0f, 1280.0f), 0.5f);
    canvas.setRenderMode(engine::CanvasRenderMode::Overlay);
    canvas.setSortOrder(kExitDialogSortOrder);
    root.addComponent<engine::RectTransform>();
    auto& dialog = root.addComponent<BackButton>();

    // PanelBg stays active after a close, so it draws nothing and takes no taps itself: the dimming and the
    // card are its animated child, which a close shrinks away.
    engine::GameObject& background = group(scene, "PanelBg", root, stretch());
    engine::GameObject& layer = group(scene, "Dialog", background, stretch());
    panelAnimation(layer, false);
    panel(scene, "Dim", layer, stretch(), colour::kDim, 0);
    engine::GameObject& card =
        panel(scene, "Card", layer, at({0.5f, 0.5f}, {600, 500}, {0, 40}), colour::kCard, 44);
    engine::GameObject& band =
        panel(scene, "Ribbon", card, at({0.5f, 1.0f}, {520, 110}, {0, -70}), colour::kCoral, 55);
    label(scene, "Title", band, stretch(), "Leaving already?", 44, colour::kWhite);
    label(scene, "Question", card, at({0.5f, 1.0f}, {520, 110}, {0, -200}),
          "Do you want to quit\nSmile Clinic?", 36);
    engine::GameObject& yes = button(scene, "YesButton", card, at({0.5f, 0.0f}, {240, 104}, {-132, 100}),
                                     colour::kCoral, "QUIT", 40);
    bind(yes, dialog, &BackButton::Btn_Yes);
    engine::GameObject& no =
        button(scene, "NoButton", card, at({0.5f, 0.0f}, {240, 104}, {132, 100}), colour::kMint, "STAY", 40);
    bind(no, dialog, &BackButton::Btn_No);
    background.setActive(false);
    dialog.PanelBg = &background;

    scene.createObject("BackKey").addComponent<SystemBackKey>();
}

} // namespace clinic_authoring::screens
