// What the monkey reads off the game: the name of the screen on top, the places a finger can tap, and the
// invariants that no input may break.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UIRect.h"

struct LevelManager;
namespace engine {
class GameObject;
class HouseAdView;
} // namespace engine

namespace monkey {

// The top-most screen, named as the player sees it: "menu", "level", "pause panel", "shop: chairs", ...
std::string CurrentScreen();

// Whether game time may stand still now: the pause panel or the exit dialog is open (under anything else), or
// an ad covers the screen.
bool GameTimeMayStandStill();

// Every screen the name above can take, for the report of those never reached.
const std::vector<std::string>& ScreenNames();

struct Target {
    // Names from the canvas down ("Canvas/MainScreenPanel/MenuPanel/PlayButton"), for counting presses.
    std::string path;
    engine::UIRect rect;
    bool scrolls = false; // a scroll view: dragged rather than tapped
};

// What a finger can press now: clickable buttons and input fields that are top-most at their middle, the
// scroll views, and the house ad's close button while an ad covers the screen.
std::vector<Target> VisibleTargets(const engine::HouseAdView* ads);

// The first broken invariant, or nothing: coins below 0, a saved index out of its list, more than one
// patient in the chair, the level being played out of the catalogue. `readStore` includes the saved values
// (a read of the store; the game's own state is checked every time).
std::optional<std::string> BrokenInvariant(const LevelManager& catalogue, bool readStore);

} // namespace monkey
