// Running the game in a window (or an offscreen one for a screenshot), drawn by the renderer.
#pragma once

#include <functional>

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "engine/text/FontconfigSource.h"

namespace engine {
class FontSource;
class HouseAdView;
class InputSource;
class PlatformWindow;
class Runtime;
} // namespace engine

// Opens the game window, or for a screenshot an offscreen one; null with the reason when it cannot.
std::unique_ptr<engine::PlatformWindow> OpenGameWindow(const GameOptions& options, std::string& error);

// The font settings of the machine, without the file `variable` names when no font can be read from it (said
// once on `err`).
engine::FontconfigSource::Settings UsableFontPlaces(std::string_view variable, std::ostream& err);

// Why a file cannot be written at `path` when the reason is plain from outside ("it is a folder", "its folder
// does not exist"), for the one line that says so; empty otherwise.
std::string WhyNotWritable(const std::string& path);

// Resizes the game window as a player dragging its corner would (sizes in pixels of the 720 x 1280 phone
// screen, scaled to the window's 450 x 800).
void ResizeGameWindow(engine::PlatformWindow& window, int width, int height);

struct WindowedRunResult {
    long long frames = 0;
    double gameSeconds = 0;
    bool quitByPlayer = false;
    bool screenshotWritten = false;
};

// Runs frames into the window until the player quits, the game quits, a --seconds/--frames limit, or the
// screenshot is written.
// A bot, when given, plays instead of the person at the window; afterFrame false ends the run.
struct WindowedBot {
    engine::InputSource* player = nullptr;
    std::function<bool()> afterFrame;
};
// The house ads, when given, are drawn over every frame; `frameDone`, when given, hears each frame's work
// time; `fonts` is where the text's faces come from (null: GameFonts()).
WindowedRunResult RunWindowed(engine::Runtime& runtime, engine::PlatformWindow& window,
                              const GameOptions& options, std::ostream& err, const WindowedBot& bot = {},
                              engine::HouseAdView* houseAds = nullptr,
                              std::function<void(double)> frameDone = {},
                              std::shared_ptr<engine::FontSource> fonts = nullptr);

// The game's faces (fontconfig, or the file its variable names), read on another thread from now on: made
// before the window opens, they are in by the first frame.
std::shared_ptr<engine::FontSource> GameFonts(std::ostream& err);
