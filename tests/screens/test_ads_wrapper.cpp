// The ad facade and the ad requests' guide on the real game scene: what they ask of the run's ad service and
// in which order, the rewarded video's one outcome, and the single instances that survive reloads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/services/LocalAdProvider.h"
#include "scenes/clinic/ServicesAuthoring.h"
#include "screens/AdsWrapper.h"
#include "screens/DeveloperCallingGuide.h"
#include "support/StartupTestSupport.h"

using startup_test::StartupFixture;

namespace {

// Writes down every request; a rewarded video's outcome comes when the test says, both at once if it likes.
class RecordingAdService : public engine::AdService {
  public:
    // Holds the requests in the order they came, which the tests compare as whole lists. The state
    // queries and the two Close calls for full-screen ads leave no entry.
    std::vector<std::string> calls;
    // The outcome handlers of the latest rewarded video. They stay here after being called, so a
    // test can call them again, and the next request replaces them.
    Callback completed, failed;

    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    // The state answers are constants: a recorded ShowBanner does not turn this true.
    bool isBannerShowing() const override { return false; }
    void ShowLargeBanner() override { calls.push_back("ShowLargeBanner"); }
    void HideLargeBanner() override { calls.push_back("HideLargeBanner"); }
    bool isLargeBannerShowing() const override { return false; }
    void SuppressNextAppOpenAd() override { calls.push_back("SuppressNextAppOpenAd"); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void CloseInterstitial() override {}
    // Reports ads as ready at all times, so a caller that checks first is not held back from
    // making its request.
    bool isInterstitialLoaded() const override { return true; }
    bool isInterstitialShowing() const override { return false; }
    void ShowRewardedVideo(Callback onCompleted, Callback onFailed) override {
        calls.push_back("ShowRewardedVideo");
        completed = std::move(onCompleted);
        failed = std::move(onFailed);
    }
    void CloseRewardedVideo() override {}
    bool isRewardedVideoReady() const override { return true; }
    bool isRewardedVideoPlaying() const override { return false; }
};

class AdsInTheGame : public StartupFixture {
  protected:
    // The service pointer is cleared before the provider is destroyed, so nothing run by the base
    // class's teardown can reach a provider that is gone.
    void TearDown() override {
        engine::Services::setAds(nullptr);
        provider.reset();
        StartupFixture::TearDown();
    }
    // Follows the live instance on each call, so it may be used only once launch has brought the
    // facade into being.
    AdsWrapper& ads() const { return *AdsWrapper::Instance; }
    // How often each outcome of a rewarded video was heard.
    struct Heard {
        int completed = 0, failed = 0;
    };
    // Both handlers keep a reference to the caller's counters, so those must outlive the last
    // outcome that may still arrive.
    void askForVideo(Heard& heard) {
        ads().ShowRewardedAd([&heard] { ++heard.completed; }, [&heard] { ++heard.failed; });
    }

