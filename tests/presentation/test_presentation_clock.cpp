// The analogue clock's hand angles, stepped and continuous, read at creation and every frame.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/LocalClock.h"
#include "presentation/Clock.h"

using engine::GameObject;

namespace {

// Checks a clock face by giving it a chosen local time and comparing each hand's rotation with an
// expected z angle. The fixture swaps a fixed clock in as the current one, and makeClock builds an
// inactive face with three child hands, which activation then sets. One test reads the angles
// straight after creation; the other changes the fixed time and runs a frame.
struct Hands {
    GameObject* hours;
    GameObject* minutes;
    GameObject* seconds;
    Clock* clock;
};

struct ClockScene : ::testing::Test {
    engine::Runtime rt;
    engine::Scene& s = rt.scenes().createScene("S");
    engine::FixedLocalClock fixed{2024, 5, 17, 15, 30, 0};

    void SetUp() override { engine::LocalClock::setCurrent(&fixed); }
    // The fixed clock is a fixture member, so the shared pointer must be cleared before that
    // member is destroyed.
    void TearDown() override { engine::LocalClock::setCurrent(nullptr); }

    Hands makeClock(bool continuous) {
        GameObject& face = s.createObject("Clock");
        // Keeps the Clock from being created in full until its hands and mode are assigned;
        // otherwise it would read the time with nothing to turn.
        face.setActive(false);
        Hands hands{&s.createObject("Hours", &face), &s.createObject("Minutes", &face),
                    &s.createObject("Seconds", &face), &face.addComponent<Clock>()};
        hands.clock->hoursTransform = *hands.hours;
        hands.clock->minutesTransform = *hands.minutes;
        hands.clock->secondsTransform = *hands.seconds;
        hands.clock->continuous = continuous;
        face.setActive(true); // creation reads the time
        return hands;
    }
};

// Same rotation as Euler (0, 180, z), whatever the number of whole turns in z.
void expectHand(const GameObject& hand, double z, const std::string& what) {
    // Whole turns are dropped while still in double: 465 becomes 105, and 334800 becomes 0.
    const float reduced = static_cast<float>(std::fmod(z, 360.0));
    const glm::quat expected = engine::quatFromEulerDegrees({0.0f, 180.0f, reduced});
    // A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
    // allows about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(hand.transform().localRotation(), expected)), 1.0f, 1e-5f)
        << what << " should be at z = " << z;
}

} // namespace

// Stepped hours at 15:30 give 15 * 30 = 450; continuous ones give 15.5 * 30 = 465, and minutes
// then count from midnight: 930 * 6 = 5580.
TEST_F(ClockScene, HandAnglesSteppedAndContinuous) {
    struct Case {
        int h, m, sec;
        bool continuous;
        double hourZ, minuteZ, secondZ;
    } cases[] = {
        {15, 30, 0, false, 450, 180, 0},
        {15, 30, 0, true, 465, 5580, 334800},
        {13, 0, 0, false, 390, 0, 0}, // not taken modulo 12: 390 is where 1 o'clock is
        {0, 0, 0, false, 0, 0, 0},
        {9, 59, 59, false, 270, 354, 354},
        {9, 59, 59, true, 299.99167, 3599.8333, 215994},
    };
    for (const Case& c : cases) {
        fixed.set(2024, 5, 17, c.h, c.m, c.sec);
        const Hands hands = makeClock(c.continuous);
        const std::string at = std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.sec) +
                               (c.continuous ? " continuous" : " stepped");
        expectHand(*hands.hours, c.hourZ, at + " hour hand");
        expectHand(*hands.minutes, c.minuteZ, at + " minute hand");
        expectHand(*hands.seconds, c.secondZ, at + " second hand");
    }
}

TEST_F(ClockScene, FollowsTheClockEveryFrameAndSkipsMissingHands) {
    const Hands hands = makeClock(false);
    // With its reference cleared, the second hand must keep the odd pose set below, while 3:15
    // puts both other hands at 90.
    hands.clock->secondsTransform = nullptr;
    hands.seconds->transform().setLocalEulerAngles({10, 20, 30});
    fixed.set(2024, 5, 17, 3, 15, 42);
    rt.frame(0.02);
    expectHand(*hands.hours, 90, "hour hand");
    expectHand(*hands.minutes, 90, "minute hand");
    EXPECT_NEAR(glm::length(hands.seconds->transform().localEulerAngles() - glm::vec3(10, 20, 30)), 0.0f,
                1e-3f);
}
