// The splash scenes' procedural pictures: every picture an image names is in the texture library, and none is
// blank (many colours, a bright area).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "scenes/art/StudioLogoArt.h"
#include "scenes/art/TitleSplashArt.h"
#include "support/SplashTestSupport.h"

namespace {

// Both shares are fractions of the whole picture, see-through pixels included, so a cut-out with
// wide clear margins scores lower than a full background painted in the same colours.
struct PictureStats {
    size_t distinctColours = 0;
    double brightShare = 0;    // opaque pixels of luminance above 0.8
    double colourfulShare = 0; // opaque pixels whose channels differ by more than 0.25
};

// Gathers all three figures in one pass over the pixels. The picture needs at least one pixel,
// because the pixel count is the divisor of both shares.
PictureStats measure(const engine::TextureImage& image) {
    PictureStats stats;
    std::set<std::uint32_t> colours;
    size_t bright = 0, colourful = 0;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        // Pixels less than about half opaque are left out before anything is counted, so colour
        // values stored behind clear areas cannot make a blank picture look rich.
        if (p[3] < 128) continue;
        // Packs the channels into one 24-bit key without rounding, so (255, 128, 0) becomes
        // 0xFF8000 and neighbouring shades of a gradient count separately.
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        // Green weighs most and blue least: pure yellow gives 0.93 and counts as bright, while
        // pure green gives 0.72 and does not.
        const double luminance = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
        // Asks for more opacity than the skip above, so soft edges still add colours but do not
        // count as bright.
        if (p[3] > 230 && luminance > 0.8) ++bright;
        // The spread between the strongest and weakest channel tells colour from grey: (200, 150,
        // 130) spreads by 70 and counts, (200, 150, 140) spreads by 60 and does not.
        if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 64) ++colourful;
    }
    stats.distinctColours = colours.size();
    stats.brightShare = static_cast<double>(bright) / count;
    stats.colourfulShare = static_cast<double>(colourful) / count;
    return stats;
}

// Walks the scene root by root and keeps repeats, so a picture used by two images appears twice.
// Images without a sprite name are passed over.
std::vector<std::string> spritesOf(engine::Scene& scene) {
    std::vector<std::string> names;
    for (engine::GameObject* root : scene.roots())
        for (engine::Image* image : root->getComponentsInChildren<engine::Image>(true))
            if (!image->sprite().empty()) names.push_back(image->sprite());
    return names;
}

} // namespace

TEST(SplashArt, EveryPictureOfEachSplashIsInTheLibraryAndIsNotBlank) {
    struct Case {
        int buildIndex;
        // Has to be listed in ascending order of the names, since the scene's names are sorted
        // before the comparison.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {GameScenes::kStudioSplashIndex, {art::kStudioBackdropTexture, art::kStudioBadgeTexture}},
        {GameScenes::kTitleSplashIndex, {art::kTitleBackgroundTexture, art::kTitleToothTexture}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildIndex);
        splash_test::SplashRun run;
        run.runtime.scenes().LoadScene(c.buildIndex);
        std::vector<std::string> sprites = spritesOf(*run.runtime.scenes().activeScene());
        std::sort(sprites.begin(), sprites.end());
        // Compares whole lists, so an extra image, a missing one or a second use of the same
        // picture fails too.
        EXPECT_EQ(sprites, c.expected);
        for (const std::string& name : sprites) {
            SCOPED_TRACE(name);
            const engine::TextureImage* image = engine::TextureLibrary::global().find(name);
            // Stops the test rather than just noting the failure, because measure needs the
            // picture on the next line.
            ASSERT_NE(image, nullptr);
            const PictureStats stats = measure(*image);
            EXPECT_GE(stats.distinctColours, 200u);
            EXPECT_GE(stats.brightShare, 0.03);
            EXPECT_GE(stats.colourfulShare, 0.02);
        }
    }
}

TEST(SplashArt, TheLogoPicturesHaveClearCornersAndColourfulMiddles) {
    // The badge and the tooth are cut-outs drawn over a background: clear round them, painted inside.
    for (const engine::TextureImage& image : {art::PaintStudioBadge(), art::PaintTitleTooth()}) {
        // The first pixel is the top left of the rows, and its fourth byte is the alpha that the
        // check reads.
        const std::uint8_t* corner = &image.rgba[0];
        const std::uint8_t* middle =
            &image.rgba[(static_cast<size_t>(image.height / 2) * image.width + image.width / 2) * 4];
        EXPECT_EQ(corner[3], 0);
        EXPECT_EQ(middle[3], 255);
    }
}

// A library of its own, not the global one, makes the first two calls start from nothing whatever
// other tests painted. Each picture's revision is noted, the same calls are repeated, and an
// unchanged revision is taken as proof that nothing was repainted.
TEST(SplashArt, PicturesAlreadyInTheLibraryAreNotPaintedAgain) {
    engine::TextureLibrary library;
    art::EnsureStudioLogoArt(library);
    art::EnsureTitleSplashArt(library);
    const char* names[] = {art::kStudioBadgeTexture, art::kStudioBackdropTexture,
                           art::kTitleBackgroundTexture, art::kTitleToothTexture};
    std::vector<std::uint64_t> revisions;
    for (const char* name : names) {
        ASSERT_NE(library.find(name), nullptr) << name;
        revisions.push_back(library.find(name)->revision);
    }
    art::EnsureStudioLogoArt(library);
    art::EnsureTitleSplashArt(library);
    for (size_t i = 0; i < revisions.size(); ++i) EXPECT_EQ(library.find(names[i])->revision, revisions[i]);
}
