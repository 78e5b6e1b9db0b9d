// The glyph atlas: rasterising on first use only, its revision, growing when full, faces and fallbacks.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/GlyphAtlas.h"
#include "support/TextTestSupport.h"

using engine::FontFace;
using engine::GlyphAtlas;

namespace {

// Skipping in SetUp keeps the test body from running, so the tests use atlas and systemFonts()
// without checking them. A test that needs other settings replaces atlas.
class TextAtlas : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_SYSTEM_FONT();
        atlas =
            std::make_unique<GlyphAtlas>(text_test::systemFonts()->regular, text_test::systemFonts()->bold);
    }
    // Whether any texel of a glyph's rectangle is covered.
    bool inked(const engine::AtlasGlyph& g) const {
        // Pixels are one byte per texel, row after row, so a texel sits at y * width + x. The
        // width is read afresh because growth changes it. A glyph of zero width gives false
        // without touching the pixels.
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
                if (atlas->pixels()[static_cast<std::size_t>(y) * atlas->width() + x] > 0) return true;
        return false;
    }
    std::unique_ptr<GlyphAtlas> atlas;
};

} // namespace

TEST_F(TextAtlas, NewGlyphBumpsTheRevisionAndAReusedOneDoesNot) {
    EXPECT_EQ(atlas->pixels().size(), static_cast<std::size_t>(atlas->width() * atlas->height()));
    const auto start = atlas->revision();
    const engine::AtlasGlyph& a = atlas->glyph(U'A', FontFace::Regular, 32.0f);
    const auto afterA = atlas->revision();
    EXPECT_GT(afterA, start);
    EXPECT_TRUE(inked(a));
    EXPECT_EQ(atlas->glyphCount(), 1u);

    const engine::AtlasGlyph& again = atlas->glyph(U'A', FontFace::Regular, 32.0f);
    // Equal addresses show that the second call returned the stored entry itself, not an equal
    // copy.
    EXPECT_EQ(&again, &a);
    // A size in the same raster class shares the bitmap.
    atlas->glyph(U'A', FontFace::Regular, GlyphAtlas::rasterSizeFor(32.0f) - 0.5f);
    EXPECT_EQ(atlas->revision(), afterA);
    EXPECT_EQ(atlas->glyphCount(), 1u);

    atlas->glyph(U'B', FontFace::Regular, 32.0f);
    EXPECT_GT(atlas->revision(), afterA);
    EXPECT_EQ(atlas->glyphCount(), 2u);
}

TEST_F(TextAtlas, BlankGlyphHasAnAdvanceButNoTexels) {
    const auto start = atlas->revision();
    const engine::AtlasGlyph& space = atlas->glyph(U' ', FontFace::Regular, 32.0f);
    EXPECT_EQ(space.width, 0);
    EXPECT_GT(space.advance, 0.0f);
    EXPECT_EQ(atlas->revision(), start);
}

