// The pause panel over the in-level bar and the popup that says no video is available.
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

// Two dialogs are built here that rest in different ways. The pause panel's root is left active:
// its dimming layer is switched off by itself and its dialog is driven by the panel animation, so
// opening it means working on those two parts. The no-video popup is switched on and off as a
// whole through its root. Both hand their root to the UIHandler and leave the button actions to
// its handlers.
void BuildPausePanel(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui) {
    engine::GameObject& root = group(scene, "PausePanel", canvas, stretch());
    ui.PausePanel = &root;
    // The dimming layer covers the level (and the pause button) while the dialog is up.
    engine::GameObject& overlay = panel(scene, "Overlay", root, stretch(), colour::kDim, 0);
    // Needs its own switch because the root stays active; left on, it would dim the level and lie
    // over it from the start.
    overlay.setActive(false);

    // The dialog sits in the upper half: the large banner shows under it while the game is paused.
    engine::GameObject& popUp =
        panel(scene, "popUp", root, at({0.5f, 1.0f}, {580, 560}, {0, -330}), colour::kCard, 44);
    panelAnimation(popUp, false);
    engine::GameObject& band =
        panel(scene, "Ribbon", popUp, at({0.5f, 1.0f}, {500, 100}, {0, -62}), colour::kSky, 50);
    label(scene, "Title", band, stretch(), "PAUSED", 46, colour::kWhite);
    label(scene, "Message", popUp, at({0.5f, 1.0f}, {520, 44}, {0, -142}), "Your patient is waiting...", 30);

    engine::GameObject& resume = button(scene, "ResumeButton", popUp, at({0.5f, 0.0f}, {400, 104}, {0, 296}),
                                        colour::kMint, "RESUME", 44);
    engine::GameObject& restart = button(scene, "RestartButton", popUp, at({0.5f, 0.0f}, {400, 96}, {0, 178}),
                                         colour::kSun, "RESTART", 38);
    engine::GameObject& home =
        button(scene, "HomeButton", popUp, at({0.5f, 0.0f}, {400, 96}, {0, 66}), colour::kLilac, "HOME", 38);
    engine::GameObject& handler = ui.gameObject();
    bindClick(resume, handler, {"resumebutton"});
    bindClick(restart, handler, {"Restart"});
    bindClick(home, handler, {"HomeButton"});
    // The pause button is not made here, so whatever fills ui.pausebutton has to run first. If the
    // field is still empty, the binding is skipped without a message and the button would not open
    // this panel from here.
    if (ui.pausebutton) bindClick(*ui.pausebutton, handler, {"PauseBtn"});
}

// The whole popup hangs on one root, stored in video_popup: activating it brings up dim and card
// together. OK closes it through the controller rather than by a listener on the popup itself.
void BuildVideoNotAvailablePopup(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui) {
    engine::GameObject& root = group(scene, "VideoNotAvailablePopup", canvas, stretch());
    ui.video_popup = &root;
    panel(scene, "Dim", root, stretch(), colour::kDim, 0);
    engine::GameObject& card =
        panel(scene, "Card", root, at({0.5f, 0.5f}, {560, 420}, {0, 40}), colour::kCard, 44);
    label(scene, "Title", card, at({0.5f, 1.0f}, {500, 60}, {0, -70}), "No video right now", 42);
    label(scene, "Message", card, at({0.5f, 1.0f}, {500, 50}, {0, -140}), "Please try again later.", 32);
    engine::GameObject& ok =
        button(scene, "OkButton", card, at({0.5f, 0.0f}, {300, 100}, {0, 90}), colour::kMint, "OK", 44);
    bindClick(ok, ui.gameObject(), {"CloseVideoNotAvailablePopup"});
    root.setActive(false);
}

} // namespace clinic_authoring::screens
