// Authors the game scene's screens on one overlay canvas: the menu, the in-level bar, the level-end and
// studio panels, the design shop and its buy popups, with the screen controller wired to them.
#pragma once

#include "content/LevelManager.h"
#include "engine/scene/Scene.h"
#include "screens/UIHandler.h"

class GameManager;

namespace clinic_authoring {

// Screen objects the level flow holds, by path under the canvas.
inline constexpr const char* kScreensCanvas = "Canvas";
inline constexpr const char* kCoinIconPath = "MainScreenPanel/LevelCompletePanel/Card/CoinIcon";
inline constexpr const char* kFlyingCoinPath = "MainScreenPanel/LevelCompletePanel/FlyingCoin";
inline constexpr const char* kBuyTeethPopupPath = "BuyTeethPopup";
inline constexpr const char* kBuyChairPopupPath = "BuyChairPopup";
inline constexpr const char* kNextCharacterPath = "MainScreenPanel/MenuPanel/Clinic/NextCharacter";
inline constexpr const char* kPreviousCharacterPath = "MainScreenPanel/MenuPanel/Clinic/PreviousCharacter";
// The menu's play button, inside the clinic view that slides in after the start-up.
inline constexpr const char* kPlayButtonPath = "MainScreenPanel/MenuPanel/Clinic/PlayButton";
inline constexpr const char* kNewToolClosePath = "NewToolPanel/Card/GotItButton";
inline constexpr const char* kStoreButtonPath = "MainScreenPanel/MenuPanel/MenuBottomBar/StoreButton";
inline constexpr const char* kGamePlayStripPath = "GamePlayPanel/TopStrip";
inline constexpr const char* kSettingsButtonPath = "MainScreenPanel/MenuPanel/MenuBottomBar/SettingsButton";
// The exit dialog's own canvas lies over the game's screens.
inline constexpr int kExitDialogSortOrder = 100;

// Makes the "UIHandler" object (it takes UIHandler::instance at once when the scene is loaded) and the
// "Canvas" with every screen. Call it before the GameManager is created, which reads the instance.
UIHandler& BuildScreens(engine::Scene& scene, const LevelManager& catalogue);

// Once the GameManager exists: hands it the coin icon, the flying-coin template and the buy popups, binds
// the two patient arrows to its "NextCharacter" and "PreviousCharacter" messages and the shop's design
// items to its design selection, and lists the clinic's chairs if the room came after the screens.
void ConnectScreens(UIHandler& screens, GameManager& gameManager);

} // namespace clinic_authoring