TEST_F(TextAtlas, GlyphsDoNotOverlapAndStayInside) {
    atlas->preloadLatin1(FontFace::Regular, 40.0f);
    atlas->preloadLatin1(FontFace::Bold, 20.0f);
    std::vector<engine::AtlasGlyph> placed;
    // Space is left out because its width of 0 would fail the check below. The range holds 94
    // characters, which with two faces gives 188 rectangles, compared pair by pair.
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        placed.push_back(atlas->glyph(c, FontFace::Regular, 40.0f));
        placed.push_back(atlas->glyph(c, FontFace::Bold, 20.0f));
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        ASSERT_GT(a.width, 0);
        EXPECT_LE(a.x + a.width, atlas->width());
        EXPECT_LE(a.y + a.height, atlas->height());
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& b = placed[j];
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching is allowed: x 0 with width 10 is apart from x 10, as 10 <= 10.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(TextAtlas, FullAtlasGrowsKeepingWhatItHeld) {
    atlas = std::make_unique<GlyphAtlas>(text_test::systemFonts()->regular, text_test::systemFonts()->bold,
                                         GlyphAtlas::Settings{64, 64, 256});
    // Taken by value, so the position from before the growth stays fixed and the later comparison
    // would notice a glyph that moved.
    const engine::AtlasGlyph first = atlas->glyph(U'M', FontFace::Regular, 40.0f);
    std::vector<std::uint8_t> firstTexels;
    for (int y = first.y; y < first.y + first.height; ++y)
        for (int x = first.x; x < first.x + first.width; ++x)
            firstTexels.push_back(atlas->pixels()[static_cast<std::size_t>(y) * atlas->width() + x]);

    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas->glyph(c, FontFace::Regular, 40.0f);
    EXPECT_GT(atlas->width(), 64);
    EXPECT_EQ(atlas->pixels().size(), static_cast<std::size_t>(atlas->width() * atlas->height()));

    std::size_t k = 0;
    // The texels are read in the order they were saved, but at the new width: texel (3, 2) has
    // index 131 at width 64 and 259 at width 128.
    for (int y = first.y; y < first.y + first.height; ++y)
        for (int x = first.x; x < first.x + first.width; ++x)
            ASSERT_EQ(atlas->pixels()[static_cast<std::size_t>(y) * atlas->width() + x], firstTexels[k++]);
    // uvs follow the new size.
    const auto uv = first.uvBottomRight(atlas->width(), atlas->height());
    // Texel positions survive the growth but normalised ones do not: a right edge at texel 32 is
    // 0.5 in an atlas 64 wide and 0.25 in one 128 wide.
    EXPECT_FLOAT_EQ(uv.x, static_cast<float>(first.x + first.width) / atlas->width());
}

// The rows a renderer sends again: those the new glyphs were written to, every row after a growth, and
// none once taken.
TEST_F(TextAtlas, ChangedRowsCoverTheNewGlyphsUntilTaken) {
    atlas = std::make_unique<GlyphAtlas>(text_test::systemFonts()->regular, text_test::systemFonts()->bold,
                                         GlyphAtlas::Settings{64, 64, 256});
    EXPECT_TRUE(atlas->takeChangedRows().empty());
    const engine::AtlasGlyph a = atlas->glyph(U'A', FontFace::Regular, 20.0f);
    const engine::AtlasGlyph g = atlas->glyph(U'g', FontFace::Regular, 20.0f);
    const GlyphAtlas::RowSpan rows = atlas->takeChangedRows();
    // The bounds are inequalities because a span may hold more rows than the glyphs need. begin is
    // inclusive and end exclusive, so end may equal the height.
    EXPECT_LE(rows.begin, std::min(a.y, g.y));
    EXPECT_GE(rows.end, std::max(a.y + a.height, g.y + g.height));
    EXPECT_LE(rows.end, atlas->height());
    EXPECT_TRUE(atlas->takeChangedRows().empty());

    atlas->glyph(U'A', FontFace::Regular, 20.0f);
    EXPECT_TRUE(atlas->takeChangedRows().empty()) << "a glyph already held writes nothing";

    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas->glyph(c, FontFace::Regular, 40.0f);
    ASSERT_GT(atlas->width(), 64);
    const GlyphAtlas::RowSpan grown = atlas->takeChangedRows();
    // A new width shifts the index of every texel below the first row, so the whole image has to
    // be sent, not just the rows with new glyphs.
    EXPECT_EQ(grown.begin, 0);
    EXPECT_EQ(grown.end, atlas->height());
}

TEST_F(TextAtlas, AtlasThatCannotGrowDrawsNewGlyphsBlankWithOneError) {
    atlas = std::make_unique<GlyphAtlas>(text_test::systemFonts()->regular, nullptr,
                                         GlyphAtlas::Settings{32, 32, 32});
    engine::LogCapture log;
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        // A glyph that found no room still has its advance, so the text after it keeps its place.
        const engine::AtlasGlyph& g = atlas->glyph(c, FontFace::Regular, 40.0f);
        EXPECT_GT(g.advance, 0.0f);
    }
    EXPECT_EQ(atlas->width(), 32);
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(TextAtlas, BoldIsItsOwnFaceAndFallsBackToRegularWithoutOne) {
    if (!atlas->hasBoldFace()) GTEST_SKIP() << "no DejaVuSans-Bold.ttf on this machine";
    // Both references are used after the second call, so an entry has to stay valid while another
    // is added.
    const auto& regular = atlas->glyph(U'W', FontFace::Regular, 40.0f);
    const auto& bold = atlas->glyph(U'W', FontFace::Bold, 40.0f);
    EXPECT_NE(&regular, &bold);
    EXPECT_GT(bold.advance, regular.advance);

    GlyphAtlas regularOnly(text_test::systemFonts()->regular, nullptr);
    EXPECT_FALSE(regularOnly.hasBoldFace());
    // One entry serves both faces here, so asking for bold adds no second bitmap.
    EXPECT_EQ(&regularOnly.glyph(U'W', FontFace::Bold, 40.0f),
              &regularOnly.glyph(U'W', FontFace::Regular, 40.0f));
}

TEST_F(TextAtlas, LatinOneAndOtherCodePointsAndMissingOnes) {
    for (char32_t c : {U'é', U'ß', U'ÿ', U'€', U'Ω'}) {
        const auto& g = atlas->glyph(c, FontFace::Regular, 32.0f);
        EXPECT_FALSE(g.missing) << static_cast<unsigned>(c);
        EXPECT_TRUE(inked(g)) << static_cast<unsigned>(c);
    }
    // Plane 15 is set aside for private use, so an ordinary font is not expected to have this code
    // point.
    const auto& missing = atlas->glyph(0xF8FF0, FontFace::Regular, 32.0f);
    EXPECT_TRUE(missing.missing);
    EXPECT_GT(missing.width, 0);
    // Every missing code point shares the one fallback bitmap.
    const auto revision = atlas->revision();
    const auto& other = atlas->glyph(0xF8FF1, FontFace::Regular, 32.0f);
    EXPECT_EQ(atlas->revision(), revision);
    EXPECT_EQ(other.x, missing.x);
    EXPECT_EQ(other.y, missing.y);
}

TEST(TextAtlasSizes, RasterSizeIsTheNearestClassAtOrAboveWithinAnEighth) {
    // At size 32 the raster size may be 32 to 36, since 32 * 1.13 = 36.16. The factor is an eighth
    // plus a little slack, and the 0.01 absorbs float error.
    for (float size = 16.0f; size <= 160.0f; size += 0.25f) {
        const int raster = GlyphAtlas::rasterSizeFor(size);
        EXPECT_GE(static_cast<float>(raster), size - 0.01f);
        EXPECT_LE(static_cast<float>(raster), size * 1.13f) << size;
    }
    EXPECT_EQ(GlyphAtlas::rasterSizeFor(1.0f), 8);
    // Sizes past either end are clamped, so the two bounds above cannot both hold there: 1 gets 8,
    // and 500 gets 160.
    EXPECT_EQ(GlyphAtlas::rasterSizeFor(500.0f), 160);
}
