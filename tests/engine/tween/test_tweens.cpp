/*
 * Checks the easing curves, the tween components, the tweens started by a call on an object, and
 * the panel animation built for opening and closing. Apart from the curve tests, each test builds
 * a scene with one object, starts a motion and runs frames by hand, so progress depends on the
 * number of frames and not on the clock. Expected values follow from frames times 0.05 s against
 * the duration, put through the easing. Tests usually run a frame or more beyond the end, so that
 * rounding in the summed time cannot leave a motion unfinished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/Easing.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/tween/ValueTween.h"

using engine::Ease;
using engine::EaseType;
using engine::GameObject;
using engine::Tween;

namespace {

// Seconds per frame: a tween of 0.2 s needs four frames, one of 0.5 s needs ten.
constexpr double kFrame = 0.05;

// The runtime is a member, so every test starts with a new one. The scene and object are plain
// pointers to things created through it and must not be used once they are destroyed.
struct Fixture : ::testing::Test {
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    GameObject* object = nullptr;
    void SetUp() override {
        scene = &runtime.scenes().createScene("S");
        object = &scene->createObject("O");
    }
    // Runs whole runtime frames, so components, tweens and delayed destruction advance together as
    // they would in a game.
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }
};

// A fake image: an opacity the alpha tweens and fading panels can drive.
struct FakeImage : engine::Behaviour, engine::AlphaTarget {
    // Starts opaque. Tests read this field directly to see what was written through setAlpha.
    float a = 1.0f;
    float alpha() const override { return a; }
    void setAlpha(float value) override { a = value; }
};

using Easing = ::testing::Test;
using TweenComponents = Fixture;
using ValueTweens = Fixture;
using PanelAnimations = Fixture;

} // namespace

TEST(Easing, KnownPoints) {
    struct Case {
        EaseType type;
        float t, expected;
    };
    // Worked from the formulas: out-quad at 0.5 is 1 - 0.5 * 0.5 = 0.75, in-out-quad at 0.25 is 2
    // * 0.0625 = 0.125, and out-cubic at 0.5 is 1 - 0.125 = 0.875. The back curves are listed at
    // their extremes, where they leave the range from 0 to 1.
    const Case cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},           {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InQuad, 0.5f, 0.25f},          {EaseType::InOutQuad, 0.25f, 0.125f},
        {EaseType::OutCubic, 0.5f, 0.875f},       {EaseType::OutBack, 0.5801f, 1.1000f},
        {EaseType::InOutBack, 0.2406f, -0.1002f}, {EaseType::InOutBack, 0.7594f, 1.1002f},
        {EaseType::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease(c.type, c.t), c.expected, 5e-4f) << static_cast<int>(c.type) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (EaseType type : {EaseType::Linear, EaseType::InQuad, EaseType::OutQuad, EaseType::InOutQuad,
                          EaseType::OutCubic, EaseType::OutBack, EaseType::InOutBack}) {
        // Compared exactly, not nearly: a tween can only land on its exact end value if the curve
        // gives exactly 0 and 1 at its ends.
        EXPECT_EQ(Ease(type, 0.0f), 0.0f);
        EXPECT_EQ(Ease(type, 1.0f), 1.0f);
        EXPECT_EQ(Ease(type, 1.5f), 1.0f);
        EXPECT_EQ(Ease(type, -0.5f), 0.0f);
    }
}

TEST(Easing, BackCurvesPeakAndDipWhereExpected) {
    float outPeak = 0, dip = 0, peak = 0;
    // Steps of 0.0001 are fine enough, since a curve is flat around its extreme and a near miss
    // hardly changes the value.
    for (int i = 0; i <= 10000; ++i) {
        float t = i / 10000.0f;
        outPeak = std::max(outPeak, Ease(EaseType::OutBack, t));
        dip = std::min(dip, Ease(EaseType::InOutBack, t));
        peak = std::max(peak, Ease(EaseType::InOutBack, t));
    }
    EXPECT_NEAR(outPeak, 1.100f, 1e-3f);
    EXPECT_NEAR(dip, -0.100f, 1e-3f);
    EXPECT_NEAR(peak, 1.100f, 1e-3f);
}

TEST_F(TweenComponents, EnablingPlaysForwardToTheExactEndThenDisables) {
    auto& tween = object->addComponent<engine::TweenPosition>();
    // Switched off while the fields are filled in, because enabling is what starts the play.
    tween.setEnabled(false);
    tween.from = {0, 0, 0};
    tween.to = {1, 2, 3};
    tween.duration = 0.5f;
    std::vector<int> finished;
    tween.onFinished.push_back([&] { finished.push_back(1); });
    tween.setEnabled(true);
    // 0.25 s of 0.5 s is half the way, so x is 0.5 on its way from 0 to 1.
    frames(5);
    EXPECT_NEAR(object->transform().localPosition().x, 0.5f, 1e-4f);
    // Five frames would finish the remaining 0.25 s; the sixth absorbs rounding. The end is then
    // compared exactly, since the last step must set the target value itself.
    frames(6);
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(tween.enabled());
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(TweenComponents, PlayReverseReturnsToTheStartAndResetGoesBack) {
    auto& tween = object->addComponent<engine::TweenScale>();
    tween.setEnabled(false);
    tween.from = glm::vec3(0);
    tween.to = glm::vec3(1);
    tween.duration = 0.2f;
    tween.easing = EaseType::InOutBack;
    tween.PlayForward();
    frames(6);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1));
    tween.PlayReverse();
    // Halfway through the 0.2 s way back, so the tween must still be enabled.
    frames(2);
    EXPECT_TRUE(tween.enabled());
    frames(4);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(0));
    EXPECT_FALSE(tween.enabled());

    tween.PlayForward();
    frames(2);
    // No frame runs between the reset and the checks, so the start value has to be applied to the
    // object at once.
    tween.ResetToBeginning();
    EXPECT_EQ(object->transform().localScale(), glm::vec3(0));
    EXPECT_EQ(tween.tweenFactor(), 0.0f);
}

TEST_F(TweenComponents, ReEnablingAFinishedTweenRestartsItAndTheDelayCounts) {
    auto& tween = object->addComponent<engine::TweenPosition>();
    tween.setEnabled(false);
    tween.to = {2, 0, 0};
    tween.duration = 0.1f;
    tween.delay = 0.2f;
    tween.setEnabled(true);
    frames(3); // 0.15 s: still waiting
    EXPECT_EQ(object->transform().localPosition().x, 0.0f);
    // Seven frames make 0.35 s, past the 0.2 s delay plus the 0.1 s duration.
    frames(4);
    EXPECT_EQ(object->transform().localPosition().x, 2.0f);
    tween.setEnabled(true); // already finished and disabled: enabling replays from the start
    EXPECT_FALSE(tween.enabled() && tween.tweenFactor() == 1.0f);
    // The factor is back at zero before another frame has run, so the restart happens inside
    // setEnabled.
    EXPECT_EQ(tween.tweenFactor(), 0.0f);
}

TEST_F(TweenComponents, StartAndEndFromCurrentValuesRotationAndPingPong) {
    auto& tween = object->addComponent<engine::TweenRotation>();
    tween.setEnabled(false);
    object->transform().setLocalEulerAngles({0, 90, 0});
    // Takes the rotation as it is at this moment, so it has to be called before the object is
    // turned to its end position.
    tween.SetStartToCurrentValue();
    object->transform().setLocalEulerAngles({0, 180, 0});
    tween.SetEndToCurrentValue();
    EXPECT_NEAR(tween.from.y, 90.0f, 1e-3f);
    EXPECT_NEAR(tween.to.y, 180.0f, 1e-3f);
    tween.style = engine::TweenLoopStyle::PingPong;
    tween.duration = 0.5f;
    tween.setEnabled(true);
    // The first 0.5 s reach 180 degrees and the next 0.25 s undo half of the 90 degree way,
    // leaving 135. A ping-pong tween does not disable itself at the end of a pass.
    frames(15); // 0.75 s: back down the way to the middle
    EXPECT_TRUE(tween.enabled());
    EXPECT_FALSE(tween.playingForward());
    EXPECT_NEAR(object->transform().localEulerAngles().y, 135.0f, 0.01f);
}

TEST_F(TweenComponents, AClonedTweenKeepsItsSettings) {
    auto& tween = object->addComponent<engine::TweenScale>();
    tween.to = glm::vec3(3);
    tween.duration = 0.7f;
    tween.onFinished.push_back([] {});
    GameObject& copy = engine::Instantiate(*object);
    auto* cloned = copy.getComponent<engine::TweenScale>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->to, glm::vec3(3));
    EXPECT_EQ(cloned->duration, 0.7f);
    // Settings are copied but callbacks are not, so whoever clones an object has to add the
    // callbacks again.
    EXPECT_TRUE(cloned->onFinished.empty());
}

TEST_F(ValueTweens, EndValuesAreExactAndCompletionIsCalledOnce) {
    int completions = 0;
    object->transform().setLocalPosition({1, 1, 1});
    Tween::LocalMove(*object, {3, 1, -1}, 0.3f).OnComplete([&] { ++completions; });
    // 0.1 s of 0.3 s is a third of the time. Out-quad turns that into 1 - (2/3) * (2/3) = 5/9, so
    // x is about 1 + 2 * 5/9 = 2.11.
    frames(2);
    // Default easing out-quad: at half time three quarters of the way.
    EXPECT_NEAR(object->transform().localPosition().x, 1.0f + 2.0f * Ease(EaseType::OutQuad, 0.1f / 0.3f),
                1e-4f);
    // Twelve frames are twice the duration, which would show a completion that is called again
    // after the end.
    frames(10);
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(3, 1, -1));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::RunningCount(*object), 0);
}

TEST_F(ValueTweens, WorldMoveScaleAndAlpha) {
    GameObject& parent = scene->createObject("P");
    parent.transform().setLocalPosition({10, 0, 0});
    object->setParent(&parent, false);
    auto& image = object->addComponent<FakeImage>();
    // The target is in world space: under a parent at x = 10 the object has to end at local x =
    // -10. All three tweens run on the same object side by side.
    Tween::Move(*object, {0, 5, 0}, 0.2f).SetEase(EaseType::Linear);
    Tween::Scale(*object, 2.0f, 0.2f);
    Tween::Alpha(*object, 0.0f, 0.2f).SetEase(EaseType::Linear);
    frames(2);
    EXPECT_NEAR(image.a, 0.5f, 1e-4f);
    frames(3);
    EXPECT_EQ(object->transform().position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(object->transform().localScale(), glm::vec3(2));
    EXPECT_EQ(image.a, 0.0f);
}

TEST_F(ValueTweens, KillLeavesTheTargetWhereItIsUnlessAskedToComplete) {
    struct Case {
        bool complete;
        float expectedX;
        int completions;
    };
    // Both cases are killed after 0.1 s of 0.2 s. Without completion x stays at 0.5 and no
    // callback comes; with it x jumps to 1 and the callback runs once.
    for (Case c : {Case{false, 0.5f, 0}, Case{true, 1.0f, 1}}) {
        object->transform().setLocalPosition({0, 0, 0});
        int completions = 0;
        Tween::LocalMove(*object, {1, 0, 0}, 0.2f).SetEase(EaseType::Linear).OnComplete([&] {
            ++completions;
        });
        frames(2);
        Tween::Kill(*object, c.complete);
        // Enough time for the tween to have finished, so any movement after the kill would show.
        frames(5);
        EXPECT_NEAR(object->transform().localPosition().x, c.expectedX, 1e-4f) << c.complete;
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(Tween::RunningCount(*object), 0);
    }
}

TEST_F(ValueTweens, RealTimeRunsWhileThePauseHoldsGameTime) {
    GameObject& real = scene->createObject("Real");
    Tween::Scale(real, 0.0f, 0.2f).SetRealTime();
    Tween::Scale(*object, 0.0f, 0.2f);
    // Frames still pass 0.05 s of real time each, but no game time, so only the tween marked as
    // real time can advance.
    engine::Time::setTimeScale(0);
    frames(6);
    EXPECT_EQ(real.transform().localScale(), glm::vec3(0));
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1));
    engine::Time::setTimeScale(1);
    // The held tween has used none of its 0.2 s, so it needs its full duration from here.
    frames(6);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(0));
}

TEST_F(ValueTweens, DelayAndHandleKill) {
    auto handle = Tween::Scale(*object, 3.0f, 0.1f).SetDelay(0.2f);
    // These four frames are used up by the 0.2 s delay. A tween that is still waiting already
    // counts as active.
    frames(4);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(handle.isActive());
    handle.Kill();
    EXPECT_FALSE(handle.isActive());
    frames(5);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1));
}

TEST_F(ValueTweens, ADestroyedTargetsTweensStopWithoutTouchingIt) {
    bool completed = false;
    auto handle = Tween::LocalMove(*object, {5, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
    frames(2);
    engine::Destroy(*object);
    // The handle is checked after a further frame, which gives the runtime the chance to carry out
    // the destruction and drop the tween.
    frames(1);
    EXPECT_FALSE(handle.isActive());
    handle.SetEase(EaseType::Linear).Kill(true); // harmless on a dead handle
    // A full second, twice the duration. Neither the time passing nor the kill with completion
    // above may call back for a target that is gone.
    frames(20);
    EXPECT_FALSE(completed);
}

TEST_F(ValueTweens, ACompletionCanStartTheNextTweenOnTheSameTarget) {
    // The callback adds a tween to the object whose tween is just ending, so the update must cope
    // with its set of tweens growing while it runs. Ten frames cover both 0.1 s tweens.
    Tween::Scale(*object, 2.0f, 0.1f).OnComplete([this] { Tween::Scale(*object, 0.5f, 0.1f); });
    frames(10);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(0.5f));
}

TEST_F(PanelAnimations, EachPlayTogglesAndSetClosedSnaps) {
    auto& panel = object->addComponent<engine::PanelAnimation>();
    // Adding the component is enough to put the object in its closed state, at scale 0, before any
    // frame has run.
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(object->transform().localScale(), glm::vec3(0));
    engine::Time::setTimeScale(0); // panels open over a paused game
    panel.Play();
    // isOpen tells where the panel is heading: it changes with the call to Play, not when the
    // movement ends.
    EXPECT_TRUE(panel.isOpen());
    frames(3);
    // Out-back overshoots on the way open.
    EXPECT_GT(object->transform().localScale().x, 1.0f);
    frames(3);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1));
    EXPECT_FALSE(panel.isPlaying());
    panel.Play();
    EXPECT_FALSE(panel.isOpen());
    frames(6);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(0));
    panel.Play();
    frames(6);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1));
    // Unlike Play, this applies the closed scale at once and runs no animation.
    panel.SetClosed();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(object->transform().localScale(), glm::vec3(0));
    // The time scale is set through a static call and not on the fixture's runtime, so the test
    // puts it back itself.
    engine::Time::setTimeScale(1);
}

TEST_F(PanelAnimations, APlayHalfwayTurnsBackAndAFadePanelMovesAlpha) {
    auto& panel = object->addComponent<engine::PanelAnimation>();
    panel.Play();
    frames(2);
    float halfway = panel.progress();
    // Turns round from the progress reached so far instead of starting over, so one frame later it
    // must be lower than before.
    panel.Play();
    frames(1);
    EXPECT_LT(panel.progress(), halfway);
    frames(5);
    EXPECT_EQ(panel.progress(), 0.0f);

    GameObject& fade = scene->createObject("Fade");
    fade.setActive(false); // authored before it first lives, as a scene builds it
    auto& image = fade.addComponent<FakeImage>();
    auto& fadePanel = fade.addComponent<engine::PanelAnimation>();
    fadePanel.motion = engine::PanelAnimation::Motion::Fade;
    fadePanel.startsOpen = true;
    // Neither 0 nor 1, so the check after activation shows that the panel itself wrote the open
    // value.
    image.a = 0.3f;
    // The panel takes up its starting state here, so the motion and startsOpen have to be set
    // before this line.
    fade.setActive(true);
    EXPECT_EQ(image.a, 1.0f);
    fadePanel.Play();
    frames(6);
    EXPECT_EQ(image.a, 0.0f);
    // A fading panel leaves the scale alone; only the default motion drives it to zero.
    EXPECT_EQ(fade.transform().localScale(), glm::vec3(1));
}
