// Frame time, real time, the game time scale and the fixed physics step, as the frame loop advances them.
#pragma once

#include <cstdint>

namespace engine {

struct TimeSettings {
    float fixedStep = 0.02f;
    // A long frame (a hitch, a debugger stop) counts as at most this much game time, which bounds physics
    // catch-up.
    float maxFrameGameTime = 1.0f / 3.0f;
};

class Time {
  public:
    // Game-time seconds of this frame (scaled, capped); the fixed step while physics steps run.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    // Game time at this frame, the sum of every frame's deltaTime so far.
    static double time();
    // Real seconds since the runtime started.
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::int64_t frameCount();
    static bool inPhysicsStep();

    // Used by the frame loop only.
    struct State {
        TimeSettings settings;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double realtime = 0;
        float timeScale = 1;
        std::int64_t frameCount = 0;
        double physicsAccumulator = 0;
        bool inPhysicsStep = false;
    };
    static State& state();
    // Advances the clocks for a new frame and returns how many physics steps it runs.
    static int beginFrame(double realDelta);
};

} // namespace engine
