// Vsync paces the loop when the driver gives it; otherwise (or offscreen on the real clock) a sleep does.
#include "engine/platform/WindowLoop.h"

#include <optional>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceBehindPlayer.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/SdlEventSource.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
constexpr double kUnpacedFrameSeconds = 1.0 / 60.0;
// Faster than any display refreshes: the swap did not wait for one.
constexpr double kNoWaitSwapSeconds = 1.0 / 1000.0;
// Float game time summed over frames lands a hair short of round numbers.
constexpr double kTimeSlack = 1e-6;

} // namespace

WindowLoopResult WindowLoop::run(Runtime& runtime, const WindowLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    WindowLoopResult result;
    std::optional<DeviceBehindPlayer> player;
    if (options.player) player.emplace(events_, *options.player);
    runtime.setInputSource(player ? static_cast<InputSource*>(&*player) : &events_);
    const double startGame = Time::time();
    const double startReal = Time::realtimeSinceStartup();
    bool paceBySleep = !options.fixedDelta && (!window_.vsync() || window_.offscreen());
    int instantSwaps = 0;
    const bool wantsScreenshot = options.screenshotAtGameSeconds && options.screenshot;
    auto last = Clock::now();
    double delta = kUnpacedFrameSeconds;

    while (true) {
        const auto workStart = Clock::now();
        runtime.frame(options.fixedDelta ? *options.fixedDelta : std::min(delta, options.maxDelta));
        ++result.frames;
        if (options.draw) options.draw();

        const double gameSeconds = Time::time() - startGame;
        if (wantsScreenshot && !result.screenshotTaken) {
            const double at = *options.screenshotAtGameSeconds;
            // At time scale 0 game time never gets there; real time bounds the wait, as for a headless run.
            const bool stalled = Time::realtimeSinceStartup() - startReal >= at * 4 + 10;
            if (gameSeconds + kTimeSlack >= at || stalled) {
                if (gameSeconds + kTimeSlack < at) {
                    result.screenshotEarly = true;
                    Log::error("screenshot taken at game time " + std::to_string(gameSeconds) +
                               ": game time stood still before " + std::to_string(at));
                }
                result.screenshotTaken = true;
                result.screenshotWritten = options.screenshot(window_);
            }
        }
        window_.swap();
        if (options.frameDone)
            options.frameDone(std::chrono::duration<double>(Clock::now() - workStart).count());

        if (events_.quitRequested()) result.quitByPlayer = true;
        if (runtime.quitRequested()) result.quitByGame = true;
        if (result.quitByPlayer || result.quitByGame) break;
        if (result.screenshotTaken && !options.continueAfterScreenshot) break;
        if (options.stopAtGameSeconds && gameSeconds + kTimeSlack >= *options.stopAtGameSeconds) break;
        if (options.maxFrames && result.frames >= *options.maxFrames) break;
        if (options.afterFrame && !options.afterFrame()) break;

        if (paceBySleep)
            std::this_thread::sleep_until(last + std::chrono::duration<double>(kUnpacedFrameSeconds));
        const auto now = Clock::now();
        delta = std::chrono::duration<double>(now - last).count();
        last = now;
        // Some drivers accept a swap interval and then do not wait; the loop must not spin then.
        instantSwaps = delta < kNoWaitSwapSeconds ? instantSwaps + 1 : 0;
        if (!paceBySleep && !options.fixedDelta && instantSwaps >= 30) {
            paceBySleep = true;
            Log::info("vsync does not wait on this driver: pacing frames by the clock");
        }
    }
    result.gameSeconds = Time::time() - startGame;
    runtime.setInputSource(nullptr);
    return result;
}

} // namespace engine
