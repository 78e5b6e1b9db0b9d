// Laying text out in a box: alignment, wrapping, line breaks, styled runs, UTF-8, best fit and measuring.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"
#include "support/TextTestSupport.h"

using engine::FontFace;
using engine::HorizontalAlign;
using engine::TextSettings;
using engine::VerticalAlign;

namespace {

// Layout space has its origin at the bottom left with y growing upwards, so the top edge of this
// box is y = 200 and the right edge x = 400.
constexpr glm::vec2 kBox{400.0f, 200.0f};

// Each test gets its own atlas and layout, so no glyph rasterised by one test is already present
// in the next. Tests that count atlas revisions depend on that.
class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_SYSTEM_FONT();
        atlas = std::make_unique<engine::GlyphAtlas>(text_test::systemFonts()->regular,
                                                     text_test::systemFonts()->bold);
        layout = std::make_unique<engine::TextLayout>(*atlas);
    }
    // Fields not set here keep the defaults of TextSettings. Wrapping is on by default and best
    // fit is off, and tests that need something else change the returned copy.
    static TextSettings settings(float size = 32.0f, HorizontalAlign h = HorizontalAlign::Left,
                                 VerticalAlign v = VerticalAlign::Top) {
        TextSettings s;
        s.fontSize = size;
        s.horizontal = h;
        s.vertical = v;
        return s;
    }
    // The code points of the quads on one line.
    static std::u32string lineText(const engine::LaidOutText& text, int line) {
        // Blanks produce no quads, so the result has no spaces: a line showing "alpha beta" comes
        // back as "alphabeta".
        std::u32string out;
        for (const auto& q : text.quads)
            if (q.line == line) out.push_back(q.codepoint);
        return out;
    }
    std::unique_ptr<engine::GlyphAtlas> atlas;
    // Built on a reference to the atlas, so it is declared after it: members are destroyed in
    // reverse order and the layout goes first.
    std::unique_ptr<engine::TextLayout> layout;
};

} // namespace

TEST_F(TextLayoutTest, HorizontalAlignmentPlacesTheFirstGlyph) {
    // The measured width sets the expected pen positions. A width of 80, for example, would put
    // the pen at 0, 160 and 320 for left, center and right.
    const float width = layout->measure("Hello", settings()).x;
    ASSERT_GT(width, 0.0f);
    const auto& h = atlas->glyph(U'H', FontFace::Regular, 32.0f);
    // The bearing belongs to the bitmap at its raster size, so it is scaled to the font size and
    // then rounded to a whole pixel before it is compared.
    const float bearing = std::round(h.bearingX * 32.0f / h.rasterSize);
    struct Case {
        HorizontalAlign align;
        float pen;
    };
    for (const Case& c :
         {Case{HorizontalAlign::Left, 0.0f}, Case{HorizontalAlign::Center, (kBox.x - width) / 2},
          Case{HorizontalAlign::Right, kBox.x - width}}) {
        const auto text = layout->layout("Hello", kBox, settings(32.0f, c.align));
        ASSERT_EQ(text.quads.size(), 5u);
        EXPECT_NEAR(text.quads[0].rect.min.x, c.pen + bearing, 1.0f) << static_cast<int>(c.align);
        EXPECT_NEAR(text.size.x, width, 0.01f);
    }
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotShiftRightAlignedText) {
    const auto plain = layout->layout("Hi", kBox, settings(32.0f, HorizontalAlign::Right));
    const auto spaced = layout->layout("Hi   ", kBox, settings(32.0f, HorizontalAlign::Right));
    // The three spaces add no quads, and the last visible letter must end exactly where it does
    // without them.
    ASSERT_EQ(spaced.quads.size(), 2u);
    EXPECT_EQ(spaced.quads[1].rect.max.x, plain.quads[1].rect.max.x);
    EXPECT_LE(plain.quads[1].rect.max.x, kBox.x + 0.5f);
}

