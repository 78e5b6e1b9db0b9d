// The house ads on a running scene: what shows for each provider state, and input while they are up, all
// through input events at the rectangles a player would touch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/HouseAdLayout.h"
#include "engine/services/HouseAds.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEventSystem.h"
#include "support/Probe.h"
#include "support/UiTestSupport.h"

using engine::Input;
using engine::Key;

namespace {

// Both the fixture and the close-button test build their provider with this length. Tests turn it
// into frames at 60 a second, so 2.0 becomes 120 frames plus a small margin.
constexpr double kVideoSeconds = 2.0;

// A menu under the ads: a button in the middle, one under the close button's corner, one under the banner
// and one under the large rectangle, and a probe that records what game code reading engine::Input sees.
struct HouseAdsFixture : ::testing::Test {
    // Before the scene, so the probe's last calls still find it.
    testing_support::CallLog log;
    // Members are destroyed in reverse order, so the house ads go first, then the provider, then
    // this scene. The house ads are built from the other two, so keep them declared in this order.
    ui_test::UiScene ui;
    // The load time of 0.0 lets a test show an ad straight away, without running frames to wait
    // for it.
    std::unique_ptr<engine::LocalAdProvider> ads =
        std::make_unique<engine::LocalAdProvider>(engine::LocalAdSettings{0.0, kVideoSeconds});
    engine::HouseAds houseAds{*ads, ui.runtime.inputCapture()};
    std::vector<std::string> clicks;
    int completed = 0, failed = 0;
    // These count frames on which the probe saw the input, not single presses: a finger held for
    // two frames can add two to touchFrames.
    int touchFrames = 0, backKeyDowns = 0;

    // Places each button where one ad part will cover it. Corner is centred at (636, 1196), which
    // is 84 in from the top and right of a 720x1280 screen, the same centre as the close button,
    // and its 160 square reaches past that button's 120.
    void SetUp() override {
        ui.scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();
        button("Play", {360, 800}, {200, 100});
        button("Corner", {636, 1196}, {160, 160});
        button("UnderBanner", {360, 50}, {300, 100});
        button("UnderLarge", {360, engine::house_ad::kLargeBannerCentreY}, {200, 100});
        auto& probe = ui.scene.createObject("Tool").addComponent<testing_support::Probe>(log, "tool");
        // The probe polls Input directly instead of going through the UI, so it catches a press
        // that leaks to game code even when no button reacts.
        probe.onUpdateDo = [this](testing_support::Probe&) {
            if (Input::touchCount() > 0 || Input::pointerHeld()) ++touchFrames;
            if (Input::keyDown(engine::kBackKey)) ++backKeyDowns;
        };
    }

    // Zero anchors and a half pivot put the button's middle at centre, measured from the
    // bottom-left corner, so the same numbers can be handed to tap. The listener copies name
    // because it runs long after this call has returned.
    void button(const std::string& name, glm::vec2 centre, glm::vec2 size) {
        ui.box(name, {{0, 0}, {0, 0}, {0.5f, 0.5f}, size, centre})
            .addComponent<engine::Button>()
            .onClick.AddListener([this, name] { clicks.push_back(name); });
    }
    // A tap by finger at a point: down on the next frame, up two frames later, then a quiet frame.
    void tap(glm::vec2 p) {
        // Script lines carry absolute frame numbers, so each tap is written from the current
        // count. At frame 10 the finger goes down on 11 and up on 13, and the four frames run here
        // end on 14, which lets taps follow one another in a test.
        const long long f = engine::Time::frameCount() + 1;
        ui.play((std::to_string(f) + " touch-down 0 " + std::to_string(p.x) + " " + std::to_string(p.y) +
                 "\n" + std::to_string(f + 2) + " touch-up 0\n")
                    .c_str());
        ui.frames(4);
    }
    // Escape is the key the tests press for engine::kBackKey. It goes down on the next frame and
    // up on the one after, and the third frame lets the release settle.
    void backKey() {
        const long long f = engine::Time::frameCount() + 1;
        ui.play(
            (std::to_string(f) + " key-down Escape\n" + std::to_string(f + 1) + " key-up Escape\n").c_str());
        ui.frames(3);
    }
    // The outcome lands in the two counters, so a test can tell a callback that ran twice from one
    // that ran once.
    void showVideo() {
        ads->ShowRewardedVideo([this] { ++completed; }, [this] { ++failed; });
    }
    // Reads the rectangle from the view, so taps follow the layout if it moves.
    glm::vec2 close() const { return houseAds.view().closeButtonRect().center(); }
};

} // namespace

