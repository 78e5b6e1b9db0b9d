// The title splash's 3.5 s of game time before the game scene, and the whole chain from the first scene.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "screens/Splash_Screen.h"
#include "support/SplashTestSupport.h"

using splash_test::kFrame;
using splash_test::SplashRun;

TEST(TitleSplash, LoadsBuildIndexOneAfterThreeAndAHalfSecondsOfGameTime) {
    struct Case {
        const char* name;
        double pauseSeconds; // real seconds at time scale 0 just after the start
    };
    const Case cases[] = {{"unpaused", 0.0}, {"paused for a second", 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplashRun run;
        run.start(GameScenes::kTitleSplashIndex);
        EXPECT_EQ(run.sceneName(), GameScenes::kTitleSplashName);
        ASSERT_NE(engine::FindObjectOfType<Splash_Screen>(), nullptr);

        engine::Time::setTimeScale(0.0f);
        while (run.realElapsed() < c.pauseSeconds - 1e-6) run.frame();
        engine::Time::setTimeScale(1.0f);

        ASSERT_TRUE(run.runUntil([&] { return run.sceneName() != GameScenes::kTitleSplashName; }));
        EXPECT_EQ(run.sceneName(), GameScenes::kGameSceneName);
        EXPECT_EQ(run.runtime.scenes().activeScene()->buildIndex(), 1);
        // A foreground load: done at the end of the frame whose wait ended.
        EXPECT_GE(run.gameElapsed(), 3.5 - 1e-6);
        EXPECT_LE(run.gameElapsed(), 3.5 + kFrame + 1e-6);
        EXPECT_NEAR(run.realElapsed(), c.pauseSeconds + 3.5, kFrame + 1e-3);
    }
}

TEST(SplashChain, FromTheFirstSceneTheGameSceneArrivesAfterBothSplashes) {
    SplashRun run;
    run.start(GameScenes::FirstScene());
    EXPECT_EQ(run.sceneName(), GameScenes::kStudioSplashName);
    ASSERT_TRUE(run.runUntil([&] { return run.sceneName() == GameScenes::kTitleSplashName; }));
    ASSERT_TRUE(run.runUntil([&] { return run.sceneName() != GameScenes::kTitleSplashName; }));
    EXPECT_EQ(run.sceneName(), GameScenes::kGameSceneName);
    // 5.2 s of studio splash, the frame the background load takes, the first frame of the title splash and
    // its 3.5 s.
    EXPECT_GE(run.realElapsed(), 5.2 + 3.5 + kFrame - 1e-6);
    EXPECT_LE(run.realElapsed(), 5.2 + 3.5 + 4 * kFrame + 1e-6);
    for (int i = 0; i < 30; ++i) run.frame();
    EXPECT_EQ(run.sceneName(), GameScenes::kGameSceneName) << "the game scene stays";
}
