// Runs frames into the window at the display's refresh until the player or the game quits, or a set game
// time.
#pragma once

#include <functional>
#include <optional>

namespace engine {

class InputSource;
class PlatformWindow;
class Runtime;
class SdlEventSource;

struct WindowLoopOptions {
    // A long frame (dragging the window, a debugger stop) counts as at most this many real seconds.
    double maxDelta = 0.25;
    // Every frame advances the clock by exactly this much instead of the real time it took: screenshots
    // then show the same picture on a fast machine and on a software rasteriser.
    std::optional<double> fixedDelta;
    // Ends after the frame whose game time (since the loop started) first reaches this.
    std::optional<double> stopAtGameSeconds;
    // Calls `screenshot` on the frame whose game time first reaches this, after drawing and before the swap,
    // and ends the loop there unless `continueAfterScreenshot`.
    std::optional<double> screenshotAtGameSeconds;
    std::function<bool(PlatformWindow&)> screenshot;
    bool continueAfterScreenshot = false;
    // Drawing after each frame, for a renderer that is not the runtime's own draw hook.
    std::function<void()> draw;
    std::optional<long long> maxFrames;
    // A player standing in for the person at the window (a bot): the window's events are still read (quit,
    // resizing) but only this source's input reaches the game.
    InputSource* player = nullptr;
    // Called after each frame is drawn; false ends the loop.
    std::function<bool()> afterFrame;
    // Called after each swap with the real seconds the frame's work took (update, drawing, the swap; not
    // the pacing sleep): how long frames take, measured in the player's own loop.
    std::function<void(double)> frameDone;
};

struct WindowLoopResult {
    long long frames = 0;
    double gameSeconds = 0;
    bool quitByPlayer = false;
    bool quitByGame = false;
    bool screenshotTaken = false;
    bool screenshotWritten = false;
    // Game time stood still (time scale 0) so long that the screenshot was taken before its time.
    bool screenshotEarly = false;
};

class WindowLoop {
  public:
    WindowLoop(PlatformWindow& window, SdlEventSource& events) : window_(window), events_(events) {}

    // Feeds the runtime from the window's events for the duration of the run.
    WindowLoopResult run(Runtime& runtime, const WindowLoopOptions& options = {});

  private:
    PlatformWindow& window_;
    SdlEventSource& events_;
};

} // namespace engine
