// Runs frames without a window, on a fixed 1/60 s clock (deterministic) or paced by the real clock.
#pragma once

#include <optional>

namespace engine {
class Runtime;
}

struct HeadlessRunLimits {
    std::optional<long long> frames;
    std::optional<double> gameSeconds;
    bool realTime = false;
};

struct HeadlessRunResult {
    long long frames = 0;
    double gameSeconds = 0;
    double realSeconds = 0;
    bool quitByGame = false;
};

inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

HeadlessRunResult RunHeadless(engine::Runtime& runtime, const HeadlessRunLimits& limits);
