/*
 * Steps the runtime frame by frame, asking a stop test before each step. Both time totals are
 * differences from clock readings taken at entry, so a runtime that has already run for a while
 * reports only this run's share.
 */
#include "app/HeadlessLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

HeadlessRunResult RunHeadless(engine::Runtime& runtime, const HeadlessRunLimits& limits) {
    using Clock = std::chrono::steady_clock;
    HeadlessRunResult result;
    const double startGame = engine::Time::time();
    const double startReal = engine::Time::realtimeSinceStartup();
    auto last = Clock::now();
    auto done = [&] {
        if (runtime.quitRequested()) return result.quitByGame = true;
        // Tested before the game-time limit, so a frame limit wins when both are set, and a limit
        // of 0 runs no frame.
        if (limits.frames) return result.frames >= *limits.frames;
        if (limits.afterFrame && !limits.gameSeconds) return false;
        // A game-time limit at time scale 0 would never end; real time bounds it then.
        const double seconds = limits.gameSeconds.value_or(10.0);
        // The 1e-9 absorbs rounding in the summed steps; for a limit of 1 s the second bound is 1
        // * 4 + 10 = 14 s.
        return engine::Time::time() - startGame + 1e-9 >= seconds ||
               engine::Time::realtimeSinceStartup() - startReal >= seconds * 4 + 10;
    };
    while (!done()) {
        double delta = kHeadlessFrameSeconds;
        if (limits.realTime) {
            std::this_thread::sleep_until(last + std::chrono::duration<double>(kHeadlessFrameSeconds));
            const auto now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        const auto workStart = Clock::now();
        runtime.frame(delta);
        if (limits.frameDone)
            limits.frameDone(std::chrono::duration<double>(Clock::now() - workStart).count());
        ++result.frames;
        // Leaves after the count above, so the frame that ended the run is included.
        if (limits.afterFrame && !limits.afterFrame()) break;
    }
    result.gameSeconds = engine::Time::time() - startGame;
    result.realSeconds = engine::Time::realtimeSinceStartup() - startReal;
    return result;
}
