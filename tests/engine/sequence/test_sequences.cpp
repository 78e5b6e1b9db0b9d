/*
 * Checks coroutine sequences owned by a behaviour: when their waits resume, what stops them and
 * how errors and nesting are handled. Stepper's sequences record a label with the frame number at
 * each step, and the tests advance frames of fixed length and compare the records. Starting a
 * sequence runs it at once up to its first wait, so a first entry carries the number of the frame
 * last run.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using engine::GameObject;
using engine::NextFrame;
using engine::Runtime;
using engine::Sequence;
using engine::WaitGame;
using engine::WaitReal;

namespace {

// Waits translate into frames through this value: 0.1 s is 5 frames.
constexpr double kFrame = 0.02;

// Records the frame number at each step of its sequences.
struct Stepper : engine::Behaviour {
    std::vector<std::string> steps;
    void mark(const std::string& what) {
        steps.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }

    Sequence waits(float game, float real) {
        mark("begin");
        co_await WaitGame(game);
        mark("game");
        co_await WaitReal(real);
        mark("real");
        co_await NextFrame();
        mark("frame");
    }
    // The name is taken by value because a coroutine keeps its parameters across suspensions; a
    // reference to the temporary made from a literal would dangle after the first wait.
    Sequence forever(std::string name) {
        for (;;) {
            mark(name);
            co_await NextFrame();
        }
    }
    Sequence inner() {
        mark("inner");
        co_await WaitGame(0.1f);
        mark("inner-done");
    }
    Sequence outer() {
        mark("outer");
        // The inner sequence begins without a frame in between, and this one resumes in the same
        // frame in which the inner one ends.
        co_await inner();
        mark("outer-done");
    }
    Sequence failing() {
        // Suspends first, so that the throw happens while a frame resumes the sequence and not
        // inside StartSequence.
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }
};

struct Fixture : ::testing::Test {
    Runtime runtime;
    GameObject* object = nullptr;
    Stepper* stepper = nullptr;
    void SetUp() override {
        engine::Scene& s = runtime.scenes().createScene("S");
        object = &s.createObject("O");
        stepper = &object->addComponent<Stepper>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }
};

using Sequences = Fixture;

} // namespace

TEST_F(Sequences, GameRealAndFrameWaitsResumeOnTheirFrames) {
    frames(1);
    stepper->StartSequence("w", stepper->waits(0.5f, 0.1f));
    frames(40);
    // Started in frame 1: 0.5 s of game time is 25 frames later, 0.1 s real another 5, then one frame.
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"begin@1", "game@26", "real@31", "frame@32"}));
}

// The sequence starts at normal scale and is frozen in its first wait. Once the scale is back, 5
// frames finish the 0.1 s, and 10 frames leave room for the remaining marks.
TEST_F(Sequences, TimeScaleZeroFreezesGameWaitsButNotRealOnes) {
    frames(1);
    stepper->StartSequence("g", stepper->waits(0.1f, 0.0f));
    engine::Time::setTimeScale(0.0f);
    frames(50);
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"begin@1"})) << "game time stands still";
    struct RealOnly : engine::Behaviour {
        int done = 0;
        Sequence run() {
            co_await WaitReal(0.1f);
            ++done;
        }
    };
    auto& real = object->addComponent<RealOnly>();
    real.StartSequence(real.run());
    // Real time advances by the length passed to frame, not by a wall clock: 5 frames of 0.02 s
    // make up the 0.1 s even at scale zero.
    frames(5);
    EXPECT_EQ(real.done, 1);
    engine::Time::setTimeScale(1.0f);
    frames(10);
    EXPECT_EQ(stepper->steps.size(), 4u);
}

TEST_F(Sequences, DeactivationStopsThemDisablingDoesNot) {
    stepper->StartSequence("loop", stepper->forever("tick"));
    frames(2);
    stepper->setEnabled(false);
    frames(2);
    // One mark at the start, two from the enabled frames and two from the disabled ones make 5.
    EXPECT_EQ(stepper->steps.size(), 5u) << "a disabled behaviour's sequences go on";
    object->setActive(false);
    frames(2);
    object->setActive(true);
    frames(2);
    EXPECT_EQ(stepper->steps.size(), 5u) << "deactivation stopped it for good";
    EXPECT_FALSE(stepper->IsRunning("loop"));
}

TEST_F(Sequences, StopByNameStopsOnlyThatName) {
    stepper->StartSequence("a", stepper->forever("a"));
    stepper->StartSequence("b", stepper->forever("b"));
    frames(1);
    stepper->StopSequence("a");
    frames(2);
    // Three frames have run by now, so a@3 would exist had "a" gone on.
    EXPECT_EQ(std::count(stepper->steps.begin(), stepper->steps.end(), "a@3"), 0);
    EXPECT_EQ(stepper->steps.back(), "b@3");
    EXPECT_TRUE(stepper->IsRunning("b"));
    EXPECT_FALSE(stepper->IsRunning("a"));
}

TEST_F(Sequences, StartingOnAnInactiveObjectDoesNothingAndLogs) {
    object->setActive(false);
    engine::LogCapture capture;
    // Calling forever only creates the coroutine; its body waits for StartSequence to run it. That
    // is why no step is recorded when the start is refused.
    auto handle = stepper->StartSequence("x", stepper->forever("x"));
    EXPECT_FALSE(handle.isRunning());
    EXPECT_TRUE(stepper->steps.empty());
    EXPECT_EQ(capture.errorCount(), 1);
}

TEST_F(Sequences, NestedSequencesRunInsideTheirParent) {
    frames(1);
    stepper->StartSequence(stepper->outer());
    frames(10);
    // The inner wait of 0.1 s begins in frame 1 and ends 5 frames later, in frame 6.
    EXPECT_EQ(stepper->steps,
              (std::vector<std::string>{"outer@1", "inner@1", "inner-done@6", "outer-done@6"}));
}

TEST_F(Sequences, AnErrorStopsOnlyThatSequence) {
    engine::LogCapture capture;
    stepper->StartSequence("bad", stepper->failing());
    stepper->StartSequence("good", stepper->forever("good"));
    frames(3);
    EXPECT_TRUE(capture.contains("bad step"));
    EXPECT_TRUE(stepper->IsRunning("good"));
    EXPECT_FALSE(stepper->IsRunning("bad"));
}

TEST_F(Sequences, DestroyingTheOwnerStopsThemAndHandlesSeeIt) {
    auto handle = stepper->StartSequence("loop", stepper->forever("t"));
    EXPECT_TRUE(handle.isRunning());
    // Takes effect when the next frame ends, so a frame has to run before the handle is checked.
    // The handle may be asked even after its owner is gone.
    engine::Destroy(object);
    frames(1);
    EXPECT_FALSE(handle.isRunning());
    frames(2);
}

// Ten frames are 0.2 s, twice each delay. At scale zero only the real-time callback comes due; the
// invoke fires after the scale is restored, and only once.
TEST_F(Sequences, InvokeUsesGameTimeAndRealTimeCallbacksIgnoreTheScale) {
    int invoked = 0, realCalls = 0;
    stepper->Invoke("later", 0.1f, [&] { ++invoked; });
    EXPECT_TRUE(stepper->IsInvoking("later"));
    engine::CallAfterRealSeconds(
        0.1, [&] { ++realCalls; }, stepper);
    engine::Time::setTimeScale(0.0f);
    frames(10);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(realCalls, 1);
    engine::Time::setTimeScale(1.0f);
    frames(10);
    EXPECT_EQ(invoked, 1);
    stepper->Invoke("cancelled", 0.02f, [&] { ++invoked; });
    stepper->CancelInvoke("cancelled");
    // Long enough for the 0.02 s delay to have passed, so an unchanged count shows that the cancel
    // worked.
    frames(5);
    EXPECT_EQ(invoked, 1);
}