// Taps over two different buttons must be swallowed while the interstitial is up, both for the UI
// and for the probe. The same tap on Play is then repeated with the ad gone, which shows that the
// button and the script work and that the ad alone held the first one back.
TEST_F(HouseAdsFixture, APressUnderAFullScreenAdClicksNothingAndReachesNoGameCode) {
    ads->ShowInterstitial();
    ASSERT_TRUE(ads->isInterstitialShowing());
    tap({360, 800});
    tap({360, 50});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(touchFrames, 0) << "a tool reading the touches saw the press";
    EXPECT_TRUE(ads->isInterstitialShowing()) << "only the close button closes it";

    // Corner lies right under this point, so the tap also checks that the press which closes the
    // ad does not fall through to the menu.
    tap(close());
    EXPECT_FALSE(ads->isInterstitialShowing());
    EXPECT_TRUE(clicks.empty()) << "the button under the close button";
    tap({360, 800});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << "once the ad is gone the menu answers";
    // Guards the earlier zero: it would mean nothing if the probe could not count touches at all.
    EXPECT_GT(touchFrames, 0);
}

// Runs each script on its own scene and provider. The button must be both pressed and released on
// the X to close the ad, so the table has a slide off it and a slide onto it, and the near miss
// lands 70 left of the centre, 10 beyond the 60 half-width.
TEST(HouseAds, TheCloseButtonClosesTheInterstitialLikeAButton) {
    struct Case {
        const char* name;
        std::string script; // frames from 1 after the ad shows
        bool closes;
    };
    // Top right, 24 in from both edges, 120 across, on the 720x1280 reference screen.
    const glm::vec2 x{720 - 84, 1280 - 84};
    const std::string at = std::to_string(x.x) + " " + std::to_string(x.y);
    const Case cases[] = {
        {"a tap on the X", "1 touch-down 0 " + at + "\n2 touch-up 0\n", true},
        {"a click on the X", "1 pointer-down " + at + "\n2 pointer-up\n", true},
        {"a press on the X that slides off",
         "1 touch-down 0 " + at + "\n2 touch-move 0 360 640\n3 touch-up 0\n", false},
        {"a press elsewhere released on the X",
         "1 touch-down 0 360 640\n2 touch-move 0 " + at + "\n3 touch-up 0\n", false},
        {"a tap just outside the X",
         "1 touch-down 0 " + std::to_string(x.x - 70) + " " + std::to_string(x.y) + "\n2 touch-up 0\n",
         false},
        {"the back key", "1 key-down Escape\n2 key-up Escape\n", true},
    };
    // A fresh scene for each case keeps a closed ad or a held finger from reaching the next one,
    // and lets the scripts count their frames from 1.
    for (const Case& c : cases) {
        ui_test::UiScene scene;
        engine::LocalAdProvider provider(engine::LocalAdSettings{0.0, kVideoSeconds});
        engine::HouseAds house(provider, scene.runtime.inputCapture());
        provider.ShowInterstitial();
        ASSERT_TRUE(provider.isInterstitialShowing());
        scene.play(c.script.c_str());
        // Ties the view's rectangle to the hand-computed centre (636, 1196) that the scripts aim
        // at.
        EXPECT_EQ(house.view().closeButtonRect().center(), x);
        // The longest script ends on frame 3, so five frames leave two spare for the close to take
        // effect.
        scene.frames(5);
        EXPECT_EQ(!provider.isInterstitialShowing(), c.closes) << c.name;
    }
}

TEST_F(HouseAdsFixture, ClosingARewardedVideoEarlyFailsItOnce) {
    struct Case {
        const char* name;
        bool byBackKey;
    };
    for (const Case c : {Case{"by the X", false}, Case{"by the back key", true}}) {
        // The counters belong to the fixture and would otherwise carry the first round's failure
        // into the second.
        completed = failed = 0;
        showVideo();
        ui.frames(30); // half a second of the video
        ASSERT_TRUE(ads->isRewardedVideoPlaying()) << c.name;
        if (c.byBackKey)
            backKey();
        else
            tap(close());
        EXPECT_FALSE(ads->isRewardedVideoPlaying()) << c.name;
        // Runs 130 frames, past the full two seconds, so a countdown that survived the close would
        // show up as a completion or a second failure.
        ui.frames(static_cast<int>(kVideoSeconds * 60) + 10);
        EXPECT_EQ(failed, 1) << c.name;
        EXPECT_EQ(completed, 0) << c.name;
    }
    EXPECT_EQ(backKeyDowns, 0) << "the back key that closed the video reached the game";
    EXPECT_TRUE(clicks.empty());

    // The same key press with no ad up must be counted, which shows that the zero above came from
    // the capture and not from a deaf probe.
    backKey();
    EXPECT_EQ(backKeyDowns, 1) << "with no ad up the back key is the game's";
}

