// Font look-up through fontconfig and the fallback faces, the face's metrics, and UTF-8 decoding for layout.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/text/FacesReadAhead.h"
#include "engine/text/Font.h"
#include "engine/text/FontconfigSource.h"
#include "support/ScopedEnv.h"
#include "support/TextTestSupport.h"

namespace fs = std::filesystem;
using engine::FontconfigSource;

namespace {

// A scratch folder for override files; they hold only a name, the source never opens them while locating.
struct FontTree {
    // The process id keeps test programs running at once out of each other's folder. Within one
    // process the name is the same each time, and building or destroying a FontTree deletes the
    // folder, so use only one at a time.
    fs::path root = fs::temp_directory_path() / ("smile_text_fonts_" + std::to_string(::getpid()));
    FontTree() { fs::remove_all(root); }
    ~FontTree() { fs::remove_all(root); }
    fs::path add(const fs::path& relative) {
        // A file stream does not create folders, so the parents come first. The temporary stream
        // on the next line closes at the end of its statement, so the file is there when the path
        // is returned.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
        return root / relative;
    }
};

} // namespace

TEST(TextFontconfig, TheShippedFamilyComesFirstWithItsBoldFace) {
    SKIP_WITHOUT_SYSTEM_FONT();
    FontconfigSource source;
    const auto files = source.locate();
    ASSERT_TRUE(files);
    EXPECT_TRUE(fs::is_regular_file(files->regular)) << files->regular;
    EXPECT_EQ(files->regular.filename(), "DejaVuSans.ttf");
    EXPECT_EQ(files->bold.filename(), "DejaVuSans-Bold.ttf");
}

TEST(TextFontconfig, AMissingFamilyFallsBackToAnInstalledFace) {
    SKIP_WITHOUT_SYSTEM_FONT();
    FontconfigSource source({.family = "No Such Family 7"});
    const auto faces = source.faces();
    ASSERT_TRUE(faces);
    // Which face is picked depends on the machine, so the test asks only for one that can draw an
    // A.
    EXPECT_TRUE(faces->regular->hasGlyph(U'A'));
}

TEST(TextFontconfig, CharactersTheFaceLacksComeFromAnotherInstalledFace) {
    SKIP_WITHOUT_SYSTEM_FONT();
    auto source = std::make_shared<FontconfigSource>();
    const auto faces = source->faces();
    ASSERT_TRUE(faces);
    // Mathematical script capital A: not in DejaVu Sans, but in DejaVu's maths face where that is installed.
    const char32_t script = 0x1D49C;
    // A precondition: if the regular face had this character, the checks on fallbackFor() and on
    // the glyph's font would prove nothing.
    ASSERT_FALSE(faces->regular->hasGlyph(script));
    const std::shared_ptr<const engine::Font> other = source->fallbackFor(script, engine::FontFace::Regular);
    if (!other) GTEST_SKIP() << "no installed face has U+1D49C";
    EXPECT_TRUE(other->hasGlyph(script));
    // A code point no face has gives nothing; the atlas then draws its own .notdef box.
    EXPECT_EQ(source->fallbackFor(0xF8FF0, engine::FontFace::Regular), nullptr);

    // Through the atlas and the layout: the glyph is drawn from the other face, with its advance.
    std::unique_ptr<engine::GlyphAtlas> atlas = engine::CreateGlyphAtlas(source);
    ASSERT_TRUE(atlas);
    const engine::AtlasGlyph& g = atlas->glyph(script, engine::FontFace::Regular, 30.0f);
    EXPECT_FALSE(g.missing);
    // Addresses are compared to tell which font object drew the glyph: the one fontFor() picks for
    // this character, not the regular face itself.
    EXPECT_EQ(g.font, &atlas->fontFor(script, engine::FontFace::Regular));
    EXPECT_NE(g.font, &atlas->font(engine::FontFace::Regular));
    EXPECT_GT(g.width, 0);
    EXPECT_TRUE(atlas->glyph(0xF8FF0, engine::FontFace::Regular, 30.0f).missing);
}

TEST(TextFontconfig, OverrideWinsAndFindsItsBoldSibling) {
    FontTree tree;
    const fs::path mine = tree.add("mine/Custom.ttf");
    const fs::path mineBold = tree.add("mine/Custom-Bold.ttf");
    // The bold file is not passed in. locate() finds it beside the override by name, Custom.ttf
    // leading to Custom-Bold.ttf.
    FontconfigSource source({.overrideFile = mine});
    const auto files = source.locate();
    ASSERT_TRUE(files);
    EXPECT_EQ(files->regular, mine);
    EXPECT_EQ(files->bold, mineBold);
}