TEST_F(TextLayoutTest, VerticalAlignmentPlacesTheBlock) {
    const engine::FontMetrics m = atlas->font(FontFace::Regular).metrics(32.0f);
    // Two lines reach from the ascent of the first to the descent of the second, with one line
    // height between their baselines. A gap below the last line is not counted.
    const float blockHeight = m.ascent - m.descent + m.lineHeight();
    struct Case {
        VerticalAlign align;
        float blockTop;
    };
    // For the middle case the free space is halved: with a block 80 high, 60 remains above and
    // below, so its top is at (200 + 80) / 2 = 140.
    for (const Case& c :
         {Case{VerticalAlign::Top, kBox.y}, Case{VerticalAlign::Middle, (kBox.y + blockHeight) / 2},
          Case{VerticalAlign::Bottom, blockHeight}}) {
        const auto text = layout->layout("one\ntwo", kBox, settings(32.0f, HorizontalAlign::Left, c.align));
        EXPECT_EQ(text.lineCount, 2);
        // With y growing upwards, the first baseline lies one ascent below the top of the block.
        EXPECT_NEAR(text.firstBaseline, c.blockTop - m.ascent, 0.5f) << static_cast<int>(c.align);
        EXPECT_NEAR(text.size.y, blockHeight, 0.01f);
        for (const auto& q : text.quads) {
            EXPECT_LE(q.rect.max.y, kBox.y + 0.5f);
            EXPECT_GE(q.rect.min.y, -0.5f);
        }
    }
}

TEST_F(TextLayoutTest, NewlineStartsALineOneLineHeightDown) {
    const auto text = layout->layout("A\nA", kBox, settings());
    ASSERT_EQ(text.quads.size(), 2u);
    EXPECT_EQ(text.quads[0].line, 0);
    EXPECT_EQ(text.quads[1].line, 1);
    const float expected = atlas->font(FontFace::Regular).metrics(32.0f).lineHeight();
    EXPECT_NEAR(text.lineHeight, expected, 0.01f);
    // The same letter on both lines makes the distance between the quad tops equal to the distance
    // between the baselines. The tolerance leaves room for pixel rounding.
    EXPECT_NEAR(text.quads[0].rect.max.y - text.quads[1].rect.max.y, expected, 1.0f);
    EXPECT_EQ(text.quads[0].rect.min.x, text.quads[1].rect.min.x);

    // Blank lines count, a trailing newline adds an empty last line.
    EXPECT_EQ(layout->layout("a\n\nb", kBox, settings()).lineCount, 3);
    EXPECT_EQ(layout->layout("a\n", kBox, settings()).lineCount, 2);
}

TEST_F(TextLayoutTest, WrappingBreaksBetweenWords) {
    // The extra pixel keeps rounding from pushing the second word out. The assertion below makes
    // sure three words really are too wide, or the test would prove nothing.
    const float fitsTwoWords = layout->measure("alpha beta", settings()).x + 1.0f;
    ASSERT_LT(fitsTwoWords, layout->measure("alpha beta gamma", settings()).x);
    const auto text = layout->layout("alpha beta gamma", {fitsTwoWords, kBox.y}, settings());
    EXPECT_EQ(text.lineCount, 2);
    // The space at the break belongs to neither line, and the one inside the first line has no
    // quad.
    EXPECT_EQ(lineText(text, 0), U"alphabeta");
    EXPECT_EQ(lineText(text, 1), U"gamma");
    EXPECT_TRUE(text.fits);
    for (const auto& q : text.quads) EXPECT_LE(q.rect.max.x, fitsTwoWords + 1.0f);

    // Without wrapping the same text stays on one line and overflows.
    TextSettings noWrap = settings();
    noWrap.wrap = false;
    const auto oneLine = layout->layout("alpha beta gamma", {fitsTwoWords, kBox.y}, noWrap);
    EXPECT_EQ(oneLine.lineCount, 1);
    EXPECT_FALSE(oneLine.fits);
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxBreaksBetweenCharactersLosingNone) {
    const float narrow = layout->measure("abc", settings()).x + 1.0f;
    const auto text = layout->layout("abcdefgh", {narrow, kBox.y}, settings());
    // Three letters filled the width in the measurement, so eight need at least three lines. The
    // exact number depends on the letter widths.
    EXPECT_GE(text.lineCount, 3);
    EXPECT_EQ(text.quads.size(), 8u);
    EXPECT_EQ(lineText(text, 0), U"abc");
    // A word that had to be split counts as not fitting, although all of its characters were
    // placed.
    EXPECT_FALSE(text.fits);
}