TEST_F(HouseAdsFixture, AVideoWatchedToTheEndLetsGoOfTheScreen) {
    showVideo();
    tap({360, 800});
    // The tap already used 4 frames, so these 122 bring the total to 126, just past the 120 the
    // video lasts.
    ui.frames(static_cast<int>(kVideoSeconds * 60) + 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ads->isFullScreenAdShowing());
    EXPECT_TRUE(clicks.empty());
    tap({360, 800});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(HouseAdsFixture, BannersKeepTheTapsOnThemselvesAndDoNothingWithThem) {
    ads->ShowBanner();
    ads->ShowLargeBanner();
    // Each tap lands on a button lying under a banner, so an empty click list means the banner
    // took it.
    tap({360, 50});
    tap({360, engine::house_ad::kLargeBannerCentreY});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(ads->isBannerShowing());
    EXPECT_TRUE(ads->isLargeBannerShowing());
    EXPECT_FALSE(ads->isFullScreenAdShowing()) << "a tap on a banner opens nothing";
    tap({360, 800});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << "above the banners the menu answers";

    backKey();
    EXPECT_EQ(backKeyDowns, 1) << "banners leave the back key to the game";

    ads->HideBanner();
    ads->HideLargeBanner();
    tap({360, 50});
    // Clicks add up over the whole test, so the earlier Play is still at the front of the list.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "UnderBanner"})) << "a hidden banner takes nothing";
}

TEST_F(HouseAdsFixture, ThePicturesFollowTheProvider) {
    engine::HouseAdView& view = houseAds.view();
    // Reads the part's own active flag. The checks call refresh after changing the provider,
    // because that is what brings the flags up to date with it.
    auto shown = [&](const char* part) { return view.root().findChild(part)->activeSelf(); };
    EXPECT_EQ(view.refresh(), nullptr) << "nothing to draw with no ad up";

    ads->ShowBanner();
    ads->ShowLargeBanner();
    ASSERT_NE(view.refresh(), nullptr);
    EXPECT_TRUE(shown("Banner"));
    EXPECT_TRUE(shown("LargeBanner"));
    EXPECT_FALSE(shown("Close"));

    showVideo();
    view.refresh();
    EXPECT_TRUE(shown("RewardedVideo"));
    EXPECT_TRUE(shown("Close"));
    EXPECT_FALSE(shown("Banner")) << "hidden under the full-screen ad";
    EXPECT_EQ(view.countdownText(), "Reward in 2 s");
    EXPECT_FLOAT_EQ(view.progress(), 0.0f);
    ui.frames(90); // 1.5 s
    view.refresh();
    // The text rounds the remaining time up: 2.0 - 1.5 leaves 0.5 s, shown as 1. Progress is the
    // share already played, 1.5 / 2.0 = 0.75.
    EXPECT_EQ(view.countdownText(), "Reward in 1 s");
    EXPECT_NEAR(view.progress(), 0.75f, 0.01f);
    // Together with the earlier 90 this makes 130 frames, about 2.17 s, so the video has ended by
    // itself.
    ui.frames(40);
    view.refresh();
    EXPECT_FALSE(shown("RewardedVideo"));
    EXPECT_TRUE(shown("Banner")) << "back once the video is over";

    // The banner's height in canvas units holds on any screen shape (canvas scale matches the game's).
    const ui_test::ScreenSize wide(1080, 1920);
    // The rectangles are in screen pixels: a screen 1080 wide against the 720 reference scales the
    // canvas by 1.5.
    EXPECT_NEAR(view.bannerRect().height(), engine::house_ad::kBannerHeight * 1.5f, 0.01f);
    EXPECT_NEAR(view.closeButtonRect().width(), engine::house_ad::kCloseButtonSize * 1.5f, 0.01f);
}
