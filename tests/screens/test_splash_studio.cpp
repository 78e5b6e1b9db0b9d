// The studio splash on its timings: the uncovering fade, the logo animations at 0.2 s, the hand-over at
// 5.2 s that counts real time, and the covering fade.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "screens/ZandoroSplash.h"
#include "support/SplashTestSupport.h"

using splash_test::kFrame;
using splash_test::SplashRun;

namespace {

// Drives the studio splash scene frame by frame and checks its fades, logo animations and
// hand-over against two clocks. SplashRun starts the scene, run.frame() and run.runUntil() move it
// on, and the tests read back the cover's alpha, the animators and the scene name. At time scale 0
// gameElapsed() stands still while realElapsed() goes on, so a pause shows which wait counts which
// time. The time scale is set through a static call, not on the run.
struct StudioSplash : ::testing::Test {
    SplashRun run;
    ZandoroSplash* splash = nullptr;

    void SetUp() override {
        run.start(GameScenes::FirstScene());
        splash = engine::FindObjectOfType<ZandoroSplash>();
        ASSERT_NE(splash, nullptr);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests and the helpers
        // below use these three pointers unchecked.
        ASSERT_TRUE(splash->fade && splash->anim1 && splash->anim2) << "the scene wires every field";
    }
    float fadeAlpha() const { return splash->fade->alpha(); }
    bool animationsEnabled() const { return splash->anim1->enabled() && splash->anim2->enabled(); }
};

} // namespace

TEST_F(StudioSplash, IsTheFirstSceneAndUncoversTheLogoOverHalfASecond) {
    EXPECT_EQ(run.sceneName(), GameScenes::kStudioSplashName);
    EXPECT_FLOAT_EQ(fadeAlpha(), 1.0f) << "the cover starts opaque";
    float previous = fadeAlpha();
    while (run.gameElapsed() < 0.5 - 1e-6) {
        run.frame();
        EXPECT_LE(fadeAlpha(), previous);
        previous = fadeAlpha();
        // Zero is ruled out only up to 0.45 s; in the last 0.05 s the fade may already reach it.
        if (run.gameElapsed() < 0.45) {
            EXPECT_GT(fadeAlpha(), 0.0f) << "at " << run.gameElapsed();
        }
    }
    // At 0.5 s, or one frame later when the frame times add up to a hair under it.
    if (fadeAlpha() != 0.0f) run.frame();
    EXPECT_EQ(fadeAlpha(), 0.0f);
}

TEST_F(StudioSplash, EnablesBothLogoAnimationsAtTwoTenthsOfASecondAndNotBefore) {
    EXPECT_FALSE(splash->anim1->enabled());
    EXPECT_FALSE(splash->anim2->enabled());
    ASSERT_TRUE(run.runUntil([&] { return animationsEnabled(); }));
    EXPECT_GE(run.gameElapsed(), 0.2 - 1e-6);
    EXPECT_LE(run.gameElapsed(), 0.2 + kFrame + 1e-6);
    EXPECT_EQ(splash->anim1->currentStateName(), "Pop");
}

TEST_F(StudioSplash, HandsOverToTheTitleSplashInTheBackgroundAtFivePointTwoSeconds) {
    // Waiting for any change of scene, not for the title splash by name, lets a wrong target fail
    // on the next line with its name.
    ASSERT_TRUE(run.runUntil([&] { return run.sceneName() != GameScenes::kStudioSplashName; }));
    EXPECT_EQ(run.sceneName(), GameScenes::kTitleSplashName);
    // Asked at 5.2 s (or the frame after), done at the end of the next frame.
    EXPECT_GE(run.realElapsed(), 5.2 + kFrame - 1e-6);
    EXPECT_LE(run.realElapsed(), 5.2 + 2 * kFrame + 1e-6);
}

TEST_F(StudioSplash, TheFiveSecondWaitCountsRealTimeWhileTheGameIsPaused) {
    // The pause must start after the animations, because the 0.2 s before them is game time and
    // would not end at scale 0.
    ASSERT_TRUE(run.runUntil([&] { return animationsEnabled(); }));
    engine::Time::setTimeScale(0.0f);
    const double pausedAt = run.gameElapsed();
    ASSERT_TRUE(run.runUntil([&] { return run.sceneName() != GameScenes::kStudioSplashName; }));
    EXPECT_EQ(run.gameElapsed(), pausedAt) << "game time stood still";
    EXPECT_EQ(run.sceneName(), GameScenes::kTitleSplashName);
    EXPECT_GE(run.realElapsed(), 5.2 + kFrame - 1e-6);
    EXPECT_LE(run.realElapsed(), 5.2 + 2 * kFrame + 1e-6);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(StudioSplash, APauseBeforeTheLogoAnimationsDelaysTheHandOverByThePause) {
    engine::Time::setTimeScale(0.0f);
    // These 60 frames are the one second that turns 5.2 into the 6.2 below.
    for (int i = 0; i < 60; ++i) run.frame();
    EXPECT_FALSE(animationsEnabled()) << "0.2 s of game time has not passed";
    engine::Time::setTimeScale(1.0f);
    ASSERT_TRUE(run.runUntil([&] { return run.sceneName() != GameScenes::kStudioSplashName; }));
    EXPECT_GE(run.realElapsed(), 6.2 + kFrame - 1e-6);
    EXPECT_LE(run.realElapsed(), 6.2 + 3 * kFrame + 1e-6);
}

// With no title splash to go to, the studio splash stays and its covering fade can be watched to the end.
TEST(StudioSplashAlone, CoversTheLogoAgainOverHalfASecondFromFivePointTwoAndAsksForTheTitleSplash) {
    engine::LogCapture log;
    SplashRun run(false);
    run.start(GameScenes::kStudioSplashIndex);
    auto* splash = engine::FindObjectOfType<ZandoroSplash>();
    ASSERT_NE(splash, nullptr);
    const engine::Image& fade = *splash->fade;

    // The refused load logs the scene's name, which marks the moment the scene was asked for.
    ASSERT_TRUE(run.runUntil([&] { return log.contains(ZandoroSplash::kNextScene); }));
    const double askedAt = run.realElapsed();
    EXPECT_GE(askedAt, 5.2 - 1e-6);
    EXPECT_LE(askedAt, 5.2 + kFrame + 1e-6);
    EXPECT_EQ(fade.alpha(), 0.0f) << "the fade back starts with the load, not before";

    float previous = fade.alpha();
    while (run.realElapsed() < askedAt + 0.45) {
        run.frame();
        EXPECT_GE(fade.alpha(), previous);
        EXPECT_LT(fade.alpha(), 1.0f) << "at " << run.realElapsed() - askedAt;
        previous = fade.alpha();
    }
    EXPECT_GT(fade.alpha(), 0.5f);
    // At 60 frames a second, five frames add about 0.083 s to the 0.45 s above, past the fade's
    // 0.5 s.
    for (int i = 0; i < 5; ++i) run.frame();
    EXPECT_EQ(fade.alpha(), 1.0f);
    EXPECT_EQ(run.sceneName(), GameScenes::kStudioSplashName);
}
