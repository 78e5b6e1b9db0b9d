// Runs frames without a window, on a fixed 1/60 s clock (deterministic) or paced by the real clock.
#pragma once

#include <functional>
#include <optional>

namespace engine {
class Runtime;
}

struct HeadlessRunLimits {
    std::optional<long long> frames;
    std::optional<double> gameSeconds;
    bool realTime = false;
    // Called after each frame; false ends the run. With it and no limit above, the run lasts until it says
    // so.
    std::function<bool()> afterFrame;
    // Called after each frame with the real seconds it took.
    std::function<void(double)> frameDone;
};

struct HeadlessRunResult {
    long long frames = 0;
    double gameSeconds = 0;
    double realSeconds = 0;
    bool quitByGame = false;
};

inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

HeadlessRunResult RunHeadless(engine::Runtime& runtime, const HeadlessRunLimits& limits);
