// The screen builders that ScreensAuthoring puts together, one per screen, each wiring its UIHandler fields.
#pragma once

#include "content/LevelManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "screens/UIHandler.h"

class GameManager;

namespace clinic_authoring::screens {

// Menu: level label, reward bar, patient arrows, play button and hint, the bottom bar.
void BuildMenu(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui);
// Wallet pill at the top, shown over the menu and the level-end panels.
void BuildCoinCounter(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui);
// In-level bar: level label, the seven task icons, pain meter; and the pause button.
void BuildGamePlayBar(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui);
// Level-complete and level-failed panels, inactive.
void BuildLevelComplete(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui);
void BuildLevelFailed(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui);
// Pause panel: its dimming "Overlay" (inactive) and its "popUp" dialog (closed), over the in-level bar.
void BuildPausePanel(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui);
// The popup that says no video is available, inactive, over every screen.
void BuildVideoNotAvailablePopup(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui);
// Studio-reward panel, inactive; its first child slides in.
void BuildStudioPanel(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui);
// The shop popup (closed) with the tooth-design and chair lists, and the two buy popups (inactive).
void BuildShop(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui,
               const LevelManager& catalogue);
void BuildBuyPopups(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui);
// The shop's bling page: a turning preview of the gem the gem wand sets, browsed by two arrows.
engine::GameObject& BuildBlingPage(engine::Scene& scene, engine::GameObject& popup);
// The offer of a design (or character) for a rewarded video, inactive, over the shop.
void BuildRewardedVideoPopup(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui);
// The in-level bar's picture of the selected tooth design.
void BuildDesignBadge(engine::Scene& scene, engine::GameObject& canvas, int designCount);
// The clinic's per-design chair objects ("Chairs") as the shop's `chairopen`, when the room is in the scene.
void WireChairObjects(engine::Scene& scene, UIHandler& ui);
// The design items pressed select through the game manager.
void ConnectShop(UIHandler& ui, GameManager& gameManager, engine::Scene& scene);
// The settings popup (closed) with its switches, the privacy link and the exit button; binds the menu's
// SETTINGS button to it.
void BuildSettings(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui,
                   const LevelManager& catalogue);
// The exit dialog ("BackButton", a root with its own canvas, kept across loads by its behaviour) and the
// scene's back-key routing.
void BuildExitDialog(engine::Scene& scene);

// Start-up: the clinic preview's soft light under the menu (first in the main screen).
void BuildClinicRender(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui);
// Start-up, drawn over every other screen: the new-tool announcement and its camera, the large banner's
// backdrop, the loading screen, the splash image and last the fade cover (covering at scene start).
void BuildStartupScreens(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui);

} // namespace clinic_authoring::screens
