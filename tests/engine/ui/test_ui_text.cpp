/*
 * Checks the value handling beneath the UI without a scene or frames: the fill range of an image,
 * the parsing of markup into styled runs, and the UTF-8 helpers. Markup goes through
 * RichText::Parse, where anything that is not a complete known tag stays as text, while
 * SetPlainText skips tag reading altogether.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

using engine::RichText;
using engine::TextRun;

namespace {
// Parse is given no colour here, so text outside colour tags comes back in this white.
const glm::vec4 kBase{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
} // namespace

// NaN needs care of its own: its comparisons are all false, so an ordinary clamp would let it
// through. It must come out as 0.
TEST(UiImage, FillAmountIsClampedToZeroToOne) {
    struct Case {
        float in, out;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f},    {1.0f, 1.0f},
                 {1.7f, 1.0f},  {NAN, 0.0f},  {INFINITY, 1.0f}};
    for (const auto& c : cases) {
        engine::Image image;
        image.setFillAmount(c.in);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << c.in;
    }
}

// A closing colour tag returns to the enclosing colour, so the last r is red again, not white. An
// unclosed tag holds to the end, and a surplus closing tag becomes text. The alpha 80 is
// hexadecimal, 128 of 255.
TEST(UiRichText, TagsBecomeStyledRuns) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", kBase, false}}},
        {"a<b>b</b>c", {{"a", kBase, false}, {"b", kBase, true}, {"c", kBase, false}}},
        {"<color=#ff0000>red</color> x", {{"red", kRed, false}, {" x", kBase, false}}},
        {"<COLOR=#FF0000>red</COLOR>", {{"red", kRed, false}}},
        {"<color=#ff000080>half</color>", {{"half", {1, 0, 0, 128.0f / 255}, false}}},
        {"<color=#ff0000>r<color=#00ff00>g</color>r</color>",
         {{"r", kRed, false}, {"g", kGreen, false}, {"r", kRed, false}}},
        {"<b><color=#00ff00>both</color></b>", {{"both", kGreen, true}}},
        {"<b>bold to the end", {{"bold to the end", kBase, true}}},
        {"<b>x</b></b>", {{"x", kBase, true}, {"</b>", kBase, false}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.markup), c.runs) << c.markup;
}

TEST(UiRichText, UnknownAndBrokenTagsAreShownAsWritten) {
    const char* literal[] = {
        "<i>x</i>", "</b>x",     "</color>x", "<color=#12>x", "<color=red>x", "<color=#gg0000>x",
        "<b",       "a < b > c", "<>",        "<<>>",         "5 <3"};
    for (const char* markup : literal) {
        const auto runs = RichText::Parse(markup);
        // One run means the literal text is not split at the failed tag; it also guards the
        // runs[0] reads below.
        ASSERT_EQ(runs.size(), 1u) << markup;
        EXPECT_EQ(runs[0].text, markup);
        EXPECT_FALSE(runs[0].bold) << markup;
        EXPECT_EQ(runs[0].color, kBase) << markup;
    }
    // A broken tag in front of a good one leaves the good one working.
    EXPECT_EQ(RichText::Parse("<<b>x"), (std::vector<TextRun>{{"<", kBase, false}, {"x", kBase, true}}));
}

TEST(UiRichText, PlainTextIsNeverReadAsTags) {
    const char* typed[] = {"<b>hi</b>", "<color=#ff0000>x", "</noparse><b>y", "<noparse>", "a<", "<<<",
                           "Ali"};
    for (const char* t : typed) {
        RichText label;
        // Set to something other than white, so the run shows that plain text takes the label's
        // own colour.
        label.setColor(kGreen);
        label.SetPlainText(t);
        const auto runs = label.runs();
        ASSERT_EQ(runs.size(), 1u) << t;
        EXPECT_EQ(runs[0], (TextRun{t, kGreen, false}));
        EXPECT_EQ(label.displayedText(), t);
    }
    // Authored markup still works on the same label afterwards.
    RichText label("<b>Win</b>");
    EXPECT_TRUE(label.runs().at(0).bold);
}

TEST(UiUtf8, WholeCharactersOnly) {
    EXPECT_EQ(engine::utf8::length("h\xC3\xA9llo"), 5u);
    // Three characters here are 2 + 3 + 4 bytes, so nine bytes are kept and only the z goes.
    EXPECT_EQ(engine::utf8::truncate("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", 3),
              "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(engine::utf8::truncate("\xC3\xA9\xE2\x82\xAC", 1), "\xC3\xA9");
    struct Pop {
        std::string in, out;
    } pops[] = {{"", ""},       {"ab", "a"},           {"a\xC3\xA9", "a"}, {"a\xF0\x9F\x98\x80", "a"},
                {"a\x80", "a"}, {"a\xE2\x82", "a\xE2"}};
    // Copied on purpose, as popBack edits its argument. A malformed tail loses a single byte:
    // after E2 82 is cut short, only the 82 is removed.
    for (auto p : pops) {
        engine::utf8::popBack(p.in);
        EXPECT_EQ(p.in, p.out);
    }
    // Besides controls, bytes that form no character are dropped: FF never occurs in UTF-8, and
    // the final C3 lacks its second byte.
    EXPECT_EQ(engine::utf8::sanitizeTyped("a\nb\tc\x7F\xC3\xA9\xFF\xC3"), "abc\xC3\xA9");
}
