/*
 * Keeps all clocks in one shared state that beginFrame advances once per frame. Scaled, capped
 * time feeds an accumulator, and whole fixed steps are taken out of it; the remainder carries over
 * to the next frame.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() {
    const State& s = state();
    return s.inPhysicsStep ? s.settings.fixedStep : s.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().settings.fixedStep; }
double Time::time() { return state().time; }
double Time::realtimeSinceStartup() { return state().realtime; }
float Time::timeScale() { return state().timeScale; }
std::int64_t Time::frameCount() { return state().frameCount; }
bool Time::inPhysicsStep() { return state().inPhysicsStep; }

void Time::setTimeScale(float scale) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Log::error("time scale must be a finite value of 0 or more; kept " +
                   std::to_string(state().timeScale));
        return;
    }
    state().timeScale = scale;
}

int Time::beginFrame(double realDelta) {
    State& s = state();
    realDelta = std::max(0.0, realDelta);
    s.unscaledDeltaTime = static_cast<float>(realDelta);
    s.realtime += realDelta;
    // The cap applies after scaling. At the default settings a 2 s hitch counts as 1/3 s, which is
    // 16 steps with about 0.013 s left over.
    s.deltaTime = static_cast<float>(std::min<double>(realDelta * s.timeScale, s.settings.maxFrameGameTime));
    s.time += s.deltaTime;
    ++s.frameCount;

    s.physicsAccumulator += s.deltaTime;
    int steps = 0;
    // A tiny tolerance so that fifty frames of 0.02 s make fifty steps despite rounding.
    while (s.physicsAccumulator + 1e-7 >= s.settings.fixedStep) {
        s.physicsAccumulator -= s.settings.fixedStep;
        ++steps;
    }
    // The tolerance can take a step slightly early and leave a tiny negative remainder.
    if (s.physicsAccumulator < 0) s.physicsAccumulator = 0;
    return steps;
}

} // namespace engine