TEST_F(TextLayoutTest, RunsKeepTheirColourAndBoldUsesTheBoldFace) {
    const glm::vec4 white(1.0f), red(1.0f, 0.0f, 0.0f, 1.0f);
    // The color passed to Parse applies to text outside a color tag, so the first run is white.
    const auto runs = engine::RichText::Parse("a<b>b</b><color=#ff0000>c</color>", white);
    const auto text = layout->layout(runs, kBox, settings());
    ASSERT_EQ(text.quads.size(), 3u);
    // The face recorded in a quad follows the tag even when no bold file was found, so these
    // checks come before the skip.
    EXPECT_EQ(text.quads[0].face, FontFace::Regular);
    EXPECT_EQ(text.quads[1].face, FontFace::Bold);
    EXPECT_EQ(text.quads[2].face, FontFace::Regular);
    EXPECT_EQ(text.quads[0].color, white);
    EXPECT_EQ(text.quads[2].color, red);

    if (!atlas->hasBoldFace()) GTEST_SKIP() << "no bold face on this machine";
    // The bold quad shows the bold bitmap, so its uvs differ from the regular 'b'.
    const auto regular = layout->layout("b", kBox, settings());
    // Different uvs mean a different place in the atlas, which only holds when a separate bold
    // bitmap was rasterised.
    EXPECT_NE(regular.quads[0].uvTopLeft, text.quads[1].uvTopLeft);
    const auto boldWord = engine::RichText::Parse("<b>Wide</b>");
    EXPECT_GT(layout->measure(boldWord, settings()).x, layout->measure("Wide", settings()).x);
}

TEST_F(TextLayoutTest, MultibyteCharactersAreOneGlyphEach) {
    // Five bytes, two characters: the first takes two bytes and the second three. Working by byte
    // would give five quads.
    const auto text = layout->layout("\xC3\xA9\xE2\x82\xAC", kBox, settings());
    ASSERT_EQ(text.quads.size(), 2u);
    EXPECT_EQ(text.quads[0].codepoint, U'\u00E9');
    EXPECT_EQ(text.quads[1].codepoint, U'\u20AC');
    EXPECT_LT(text.quads[0].rect.max.x, text.quads[1].rect.max.x);
}

TEST_F(TextLayoutTest, EmptyOrBlankTextGivesNoQuads) {
    for (const char* s : {"", "   ", "\t"}) {
        const auto text = layout->layout(s, kBox, settings());
        EXPECT_TRUE(text.quads.empty()) << '"' << s << '"';
        // Width leaves out trailing blanks, so a line of nothing but blanks has none.
        EXPECT_EQ(text.size.x, 0.0f);
    }
    const auto empty = layout->layout("", kBox, settings());
    // Text without characters has no lines and no height, whereas a newline after a letter opens a
    // further line.
    EXPECT_EQ(empty.lineCount, 0);
    EXPECT_EQ(empty.size.y, 0.0f);
    EXPECT_TRUE(layout->layout(std::vector<engine::TextRun>{}, kBox, settings()).quads.empty());
}