TEST(TextFontconfig, WrongOverrideIsReportedAndTheInstalledFaceUsed) {
    SKIP_WITHOUT_SYSTEM_FONT();
    FontTree tree;
    engine::LogCapture log;
    // The FontTree constructor has removed its root, so missing.ttf cannot exist. overrideSource
    // is the name the log message gives as the origin of the bad path.
    FontconfigSource source({.overrideFile = tree.root / "missing.ttf", .overrideSource = "TINYAPP_FONT"});
    const auto files = source.locate();
    ASSERT_TRUE(files);
    EXPECT_EQ(files->regular.filename(), "DejaVuSans.ttf");
    EXPECT_TRUE(log.contains("TINYAPP_FONT names no font file")) << log.text();
}

TEST(TextFontconfig, TheApplicationsVariableIsReadAndNoOtherOne) {
    ScopedEnv font("TINYAPP_FONT", "/some/where/Face.ttf");
    const auto settings = FontconfigSource::fromEnvironment("TINYAPP_FONT");
    ASSERT_TRUE(settings.overrideFile);
    // The path is taken over without a check that the file exists; a wrong one comes to light in
    // locate().
    EXPECT_EQ(*settings.overrideFile, fs::path("/some/where/Face.ttf"));
    EXPECT_EQ(settings.overrideSource, "TINYAPP_FONT");
    // TINYAPP_FONT is still set here, so an empty name must mean that no variable is read.
    EXPECT_FALSE(FontconfigSource::fromEnvironment("").overrideFile);
    {
        ScopedEnv empty("TINYAPP_FONT", "");
        EXPECT_FALSE(FontconfigSource::fromEnvironment("TINYAPP_FONT").overrideFile);
    }
}

// The faces read ahead are the source's, read once however often they are asked for; characters they lack
// still come from the source's fallback.
TEST(TextFontconfig, FacesReadAheadAreTheSourcesReadOnce) {
    SKIP_WITHOUT_SYSTEM_FONT();
    // Passes each call on to a real source and counts it, so the test can tell a repeated read
    // from a kept result.
    struct Counting : engine::FontSource {
        std::shared_ptr<FontconfigSource> inner = std::make_shared<FontconfigSource>();
        int reads = 0, fallbacks = 0;
        std::optional<engine::LoadedFonts> faces() override {
            ++reads;
            return inner->faces();
        }
        std::shared_ptr<const engine::Font> fallbackFor(char32_t c, engine::FontFace f) override {
            ++fallbacks;
            return inner->fallbackFor(c, f);
        }
    };
    auto counting = std::make_shared<Counting>();
    engine::FacesReadAhead ahead(counting);
    const std::optional<engine::LoadedFonts> first = ahead.faces();
    const std::optional<engine::LoadedFonts> second = ahead.faces();
    ASSERT_TRUE(first && first->regular);
    EXPECT_EQ(first->regular, second->regular);
    EXPECT_EQ(counting->reads, 1);
    (void)ahead.fallbackFor(U'\U0001D49C', engine::FontFace::Regular);
    // The result was dropped because it may be null where no installed face has the character;
    // only the forwarding counts.
    EXPECT_EQ(counting->fallbacks, 1);
}

TEST(TextFont, MetricsAreSaneAtAPixelSize) {
    SKIP_WITHOUT_SYSTEM_FONT();
    const engine::Font& font = *text_test::systemFonts()->regular;
    const engine::FontMetrics m = font.metrics(40.0f);
    EXPECT_GT(m.ascent, 20.0f);
    EXPECT_LT(m.ascent, 50.0f);
    // Heights are measured from the baseline: ascent is positive above it, descent negative below
    // it.
    EXPECT_LT(m.descent, 0.0f);
    EXPECT_GE(m.lineGap, 0.0f);
    EXPECT_GT(m.lineHeight(), 40.0f * 0.9f);
    // Metrics scale with the size.
    EXPECT_NEAR(font.metrics(80.0f).ascent, 2.0f * m.ascent, 0.01f);

    // advance() and kerning() take glyph indices, not code points, so each character goes through
    // drawnGlyph() first.
    const float w = font.advance(font.drawnGlyph(U'W'), 40.0f);
    const float i = font.advance(font.drawnGlyph(U'i'), 40.0f);
    EXPECT_GT(w, i * 1.5f);
    EXPECT_GT(i, 0.0f);
    // A classic kerned pair pulls together; a plain pair does not move.
    EXPECT_LT(font.kerning(font.drawnGlyph(U'A'), font.drawnGlyph(U'V'), 40.0f), 0.0f);
    EXPECT_EQ(font.kerning(font.drawnGlyph(U'l'), font.drawnGlyph(U'l'), 40.0f), 0.0f);
}

