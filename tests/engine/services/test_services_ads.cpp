/*
 * Drives the local ad provider by stepping a runtime in fixed 0.1 s frames and checks when ads
 * load, show, end and report back. Loading and the video countdown advance with those frames, so
 * the tests run just past a duration and then look at the state. The outcome of a rewarded video
 * arrives through one of two callbacks, which the fixture counts to prove that one runs, once, and
 * on a later frame than the call that caused it. The last tests cover how a setting string, given
 * directly or through an environment variable, picks the provider's behaviour.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/AdServiceFactory.h"
#include "engine/services/LocalAdProvider.h"
#include "support/ScopedEnv.h"

namespace {

constexpr double kFrame = 0.1;

struct AdsFixture : ::testing::Test {
    // Declared before the provider so that it is destroyed after it.
    engine::Runtime runtime;
    engine::LogCapture log;
    // Half a second to load is why the tests run frames(0.6) before they expect an ad, and two
    // seconds of video is why they run 2.2 to see it end.
    engine::LocalAdSettings settings{.loadSeconds = 0.5, .rewardedSeconds = 2.0};
    std::unique_ptr<engine::LocalAdProvider> ads = std::make_unique<engine::LocalAdProvider>(settings);
    int completed = 0;
    int failed = 0;

    // The small slack absorbs rounding. Ten additions of 0.1 give slightly less than 1.0, so
    // without it frames(1.0) would run an eleventh frame.
    void frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) runtime.frame(kFrame);
    }
    void requestVideo() {
        ads->ShowRewardedVideo([this] { ++completed; }, [this] { ++failed; });
    }
};

TEST_F(AdsFixture, BannersStayUntilHidden) {
    ads->ShowBanner();
    ads->ShowLargeBanner();
    frames(10);
    EXPECT_TRUE(ads->isBannerShowing());
    EXPECT_TRUE(ads->isLargeBannerShowing());
    ads->HideLargeBanner();
    EXPECT_TRUE(ads->isBannerShowing());
    EXPECT_FALSE(ads->isLargeBannerShowing());
    ads->HideBanner();
    EXPECT_FALSE(ads->isBannerShowing());
}

// Follows one full cycle: a request before loading shows nothing, a loaded ad stays up however
// long the frames run, and closing it uses it up, so the next needs the load time again.
TEST_F(AdsFixture, InterstitialLoadsThenCoversUntilClosedThenReloads) {
    ads->ShowInterstitial();
    EXPECT_FALSE(ads->isInterstitialShowing()) << "nothing loaded yet";
    frames(0.6);
    ASSERT_TRUE(ads->isInterstitialLoaded());
    ads->ShowInterstitial();
    EXPECT_TRUE(ads->isInterstitialShowing());
    EXPECT_TRUE(ads->isFullScreenAdShowing());
    frames(10);
    EXPECT_TRUE(ads->isInterstitialShowing()) << "covers until closed";
    ads->CloseInterstitial();
    EXPECT_FALSE(ads->isInterstitialShowing());
    EXPECT_FALSE(ads->isInterstitialLoaded()) << "the next one loads after a delay";
    frames(0.6);
    EXPECT_TRUE(ads->isInterstitialLoaded());
}

TEST_F(AdsFixture, RewardedVideoCompletesOnceAfterItsCountdownEvenAtTimeScaleZero) {
    // Scaled game time stands still from here on, so the load and the countdown can only pass if
    // they run on unscaled time.
    engine::Time::setTimeScale(0);
    frames(0.6);
    ASSERT_TRUE(ads->isRewardedVideoReady());
    requestVideo();
    EXPECT_TRUE(ads->isRewardedVideoPlaying());
    EXPECT_DOUBLE_EQ(ads->rewardedSecondsLeft(), 2.0);
    frames(1.0);
    EXPECT_EQ(completed + failed, 0);
    EXPECT_NEAR(ads->rewardedSecondsLeft(), 1.0, 1e-6);
    // Brings the total to 2.2 s, past the 2.0 s countdown.
    frames(1.2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(ads->isRewardedVideoPlaying());
    EXPECT_EQ(ads->rewardedSecondsLeft(), 0);
    // Closing after the end must not add a failure to a video that already completed.
    ads->CloseRewardedVideo();
    frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(AdsFixture, ClosingEarlyFailsOnceOnALaterFrame) {
    frames(0.6);
    requestVideo();
    frames(0.5);
    ads->CloseRewardedVideo();
    // The second close finds nothing playing and must not queue another failure.
    ads->CloseRewardedVideo();
    EXPECT_EQ(failed, 0) << "never inside the call";
    EXPECT_FALSE(ads->isRewardedVideoPlaying());
    frames(5);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(AdsFixture, ASecondRequestWhilePlayingFailsAndTheFirstStillCompletes) {
    frames(0.6);
    requestVideo();
    int secondFailed = 0;
    // Each request has its own callbacks, so the refusal must reach the second one's failure
    // callback and leave the first one's alone.
    ads->ShowRewardedVideo([] { FAIL() << "second request completed"; }, [&] { ++secondFailed; });
    frames(3);
    EXPECT_EQ(secondFailed, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(AdsFixture, ANewVideoStartedFromTheCompletionCallbackRunsItsOwnCountdown) {
    frames(0.6);
    ads->ShowRewardedVideo(
        [this] {
            ++completed;
            // This request is made while the provider is still reporting the first video, so
            // starting or refusing one from inside the callback must not disturb its state.
            requestVideo();
        },
        [this] { ++failed; });
    // The first video ends after 2.0 s, leaving about 0.2 s, less than the 0.5 s load. The nested
    // request therefore fails, and that failure arrives within these frames.
    frames(2.2);
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(failed, 1) << "the next video has not loaded yet";
    frames(0.6);
    requestVideo();
    frames(2.2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(failed, 1);
}

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct FailureCase {
    const char* name;
    void (*configure)(engine::LocalAdProvider&);
};

TEST_F(AdsFixture, ProviderWithoutVideoOrSetToFailFailsOnce) {
    const FailureCase cases[] = {
        {"no video", [](engine::LocalAdProvider& p) { p.setHasVideo(false); }},
        {"always fail", [](engine::LocalAdProvider& p) { p.setAlwaysFail(true); }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's provider so that one case's switch does not carry into the next.
        // The one built for the last row, set to fail, is still in place after the loop.
        ads = std::make_unique<engine::LocalAdProvider>(settings);
        completed = failed = 0;
        c.configure(*ads);
        // Waits beyond the load time, so a video that is not ready is down to the switch and not
        // to loading.
        frames(0.6);
        EXPECT_FALSE(ads->isRewardedVideoReady());
        requestVideo();
        EXPECT_EQ(failed, 0) << "never inside the call";
        EXPECT_FALSE(ads->isRewardedVideoPlaying());
        frames(5);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(completed, 0);
    }
    ads->ShowInterstitial();
    EXPECT_FALSE(ads->isInterstitialShowing()) << "always fail: no interstitial loads";
}

// Two callbacks are still owed when the providers go: one for a video in mid-play and one for a
// request already bound to fail. Neither may run on the later frames.
TEST_F(AdsFixture, NoCallbackRunsAfterTheProviderIsDestroyed) {
    frames(0.6);
    requestVideo();
    auto failing = std::make_unique<engine::LocalAdProvider>(engine::LocalAdSettings{.alwaysFail = true});
    failing->ShowRewardedVideo([this] { ++completed; }, [this] { ++failed; });
    ads.reset();
    failing.reset();
    frames(5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 0);
}

TEST(AdServiceFactory, EnvironmentValuesChooseTheProviderSettings) {
    EXPECT_FALSE(engine::LocalAdSettingsFor("")->alwaysFail);
    EXPECT_FALSE(engine::LocalAdSettingsFor("local")->alwaysFail);
    EXPECT_TRUE(engine::LocalAdSettingsFor("fail")->alwaysFail);
    EXPECT_FALSE(engine::LocalAdSettingsFor("novideo")->hasVideo);
    EXPECT_EQ(engine::LocalAdSettingsFor("fast")->loadSeconds, 0);
    // Text that is not a known setting gives an empty optional instead of a default.
    EXPECT_FALSE(engine::LocalAdSettingsFor("FAIL;rm").has_value());
}

TEST(AdServiceFactory, FailSettingFromTheEnvironmentFailsEveryVideo) {
    engine::Runtime runtime;
    std::unique_ptr<engine::AdService> ads;
    {
        // The variable is set only inside this block, so the choice has to be made when the
        // service is created. The frames below run after it has gone out of scope.
        ScopedEnv fail("TINYAPP_ADS", "fail");
        ads = engine::CreateAdService("TINYAPP_ADS");
    }
    int failed = 0;
    for (int i = 0; i < 30; ++i) runtime.frame(0.1);
    EXPECT_FALSE(ads->isRewardedVideoReady());
    ads->ShowRewardedVideo([] { FAIL() << "completed"; }, [&] { ++failed; });
    runtime.frame(0.1);
    EXPECT_EQ(failed, 1);
}

} // namespace