    RecordingAdService recording;
    std::unique_ptr<engine::LocalAdProvider> provider;
};

// The two runs bracket the moment: nothing at 1.4 seconds, the request by 1.6. Comparing the whole
// list also shows that no other ad was asked for along with the banner.
TEST_F(AdsInTheGame, TheStartUpAsksForTheBannerAloneOneAndAHalfSecondsIn) {
    launch(true);
    // Put in after the launch but before the test runs time forward, so the recorder is in place
    // when the request falls due.
    engine::Services::setAds(&recording);
    run(1.4);
    EXPECT_TRUE(recording.calls.empty());
    run(0.2);
    EXPECT_EQ(recording.calls, std::vector<std::string>{"ShowBanner"});
}

TEST_F(AdsInTheGame, EachOperationAsksTheServiceAndFullScreenAdsFirstStopTheAppOpenAd) {
    launch(false);
    engine::Services::setAds(&recording);
    struct Case {
        const char* operation;
        std::function<void()> call;
        std::vector<std::string> requests;
    };
    // The banner operations map to a single request each. The full-screen ones, whether called on
    // the facade or through the guide, need two, and the order matters: the app-open ad is
    // suppressed before the full-screen ad is requested.
    const Case cases[] = {
        {"ShowBanner", [this] { ads().ShowBanner(); }, {"ShowBanner"}},
        {"HideBanner", [this] { ads().HideBanner(); }, {"HideBanner"}},
        {"ShowBigBanner", [this] { ads().ShowBigBanner(); }, {"ShowLargeBanner"}},
        {"HideBigBanner", [this] { ads().HideBigBanner(); }, {"HideLargeBanner"}},
        {"ShowInsterstitial",
         [this] { ads().ShowInsterstitial(); },
         {"SuppressNextAppOpenAd", "ShowInterstitial"}},
        {"ShowRewardedAd",
         [this] { ads().ShowRewardedAd({}, {}); },
         {"SuppressNextAppOpenAd", "ShowRewardedVideo"}},
        {"ShowInterstitialDemo",
         [] { DeveloperCallingGuide::Instance->ShowInterstitialDemo(); },
         {"SuppressNextAppOpenAd", "ShowInterstitial"}},
        {"ShowRewardOn_A_Demo",
         [] { DeveloperCallingGuide::Instance->ShowRewardOn_A_Demo(); },
         {"SuppressNextAppOpenAd", "ShowRewardedVideo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The recorder is shared by all cases, so requests left from the previous one would fail
        // the comparison.
        recording.calls.clear();
        c.call();
        EXPECT_EQ(recording.calls, c.requests);
    }

    // With no service installed every operation does nothing.
    engine::Services::setAds(nullptr);
    // The recorder still exists but is no longer installed, so an entry here would mean that an
    // operation had held on to the earlier service.
    recording.calls.clear();
    for (const Case& c : cases) c.call();
    EXPECT_TRUE(recording.calls.empty());
}

// Each case installs a service, asks for a video, checks that nothing was heard during the request
// itself, then plays out the outcome and compares both counters. A total of exactly one is
// expected every time, even when the service reports more.
TEST_F(AdsInTheGame, ARewardedVideoIsHeardOnceOnALaterFrameWhateverHappens) {
    launch(false);
    struct Case {
        const char* what;
        std::function<void()> setUp;   // installs the service
        std::function<void()> outcome; // what happens after the request
        int completed, failed;
    };
    // Returns a function for the case to run later, so the settings are captured by value; the
    // argument itself is gone by then. A fresh provider is made for each case.
    auto local = [this](engine::LocalAdSettings settings) {
        return [this, settings] {
            provider = std::make_unique<engine::LocalAdProvider>(settings);
            engine::Services::setAds(provider.get());
            run(0.1); // loaded
        };
    };
    // The cases below rely on a video that is still playing after 0.2 seconds and finished after
    // 0.7. The case with no video differs in the third value alone.
    const engine::LocalAdSettings quick{0.0, 0.5, true, false};
    const Case cases[] = {
        {"watched to the end", local(quick), [this] { run(0.7); }, 1, 0},
        {"closed early", local(quick),
         [this] {
             // Closes while the video still plays, then runs past the time at which it would have
             // ended, so a late completion would be counted and fail the case.
             run(0.2);
             provider->CloseRewardedVideo();
             run(0.7);
         },
         0, 1},
        {"no video to offer", local({0.0, 0.5, false, false}), [this] { run(0.7); }, 0, 1},
        {"a service that reports both", [this] { engine::Services::setAds(&recording); },
         [this] {
             // The first report decides: the failure and the second completion that follow must
             // both be ignored, leaving 1 and 0.
             recording.completed();
             recording.failed();
             recording.completed();
         },
         1, 0},
        {"no ad service", [] { engine::Services::setAds(nullptr); }, [this] { run(0.1); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        Heard heard;
        // Without a service the request must still end in a failure, but on a later frame, so a
        // caller can finish its own work before either handler runs.
        askForVideo(heard);
        EXPECT_EQ(heard.completed + heard.failed, 0) << "never inside the request";
        c.outcome();
        EXPECT_EQ(heard.completed, c.completed);
        EXPECT_EQ(heard.failed, c.failed);
        // Uninstalled first and destroyed second, so the service pointer never refers to a dead
        // provider between cases.
        engine::Services::setAds(nullptr);
        provider.reset();
    }
}

// Plays two videos on one provider, the first watched and the second closed early, and expects the
// reward kind to return to none after both.
TEST_F(AdsInTheGame, TheGuidesOutcomeHandlersPutTheRewardKindBack) {
    launch(false);
    provider = std::make_unique<engine::LocalAdProvider>(engine::LocalAdSettings{0.0, 0.5, true, false});
    engine::Services::setAds(provider.get());
    run(0.1);
    for (bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly ? "closed early" : "watched");
        // Set to something other than none, or the last check would pass without any handler
        // having run.
        UIHandler::enumType = myEnumtype::Coins;
        DeveloperCallingGuide::Instance->ShowRewardOn_A_Demo();
        run(0.2);
        EXPECT_EQ(UIHandler::enumType, myEnumtype::Coins) << "the video is still playing";
        if (closeEarly) provider->CloseRewardedVideo();
        // In the watched round this adds up to 0.8 seconds, past the end of the video; in the
        // other it leaves time for the failure to be passed on.
        run(0.6);
        EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
        run(0.1); // the next video loads
    }
}

// Reloading the scene creates new copies of both singletons. The first copies have to stay, and
// the two kinds of newcomer leave differently: the facade takes its whole object along, while the
// guide removes just its component.
TEST_F(AdsInTheGame, LaterCopiesRemoveThemselvesTheFacadeWithItsObjectTheGuideAlone) {
    launch(false);
    // Taken before any reload, so the later comparisons are against the first copies and not
    // whatever Instance refers to by then.
    const engine::Ref<AdsWrapper> facade = AdsWrapper::Instance;
    const engine::Ref<DeveloperCallingGuide> guide = DeveloperCallingGuide::Instance;
    ASSERT_TRUE(facade && guide);
    for (int reload = 0; reload < 2; ++reload) {
        SCOPED_TRACE(reload);
        launch(false);
        frame(); // removals take effect at the end of a frame
        EXPECT_EQ(AdsWrapper::Instance, facade) << "the first copy lives on";
        EXPECT_EQ(DeveloperCallingGuide::Instance, guide);
        // The surviving copies live in the persistent scene, so counting the roots of the active
        // scene finds what the reload brought in and nothing else.
        engine::Scene& loaded = *runtime->scenes().activeScene();
        int facades = 0, guideObjects = 0, guides = 0;
        for (engine::GameObject* root : loaded.roots()) {
            facades += root->name() == clinic_authoring::kAdsWrapperObject;
            if (root->name() == clinic_authoring::kDeveloperCallingGuideObject) {
                ++guideObjects;
                // The object and its component are counted apart, which is what tells an object
                // that lost its behaviour from one that is missing altogether.
                guides += root->getComponent<DeveloperCallingGuide>() != nullptr;
            }
        }
        EXPECT_EQ(facades, 0) << "the new scene's facade object is gone";
        EXPECT_EQ(guideObjects, 1) << "the new scene's guide object stays";
        EXPECT_EQ(guides, 0) << "without its behaviour";
        // Compares addresses, so it has to be the runtime's persistent scene itself and not one
        // that merely looks the same.
        EXPECT_EQ(&facade->gameObject().scene(), &runtime->scenes().persistentScene());
        EXPECT_EQ(&guide->gameObject().scene(), &runtime->scenes().persistentScene());
    }
}

} // namespace