TEST(TextFont, GlyphBitmapSitsOnTheBaseline) {
    SKIP_WITHOUT_SYSTEM_FONT();
    const engine::Font& font = *text_test::systemFonts()->regular;
    const engine::GlyphBitmap h = font.rasterize(font.drawnGlyph(U'H'), 40.0f);
    ASSERT_GT(h.width, 0);
    EXPECT_EQ(h.pixels.size(), static_cast<std::size_t>(h.width * h.height));
    // bearingY is the distance from the baseline up to the top row, so it equals the height when
    // nothing hangs below. One pixel of slack allows for rounding at the edges.
    EXPECT_NEAR(h.bearingY, h.height, 1); // a capital has no descender
    const engine::GlyphBitmap p = font.rasterize(font.drawnGlyph(U'p'), 40.0f);
    EXPECT_LT(p.bearingY, p.height); // 'p' reaches below the baseline
    EXPECT_TRUE(font.rasterize(font.drawnGlyph(U' '), 40.0f).pixels.empty());
}

TEST(TextFont, MissingCodePointDrawsTheFallback) {
    SKIP_WITHOUT_SYSTEM_FONT();
    const engine::Font& font = *text_test::systemFonts()->regular;
    const char32_t privateUse = 0xF8FF0;
    EXPECT_FALSE(font.hasGlyph(privateUse));
    const int fallback = font.drawnGlyph(privateUse);
    // A font may stand in with glyph 0, its .notdef, or with a question mark. Either must have
    // ink, or a missing character would vanish from the text.
    EXPECT_TRUE(fallback == 0 || fallback == font.glyphIndex(U'?'));
    EXPECT_FALSE(font.isEmpty(fallback));
}

TEST(TextFont, RejectsWhatIsNotAFont) {
    std::string error;
    EXPECT_EQ(engine::Font::loadMemory({1, 2, 3}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::Font::loadMemory(std::vector<std::uint8_t>(64, 0)), nullptr);
    EXPECT_EQ(engine::Font::loadFile("/nonexistent/face.ttf", &error), nullptr);
    // error is reused, but the earlier failure had no path to mention, so this text can only come
    // from loadFile().
    EXPECT_NE(error.find("/nonexistent/face.ttf"), std::string::npos);
}

TEST(TextUtf8Decode, CodePointsAndReplacements) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    // Each byte that cannot be decoded becomes one U+FFFD and decoding resumes at the next byte:
    // C0 AF gives two, ED A0 80 three, and the b after FF survives. E2 82 AC gives 0x2000 + 0x80 +
    // 0x2C = 0x20AC. Two literals are split after a hex escape because it would take in the
    // following 5 or b as another digit.
    const Case cases[] = {
        {"", U""},
        {"ab", U"ab"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC"
         "5",
         U"\u20AC5"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},                     // truncated
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::utf8::decode(c.text), c.expected) << c.text;
}

TEST(TextFontconfig, AnotherPlatformHandsInItsOwnFiles) {
    SKIP_WITHOUT_SYSTEM_FONT();
    const auto files = FontconfigSource().locate();
    ASSERT_TRUE(files);
    // fontconfig only supplies the paths here; from this point the source works on the two files
    // alone.
    auto source = std::make_shared<engine::FontFilesSource>(*files);
    std::unique_ptr<engine::GlyphAtlas> atlas = engine::CreateGlyphAtlas(source);
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->hasBoldFace());
    // No fallback: a character the face lacks is its .notdef box.
    EXPECT_TRUE(atlas->glyph(0x1D49C, engine::FontFace::Regular, 30.0f).missing);
    // Created after the good atlas, so the count covers only the failing call, which returns null
    // and logs instead of throwing.
    engine::LogCapture log;
    EXPECT_FALSE(engine::CreateGlyphAtlas(
        std::make_shared<engine::FontFilesSource>(engine::FontFiles{"/nope.ttf", {}})));
    EXPECT_GE(log.errorCount(), 1);
}
