// The house ads drawn over a scene at the phone's 720x1280: each ad where players expect it, in its
// colours, with the scene still showing where no ad is. The pictures go to /tmp/house_ads_*.png.
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/HouseAdLayout.h"
#include "engine/services/HouseAdView.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/OffscreenTestSupport.h"

namespace {

using Rgba = std::array<int, 4>;
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
// The scene under the ads: a dark teal clear and a red button in the middle of the canvas.
constexpr glm::vec4 kClear{0.05f, 0.25f, 0.25f, 1.0f};
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};

// Rounds to the nearest byte: 0.05 * 255 = 12.75 becomes 13. Alpha is filled in but not compared
// by looks().
Rgba rgb(float r, float g, float b) {
    return {static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
            static_cast<int>(std::lround(b * 255)), 255};
}
// These two follow the scene's own constants. The ad colours below are written out here, so a
// change to the ads' palette has to be repeated in them.
const Rgba kSceneColour = rgb(kClear.r, kClear.g, kClear.b);
const Rgba kButtonColour = rgb(kRed.r, kRed.g, kRed.b);
const Rgba kCream = rgb(1.0f, 0.985f, 0.955f);
const Rgba kMint = rgb(0.47f, 0.83f, 0.73f);
const Rgba kSky = rgb(0.45f, 0.70f, 0.95f);
const Rgba kLilac = rgb(0.62f, 0.52f, 0.88f);
const Rgba kSun = rgb(1.0f, 0.80f, 0.30f);
const Rgba kWhite = rgb(1, 1, 1);

// Builds a small menu scene, puts the ad view over it and compares single pixels. A test shows ads
// through the provider, calls draw() to render and capture, then asks looks() about points; before
// the first draw() there are no pixels to read.
class HouseAdPictures : public offscreen_test::OffscreenFixture {
  protected:
    void SetUp() override {
        openWindow(kWidth, kHeight);
        // A skip inside openWindow() just returns from that function, so SetUp has to stop here
        // itself, before anything needs the window.
        if (IsSkipped()) return;
        runtime = std::make_unique<engine::Runtime>();
        engine::Scene& scene = runtime->scenes().createScene("Menu");
        auto& camera = scene.createObject("Camera").addComponent<engine::Camera>();
        camera.backgroundColor = kClear;
        engine::GameObject& canvas = scene.createObject("Canvas");
        // The canvas has the same size as the window, so one canvas unit is one pixel and the
        // tests can use layout rectangles directly as sample points.
        canvas.addComponent<engine::Canvas>(glm::vec2(720, 1280), 0.5f);
        canvas.addComponent<engine::RectTransform>();
        engine::GameObject& button = scene.createObject("Button", &canvas);
        // No position is set: the button sits in the middle, from x 210 to 510 and y 580 to 700,
        // around the point (360, 640) that the tests sample.
        button.addComponent<engine::RectTransform>().setSizeDelta({300, 120});
        button.addComponent<engine::Image>().setColor(kRed);

        // The 2.0 is the length of the rewarded video in seconds, on which the countdown and
        // progress test depends.
        ads = std::make_unique<engine::LocalAdProvider>(engine::LocalAdSettings{0.0, 2.0});
        view = std::make_unique<engine::HouseAdView>(*ads);
        startRenderer();
        // The callback reaches the view through this fixture, so nothing may be drawn once
        // TearDown has reset the view.
        renderer->setTopOverlay([this] { return view->refresh(); });
    }
    void TearDown() override {
        // The view was built on the provider, so it goes first. After a skipped SetUp both
        // pointers are null and resetting them does nothing.
        view.reset();
        ads.reset();
        OffscreenFixture::TearDown();
    }

    void draw(const std::string& name) {
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        pixels = engine::readPixels(kWidth, kHeight);
        engine::writePng("/tmp/house_ads_" + name + ".png", kWidth, kHeight, pixels);
    }
    // (0, 0) at the bottom left, as rectangles give them.
    Rgba at(glm::vec2 p) const {
        // A point on or past the edge reads the nearest edge pixel instead of running outside the
        // buffer.
        const int x = std::clamp(static_cast<int>(p.x), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, kHeight - 1);
        // Rows are stored from the top, so y is turned over: y 40 is row 1239, and (360, 40)
        // starts at byte (1239 * 720 + 360) * 4 = 3569760.
        const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    ::testing::AssertionResult looks(glm::vec2 p, const Rgba& expected, const char* what) const {
        const Rgba c = at(p);
        // Each colour channel may be off by up to 6, which leaves room for rounding and blending.
        // EXPECT_FALSE on this means that at least one channel differs by more.
        for (int i = 0; i < 3; ++i)
            if (std::abs(c[i] - expected[i]) > 6)
                return ::testing::AssertionFailure()
                       << what << " at (" << p.x << ", " << p.y << ") is (" << c[0] << "," << c[1] << ","
                       << c[2] << "), expected (" << expected[0] << "," << expected[1] << "," << expected[2]
                       << ")";
        return ::testing::AssertionSuccess();
    }
    void playFor(double seconds) {
        // Plays in frames of a sixtieth, so 0.1 s is 6 frames and 0.5 s is 30. Rounding keeps a
        // product that lands just under a whole number from losing a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) runtime->frame(1.0 / 60);
    }

    std::unique_ptr<engine::LocalAdProvider> ads;
    std::unique_ptr<engine::HouseAdView> view;
    std::vector<std::uint8_t> pixels;
};

} // namespace

