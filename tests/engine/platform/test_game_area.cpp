/*
 * Checks the arithmetic that places a fixed-aspect game inside a window. FitGameArea turns a
 * drawable size and an aspect into an origin and size in pixels, and that area goes into
 * SdlEventTranslator's geometry so that pointer and finger positions come out relative to the
 * game. WindowSizeForScreen chooses the window's own size from the screen's density and usable
 * area.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/GameArea.h"
#include "engine/platform/SdlEventTranslator.h"

namespace {
// Width over height, so 450 x 800 has exactly this shape.
constexpr float kPortrait = 9.0f / 16.0f;
}

TEST(GameArea, ThePortraitShapeIsKeptWithBarsBesideOrAboveAndBelow) {
    struct Case {
        const char* name;
        glm::ivec2 drawable;
        float aspect;
        engine::GameArea expected;
    };
    // Landscape keeps the full height and derives the width: 900 * 9 / 16 = 506.25 gives 506,
    // starting at (1600 - 506) / 2 = 547. The square case pins the rounding: 562.5 becomes 563,
    // and the leftover 437 halves to 218.
    const Case cases[] = {
        {"the game's own shape", {450, 800}, kPortrait, {{0, 0}, {450, 800}}},
        {"a pixel off is no bar", {451, 800}, kPortrait, {{0, 0}, {451, 800}}},
        {"landscape: bars at the sides", {1600, 900}, kPortrait, {{547, 0}, {506, 900}}},
        {"a high-DPI landscape drawable", {2560, 1440}, kPortrait, {{875, 0}, {810, 1440}}},
        {"narrow: bars above and below", {450, 1000}, kPortrait, {{0, 100}, {450, 800}}},
        {"square", {1000, 1000}, kPortrait, {{218, 0}, {563, 1000}}},
        {"no shape asked for fills the window", {1600, 900}, 0.0f, {{0, 0}, {1600, 900}}},
        {"a degenerate drawable", {0, 0}, kPortrait, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::GameArea area = engine::FitGameArea(c.drawable, c.aspect);
        EXPECT_EQ(area.origin, c.expected.origin);
        EXPECT_EQ(area.size, c.expected.size);
        // Never cropped: the area lies inside the drawable.
        EXPECT_LE(area.origin.x + area.size.x, std::max(c.drawable.x, 1));
        // An empty drawable still yields a 1 x 1 area, so the bound is raised to 1.
        EXPECT_LE(area.origin.y + area.size.y, std::max(c.drawable.y, 1));
    }
}

TEST(GameArea, PointerAndFingersArriveInTheGameAreasPixels) {
    // A 800x450 landscape window on a 2x screen: drawable 1600x900, the game 506x900 from x = 547.
    engine::SdlEventTranslator translator;
    translator.setGeometry({{800, 450}, {1600, 900}, engine::FitGameArea({1600, 900}, kPortrait)});
    // The window's middle is the game's middle.
    EXPECT_FLOAT_EQ(translator.fromWindow(400, 225).x, 800.0f - 547.0f);
    // Window y 225 is drawable y 450 from the top, and 900 - 450 counts it from the bottom.
    EXPECT_FLOAT_EQ(translator.fromWindow(400, 225).y, 450.0f);
    // The game's left edge, and a point in the left bar (left of the game: negative).
    EXPECT_NEAR(translator.fromWindow(273.5f, 0).x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(translator.fromWindow(273.5f, 0).y, 900.0f);
    EXPECT_LT(translator.fromWindow(10, 10).x, 0.0f);
    EXPECT_FLOAT_EQ(translator.fromNormalised(0.5f, 1.0f).x, 253.0f);
    EXPECT_FLOAT_EQ(translator.fromNormalised(0.5f, 1.0f).y, 0.0f);

    // Bars above and below shift y the same way.
    translator.setGeometry({{450, 1000}, {450, 1000}, engine::FitGameArea({450, 1000}, kPortrait)});
    // Window y 100 is the game's top edge, hence its full height of 800; the bar is not counted.
    EXPECT_FLOAT_EQ(translator.fromWindow(0, 100).y, 800.0f);
    EXPECT_FLOAT_EQ(translator.fromWindow(0, 900).y, 0.0f);
}

TEST(GameArea, TheWindowIsSizedForTheScreensDensityAndFitsOnIt) {
    struct Case {
        const char* name;
        float dpi;
        bool systemScales;
        glm::ivec2 usable;
        glm::ivec2 expected;
    };
    // Scale is relative to 96 dpi: 163 / 96 is about 1.70, and the expected size uses 1.75, with
    // 787.5 rounded to 788. A window too tall for the screen gets nine tenths of the usable
    // height: 728 * 0.9 = 655.2 gives 655.
    const Case cases[] = {
        {"an ordinary screen", 96, false, {1920, 1040}, {450, 800}},
        {"unknown density", 0, false, {1920, 1040}, {450, 800}},
        {"a 2x screen the window system does not scale", 192, false, {3840, 2100}, {900, 1600}},
        {"a 1.75x screen", 163, false, {3840, 2100}, {788, 1400}},
        {"a 2x screen the window system scales itself", 192, true, {1920, 1050}, {450, 800}},
        {"a short screen shrinks the window in its shape", 96, false, {1366, 728}, {369, 655}},
        {"a dense small screen: scaled, then fitted", 192, false, {1920, 1000}, {506, 900}},
        {"no usable area known", 192, false, {0, 0}, {900, 1600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::WindowSizeForScreen({450, 800}, c.dpi, c.systemScales, c.usable), c.expected);
    }
}
