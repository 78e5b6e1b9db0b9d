// Running the game in a window (or an offscreen one for a screenshot), drawn by the renderer.
#pragma once

#include <functional>

#include <iosfwd>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class HouseAdView;
class InputSource;
class PlatformWindow;
class Runtime;
} // namespace engine

// Opens the game window, or for a screenshot an offscreen one; null with the reason when it cannot.
std::unique_ptr<engine::PlatformWindow> OpenGameWindow(const GameOptions& options, std::string& error);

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
// time.
WindowedRunResult RunWindowed(engine::Runtime& runtime, engine::PlatformWindow& window,
                              const GameOptions& options, std::ostream& err, const WindowedBot& bot = {},
                              engine::HouseAdView* houseAds = nullptr,
                              std::function<void(double)> frameDone = {});
