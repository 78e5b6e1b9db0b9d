/*
 * Checks how frame time turns into game time and physics steps, and how a value moves towards a
 * target. Time is read through static calls, while a Runtime advances it frame by frame and calls
 * the physics callback.
 */
#include <gtest/gtest.h>

#include "engine/core/MoveTowards.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

using engine::Time;

TEST(Time, PhysicsStepsFollowGameTimeWithABoundedCatchUp) {
    engine::Runtime runtime;
    int steps = 0;
    runtime.setPhysicsStep([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        EXPECT_TRUE(Time::inPhysicsStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f) << "the step's own time inside a physics step";
        ++steps;
    });
    struct Case {
        double realDelta;
        float scale;
        int expectedSteps;
    };
    // The rows run on one runtime, so time carries over: 0.01 s gives no step, and the next 0.01 s
    // completes one. Five seconds would need 250 steps but stop at 16. The row after it, 0.04 s at
    // half speed, runs just one, so the rest of the backlog was dropped.
    const Case cases[] = {
        {0.02, 1, 1}, {0.01, 1, 0}, {0.01, 1, 1}, {0.1, 1, 5}, {5.0, 1, 16}, {0.04, 0.5f, 1}, {1.0, 0, 0},
    };
    for (const auto& c : cases) {
        Time::setTimeScale(c.scale);
        steps = 0;
        runtime.frame(c.realDelta);
        EXPECT_EQ(steps, c.expectedSteps) << "frame of " << c.realDelta << " s at scale " << c.scale;
    }
    EXPECT_EQ(Time::frameCount(), 7);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
}

TEST(Time, TimeScaleRefusesNegativeAndNonFiniteValues) {
    // The test above ends at scale 0, so in the same process the 1 expected below also relies on
    // Runtime restoring the scale.
    engine::Runtime runtime;
    for (float bad : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        Time::setTimeScale(bad);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(MoveTowards, NeverOvershootsAndLandsExactly) {
    struct Case {
        float from, to, step, expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.3f, 0.3f},  {0.9f, 1.0f, 0.3f, 1.0f}, {1.0f, 0.5f, 0.2f, 0.8f},
        {0.55f, 0.5f, 0.2f, 0.5f}, {2.0f, 2.0f, 0.0f, 2.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::MoveTowards(c.from, c.to, c.step), c.expected);
    float x = 0;
    // A step of 0.0096 does not divide 1 evenly, so the last one must return the target itself.
    // The limit of 1000 ends the loop if it never does.
    for (int i = 0; i < 1000 && x != 1.0f; ++i) x = engine::MoveTowards(x, 1.0f, 0.6f * 0.016f);
    EXPECT_EQ(x, 1.0f) << "exactly 1";
}