TEST_F(TextLayoutTest, QuadsAreScaledFromTheRasterSizeWithTheirUvs) {
    const float size = 30.5f; // between raster classes, so the bitmap is shrunk
    const auto text = layout->layout("M", kBox, settings(size));
    ASSERT_EQ(text.quads.size(), 1u);
    // Asked for with the same character, face and size as the layout used, so this is the entry
    // the quad was built from.
    const auto& g = atlas->glyph(U'M', FontFace::Regular, size);
    ASSERT_GT(static_cast<float>(g.rasterSize), size);
    const auto& q = text.quads[0];
    // A bitmap 24 rows high at raster size 32, for instance, would be drawn 24 * 30.5 / 32 = 22.9
    // high.
    EXPECT_NEAR(q.rect.height(), g.height * size / g.rasterSize, 0.01f);
    // The uvs are relative to the atlas dimensions and match only for the size they were computed
    // with. The layout therefore reports the atlas width along with its quads.
    EXPECT_EQ(q.uvTopLeft, g.uvTopLeft(atlas->width(), atlas->height()));
    EXPECT_EQ(q.uvBottomRight, g.uvBottomRight(atlas->width(), atlas->height()));
    EXPECT_EQ(text.atlasWidth, atlas->width());
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    const std::string longText = "Brush every tooth until it shines and the patient smiles";
    const glm::vec2 box{240.0f, 90.0f};
    TextSettings s = settings(48.0f);
    // Without best fit the requested size is kept and the overflow is only reported.
    const auto overflowing = layout->layout(longText, box, s);
    EXPECT_FALSE(overflowing.fits);
    EXPECT_EQ(overflowing.fontSize, 48.0f);

    s.bestFit = true;
    const auto fitted = layout->layout(longText, box, s);
    EXPECT_TRUE(fitted.fits);
    EXPECT_LT(fitted.fontSize, 48.0f);
    EXPECT_GE(fitted.fontSize, s.minFontSize);
    // Best fit settles on whole sizes, which is what makes the check with one size more below a
    // proof that the largest fitting size was chosen.
    EXPECT_EQ(fitted.fontSize, std::floor(fitted.fontSize));
    EXPECT_LE(fitted.size.y, box.y);
    EXPECT_LE(fitted.size.x, box.x);
    // One size larger no longer fits.
    TextSettings larger = settings(fitted.fontSize + 1.0f);
    EXPECT_FALSE(layout->layout(longText, box, larger).fits);

    // Text that already fits keeps its size; text that fits at no size ends at the minimum.
    EXPECT_EQ(layout->layout("Hi", box, s).fontSize, 48.0f);
    // Even the minimum size overflows this box. The result is still laid out, and the caller
    // learns of it through fits.
    const auto hopeless = layout->layout(longText, {20.0f, 10.0f}, s);
    EXPECT_EQ(hopeless.fontSize, s.minFontSize);
    EXPECT_FALSE(hopeless.fits);
}

TEST_F(TextLayoutTest, MeasureMatchesLayoutAndRasterisesNothing) {
    // The revision is read before measuring, and measuring comes before the layout. The other way
    // round, the glyphs would already be in the atlas and an unwanted rasterisation would go
    // unnoticed.
    const auto revision = atlas->revision();
    const glm::vec2 measured = layout->measure("Sparkle\nclean", settings(40.0f));
    EXPECT_EQ(atlas->revision(), revision);
    const auto text = layout->layout("Sparkle\nclean", kBox, settings(40.0f));
    EXPECT_NEAR(measured.x, text.size.x, 0.01f);
    EXPECT_NEAR(measured.y, text.size.y, 0.01f);
    EXPECT_GT(atlas->revision(), revision);
    // Kerning pulls a pair together.
    const auto& font = atlas->font(FontFace::Regular);
    // The plain sum of the advances ignores kerning, so the measured pair has to come out
    // narrower.
    const float apart =
        font.advance(font.drawnGlyph(U'A'), 40.0f) + font.advance(font.drawnGlyph(U'V'), 40.0f);
    EXPECT_LT(layout->measure("AV", settings(40.0f)).x, apart);
}

// A suite of its own because GoogleTest does not allow TEST and TEST_F under one suite name. It
// needs no font, so it runs on machines where the layout tests are skipped.
TEST(TextSettingsAlignment, NineWayAlignmentSplitsIntoAxes) {
    struct Case {
        engine::TextAlignment alignment;
        HorizontalAlign h;
        VerticalAlign v;
    };
    // Six of the nine combinations, picked so that each horizontal and each vertical value occurs
    // twice, with different partners.
    const Case cases[] = {
        {engine::TextAlignment::UpperLeft, HorizontalAlign::Left, VerticalAlign::Top},
        {engine::TextAlignment::UpperRight, HorizontalAlign::Right, VerticalAlign::Top},
        {engine::TextAlignment::MiddleCenter, HorizontalAlign::Center, VerticalAlign::Middle},
        {engine::TextAlignment::MiddleLeft, HorizontalAlign::Left, VerticalAlign::Middle},
        {engine::TextAlignment::LowerCenter, HorizontalAlign::Center, VerticalAlign::Bottom},
        {engine::TextAlignment::LowerRight, HorizontalAlign::Right, VerticalAlign::Bottom},
    };
    for (const Case& c : cases) {
        const TextSettings s = TextSettings::aligned(c.alignment, 24.0f);
        EXPECT_EQ(s.horizontal, c.h) << static_cast<int>(c.alignment);
        EXPECT_EQ(s.vertical, c.v) << static_cast<int>(c.alignment);
        EXPECT_EQ(s.fontSize, 24.0f);
    }
}