TEST_F(HouseAdPictures, NoAdDrawsNothingOverTheScene) {
    draw("none");
    EXPECT_TRUE(looks({360, 640}, kButtonColour, "the menu's button"));
    EXPECT_TRUE(looks({360, 40}, kSceneColour, "the bottom edge"));
}

TEST_F(HouseAdPictures, TheBannerIsACreamStripOnTheBottomEdgeOnly) {
    ads->ShowBanner();
    draw("banner");
    const float top = engine::house_ad::kBannerHeight;
    EXPECT_TRUE(looks({700, 10}, kCream, "the strip"));
    // Two pixels under the strip's height is still inside its top line, and four above it the
    // scene must show, so the height is pinned down to a few pixels.
    EXPECT_TRUE(looks({700, top - 2}, kMint, "its top line"));
    EXPECT_TRUE(looks({700, top + 4}, kSceneColour, "just above it"));
    EXPECT_TRUE(looks({60, 47}, kSun, "the Ad badge"));
    EXPECT_TRUE(looks({360, 640}, kButtonColour, "the menu's button"));
}

TEST_F(HouseAdPictures, TheLargeRectangleIsACardInTheLowerMiddleAboveTheBanner) {
    ads->ShowBanner();
    ads->ShowLargeBanner();
    draw("large");
    const engine::UIRect card = view->largeBannerRect();
    EXPECT_NEAR(card.center().x, 360.0f, 0.5f);
    EXPECT_GT(card.min.y, engine::house_ad::kBannerHeight) << "never over the banner";
    EXPECT_TRUE(looks({card.min.x + 30, card.min.y + 30}, kCream, "the card"));
    EXPECT_TRUE(looks({card.max.x - 40, card.max.y - 60}, kSky, "its header"));
    // The icon is sampled 25 below the card's centre, since y grows upwards.
    EXPECT_TRUE(looks({card.center().x, card.center().y + 30 - 55}, kMint, "its round icon"));
    EXPECT_TRUE(looks({card.max.x + 20, card.center().y}, kSceneColour, "beside it"));
    EXPECT_TRUE(looks({360, 1000}, kSceneColour, "above it"));
}

TEST_F(HouseAdPictures, TheInterstitialCoversTheScreenWithACloseButtonTopRight) {
    playFor(0.1);
    ads->ShowBanner();
    ads->ShowInterstitial();
    ASSERT_TRUE(ads->isInterstitialShowing());
    draw("interstitial");
    // The top right corner is the rectangle's max, so both margins are measured back from 720 and
    // 1280.
    const engine::UIRect close = view->closeButtonRect();
    EXPECT_NEAR(close.max.x, 720 - engine::house_ad::kCloseButtonMargin, 0.5f);
    EXPECT_NEAR(close.max.y, 1280 - engine::house_ad::kCloseButtonMargin, 0.5f);
    EXPECT_TRUE(looks({close.center().x + 45, close.center().y}, kWhite, "the close button"));
    EXPECT_TRUE(looks({20, 640}, kSky, "the cover"));
    // This point lies inside the banner's strip. Cream here would mean that the banner was drawn
    // over the interstitial.
    EXPECT_TRUE(looks({360, 30}, kSky, "the cover over the banner"));
    EXPECT_TRUE(looks({75, 680}, kCream, "the card"));
}

TEST_F(HouseAdPictures, TheRewardedVideoShowsItsCountdownAndHowMuchIsWatched) {
    playFor(0.1);
    // The callbacks are empty because this test looks at the picture and not at the reward.
    ads->ShowRewardedVideo([] {}, [] {});
    ASSERT_TRUE(ads->isRewardedVideoPlaying());
    playFor(0.5);
    draw("video");
    // 1.5 s of the 2 are left, and the text rounds up to whole seconds.
    EXPECT_EQ(view->countdownText(), "Reward in 2 s");
    // 0.5 of 2 s is a quarter; the tolerance of 0.02 is 0.04 s, a little over two frames.
    EXPECT_NEAR(view->progress(), 0.25f, 0.02f);
    EXPECT_TRUE(looks({20, 640}, kLilac, "the cover"));
    // The bar runs from x 60 to 660 at y 226: a quarter of it filled from the left.
    EXPECT_TRUE(looks({100, 226}, kSun, "the watched share"));
    // A quarter of the 600 wide bar ends at x 210, so 100 is filled and 500 is not. The two checks
    // together say that the track has a colour of its own, neither the fill's nor the cover's.
    EXPECT_FALSE(looks({500, 226}, kSun, "the share to come"));
    EXPECT_FALSE(looks({500, 226}, kLilac, "the bar's track"));
    const engine::UIRect close = view->closeButtonRect();
    EXPECT_TRUE(looks({close.center().x + 45, close.center().y}, kWhite, "the close button"));
}
