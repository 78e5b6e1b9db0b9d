// The splash chain as a player sees it: frames rendered offscreen at known times show the pictures.
#include <gtest/gtest.h>

#include <set>

#include "content/CatalogueJson.h"
#include "engine/core/Screen.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/ReadPixels.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "scenes/GameScenes.h"
#include "support/OffscreenTestSupport.h"

namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 320;

struct Picture {
    std::vector<std::uint8_t> rgba;
    // Keeps the top five bits of each channel, so shades closer than eight levels mostly merge:
    // 200 and 207 both become 25, while 208 becomes 26. Slight noise on a flat fill therefore adds
    // few colours.
    int distinctColours() const {
        std::set<int> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
        return static_cast<int>(colours.size());
    }
    // Brightest pixel (by the sum of channels) inside a box of the picture, in fractions from the top-left.
    int brightestIn(float x0, float y0, float x1, float y1) const {
        // Starting at zero means an empty box returns 0; a white pixel gives 765. The right and
        // bottom edges are excluded, so 0.25 to 0.75 across covers columns 45 to 134.
        int best = 0;
        for (int y = static_cast<int>(y0 * kHeight); y < static_cast<int>(y1 * kHeight); ++y)
            for (int x = static_cast<int>(x0 * kWidth); x < static_cast<int>(x1 * kWidth); ++x) {
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
                best = std::max(best, rgba[i] + rgba[i + 1] + rgba[i + 2]);
            }
        return best;
    }
};

class SplashScreenshots : public offscreen_test::OffscreenFixture {
  protected:
    void SetUp() override {
        openWindow(kWidth, kHeight);
        if (IsSkipped()) return;
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        ASSERT_TRUE(loaded.ok());
        catalogue = *loaded.catalogue;
        runtime = std::make_unique<engine::Runtime>();
        // The scenes have to be registered before the first one can be loaded from the registry.
        GameScenes::RegisterAll(runtime->registry(), catalogue);
        runtime->scenes().LoadScene(GameScenes::FirstScene());
        startRenderer();
        if (HasFatalFailure()) return;
    }
    // The time is a point on the engine's clock and not a duration, so calls within a test must go
    // in rising order; an earlier time would just draw the current frame again. The small margin
    // absorbs rounding in the summed sixtieths, which could otherwise cost one extra frame.
    Picture at(double seconds) {
        while (engine::Time::time() + 1e-9 < seconds) runtime->frame(1.0 / 60.0);
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        return {engine::readPixels(kWidth, kHeight)};
    }
    std::string sceneName() const { return runtime->scenes().activeScene()->name(); }

    LevelManager catalogue;
};

} // namespace

// One run is followed through the whole chain without input: the clock stops at 2 and 7 seconds to
// look at the two splashes, then at 9 seconds to see that the game scene has taken over.
TEST_F(SplashScreenshots, EachSplashShowsItsPictureAndTheChainReachesTheGame) {
    const Picture studio = at(2.0);
    EXPECT_EQ(sceneName(), "StudioSplash");
    EXPECT_GT(studio.distinctColours(), 100) << "a picture, not a flat fill";
    EXPECT_GT(studio.brightestIn(0.3f, 0.3f, 0.7f, 0.55f), 600) << "the logo in the middle is bright";

    const Picture title = at(7.0);
    EXPECT_EQ(sceneName(), "_SplashAnim");
    EXPECT_GT(title.distinctColours(), 100);
    // 650 of 765 is an average of about 217 a channel. One such pixel in the box is enough, so
    // this looks for a near-white spot and not for the tooth's shape.
    EXPECT_GT(title.brightestIn(0.25f, 0.15f, 0.75f, 0.5f), 650) << "the white tooth";

    // The returned picture is dropped; the call is made to advance the clock.
    at(9.0);
    EXPECT_EQ(sceneName(), "Game");
}
