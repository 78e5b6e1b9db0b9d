/*
 * Runs a scroll view, a text field and a rect mask through a small UI scene, mostly by scripted
 * input, and checks what the components report. Shop and NameForm each build a fresh scene with an
 * event system. A test hands play() a script whose lines start with a frame number, then calls
 * frames() to let those frames run before it looks at the result. Calls made directly from code
 * are mostly checked at once, with no frame in between. Focus and the text entry request are
 * reached through static functions, so they are shared by every form in the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/input/TextEntry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRaycaster.h"
#include "support/UiTestSupport.h"

using namespace ui_test;
using engine::GameObject;

namespace {

// A 400 x 200 window in the middle of the screen over a 1000-wide strip whose left edge starts at the
// window's.
struct Shop {
    UiScene ui;
    // Both pointers refer to components owned by the scene in ui, so they are valid only as long
    // as ui is.
    engine::ScrollView* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    int clicks = 0;

    // Inertia is off by default so that the content rests exactly where the release left it and
    // the cases can compare exact positions. At 720 x 1280 the window covers x 160 to 560 and the
    // item x 160 to 460.
    explicit Shop(int w = 720, int h = 1280, bool inertia = false) : ui(w, h) {
        ui.scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();
        GameObject& view = ui.box("Scroll", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
        view.addComponent<engine::Image>();
        GameObject& strip = ui.box("Content", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {1000, 200}, {0, 0}}, &view);
        auto& item = ui.box("Item", {{0, 0}, {0, 1}, {0, 0.5f}, {300, 0}, {0, 0}}, &strip)
                         .addComponent<engine::Button>();
        // The listener captures this, so a Shop has to stay where it was constructed; a copy or
        // move would leave the count going to the old object.
        item.onClick.AddListener([this] { ++clicks; });
        scroll = &view.addComponent<engine::ScrollView>();
        scroll->setInertia(inertia);
        content = &rectOf(strip);
        scroll->setContent(*content);
    }
    // Runs from 0, with the left edges together, down to -600, with the right edges together: 400
    // of window minus 1000 of content.
    float x() const { return content->anchoredPosition().x; }
};

} // namespace

// Presses at x 200 or 400 land on the item's button, so those cases also show that a drag passing
// the threshold takes the click away from it.
TEST(UiScrollView, DraggingMovesTheContentWithinItsEdges) {
    // Normalized position is the distance scrolled over the range of 600, so -300 gives 0.5 and
    // -100 gives 1/6. "out and back" ends at -100 because the offset follows the whole way from
    // the press, 500 to 400; adding up clamped steps would give -600 + 1100, held at 0. In "twice
    // the pixels" 200 pixels are only 100 layout units.
    struct Case {
        const char* name;
        int w, h;
        const char* script;
        float x, normalized;
        int clicks;
    } cases[] = {
        {"left 300", 720, 1280,
         "1 touch-down 0 400 640\n2 touch-move 0 300 640\n3 touch-move 0 100 640\n4 touch-up 0\n", -300, 0.5f,
         0},
        {"past the right end", 720, 1280, "1 touch-down 0 550 640\n2 touch-move 0 -600 640\n3 touch-up 0\n",
         -600, 1, 0},
        {"past the left end", 720, 1280, "1 touch-down 0 200 640\n2 touch-move 0 500 640\n3 touch-up 0\n", 0,
         0, 0},
        {"out and back", 720, 1280,
         "1 touch-down 0 500 640\n2 touch-move 0 -700 640\n3 touch-move 0 400 640\n4 touch-up 0\n", -100,
         1.0f / 6, 0},
        {"below the threshold clicks", 720, 1280,
         "1 touch-down 0 200 640\n2 touch-move 0 205 640\n3 touch-up 0\n", 0, 0, 1},
        {"mouse drag", 720, 1280, "1 pointer-down 400 640\n2 pointer-move 250 640\n3 pointer-up\n", -150,
         0.25f, 0},
        {"twice the pixels", 1440, 2560, "1 touch-down 0 800 1280\n2 touch-move 0 600 1280\n3 touch-up 0\n",
         -100, 1.0f / 6, 0},
    };
    for (const auto& c : cases) {
        Shop shop(c.w, c.h);
        shop.ui.play(c.script);
        // The longest script ends at frame 4, so six frames cover each of them with some to spare.
        shop.ui.frames(6);
        EXPECT_NEAR(shop.x(), c.x, 1e-3f) << c.name;
        EXPECT_NEAR(shop.scroll->normalizedPosition(), c.normalized, 1e-4f) << c.name;
        EXPECT_EQ(shop.clicks, c.clicks) << c.name;
    }
}

TEST(UiScrollView, PositionsSetByCodeAreClampedAndNormalizedPositionMoves) {
    Shop shop;
    // Moves the transform directly, past the scroll view, which pulls the content back on the next
    // frame.
    shop.content->transform().setLocalPosition({1500, 0, 0}); // far right of its bounds
    shop.ui.frames(1);
    EXPECT_NEAR(shop.x(), 0, 1e-3f);
    // Takes effect without a frame: 0.5 of the 600 range is -300, and 7 is held to 1, which is
    // -600.
    shop.scroll->setNormalizedPosition(0.5f);
    EXPECT_NEAR(shop.x(), -300, 1e-3f);
    shop.scroll->setNormalizedPosition(7);
    EXPECT_NEAR(shop.x(), -600, 1e-3f);

    // Content narrower than the window sits at its left edge.
    shop.content->setSizeDelta({100, 200});
    // With 100 of content in a 400 window there is no range to divide by, so the normalized
    // position has to come out as 0.
    shop.ui.frames(1);
    EXPECT_NEAR(shop.x(), 0, 1e-3f);
    EXPECT_EQ(shop.scroll->normalizedPosition(), 0);
}

TEST(UiScrollView, InertiaGlidesOnAfterReleaseAndStopsAtTheEdge) {
    Shop shop(720, 1280, true);
    shop.ui.play("1 touch-down 0 500 640\n2 touch-move 0 450 640\n3 touch-move 0 400 640\n4 touch-up 0\n");
    // Four frames play the script through to the release, so x is read before the glide has had
    // time to carry on.
    shop.ui.frames(4);
    const float released = shop.x();
    shop.ui.frames(5);
    EXPECT_LT(shop.x(), released);
    // Long enough for the glide to end. The velocity must be exactly 0 by then, not merely small,
    // and the content may not have passed the right end at -600.
    shop.ui.frames(600);
    EXPECT_GE(shop.x(), -600 - 1e-3f);
    EXPECT_EQ(shop.scroll->velocity(), 0);
}

namespace {

// A name field in the middle of the screen, its label a rich text, and a button elsewhere.
struct NameForm {
    UiScene ui;
    engine::InputField* field = nullptr;
    engine::RichText* label = nullptr;
    // Each report is kept in order, so a test can check both how many came and what the last one
    // said.
    std::vector<std::string> changes, ends;

    NameForm() {
        ui.scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();
        GameObject& box = ui.box("NameField", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 80}, {0, 0}});
        box.addComponent<engine::Image>();
        label = &ui.box("Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &box)
                     .addComponent<engine::RichText>();
        field = &box.addComponent<engine::InputField>();
        field->setTextComponent(*label);
        // Both listeners capture this, so the form must not be copied or moved once built.
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        ui.box("Ok", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80}, {0, -300}})
            .addComponent<engine::Button>();
    }
};

// Frame 1-2: a tap on the field (focus). Later frames type.
std::string tapField() { return "1 touch-down 0 360 640\n2 touch-up 0\n"; }

} // namespace

// Each script is typed into a new form, and the field, its label and the last reports must all
// agree on the text.
TEST(UiInputField, TypingBackspaceLimitAndEnter) {
    struct Case {
        const char* name;
        // Counted in characters, with 0 for no limit. Input that goes over is cut, not refused:
        // eight letters against a limit of 5 leave "abcde", and four two-byte letters against 3
        // leave three whole ones.
        int limit;
        std::string script;
        std::string text;
        bool focused;
        int endEdits;
    } cases[] = {
        {"typed", 16, tapField() + "3 text Ali\n4 text ce\n", "Alice", true, 0},
        {"backspace", 16,
         tapField() + "3 text Bob\n4 key-down Backspace\n5 key-up Backspace\n6 key-down Backspace\n", "B",
         true, 0},
        {"backspace on empty", 16, tapField() + "3 key-down Backspace\n", "", true, 0},
        {"utf-8 backspace", 16, tapField() + "3 text Zo\xC3\xAB\n4 key-down Backspace\n", "Zo", true, 0},
        {"limit", 5, tapField() + "3 text abcdefgh\n", "abcde", true, 0},
        {"limit counts characters", 3, tapField() + "3 text \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n",
         "\xC3\xA9\xC3\xA9\xC3\xA9", true, 0},
        {"no limit", 0, tapField() + "3 text abcdefghijklmnopqrstuvwxyz\n", "abcdefghijklmnopqrstuvwxyz",
         true, 0},
        {"markup stays text", 16, tapField() + "3 text <b>Al</b>\n", "<b>Al</b>", true, 0},
        {"enter ends", 16, tapField() + "3 text Ann\n4 key-down Enter\n5 text more\n", "Ann", false, 1},
        {"tap elsewhere ends", 16,
         tapField() + "3 text Ann\n4 touch-down 0 360 340\n5 touch-up 0\n6 text x\n", "Ann", false, 1},
        {"not focused", 16, "3 text Ann\n", "", false, 0},
    };
    for (const auto& c : cases) {
        NameForm form;
        form.field->setCharacterLimit(c.limit);
        form.ui.play(c.script.c_str());
        // Eight frames reach past the longest script, which ends at frame 6.
        form.ui.frames(8);
        EXPECT_EQ(form.field->text(), c.text) << c.name;
        EXPECT_EQ(form.label->displayedText(), c.text) << c.name;
        EXPECT_EQ(form.field->isFocused(), c.focused) << c.name;
        EXPECT_EQ(static_cast<int>(form.ends.size()), c.endEdits) << c.name;
        if (c.endEdits) {
            EXPECT_EQ(form.ends.back(), c.text) << c.name;
        }
        // The unfocused case reports no change at all, and back() on an empty vector is undefined,
        // so cases with empty text are left out.
        if (!c.text.empty()) {
            EXPECT_EQ(form.changes.back(), c.text) << c.name;
        }
    }
}

TEST(UiInputField, TextSetByCodeIsCutToTheLimitAndReported) {
    NameForm form;
    EXPECT_EQ(form.field->characterLimit(), engine::InputField::kDefaultCharacterLimit);
    // 26 letters are cut to the default limit of 16, and the cut text is what gets reported.
    form.field->setText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(form.field->text(), "abcdefghijklmnop");
    form.field->setText("abcdefghijklmnop"); // unchanged: no second report
    EXPECT_EQ(form.changes.size(), 1u);
    // Lowering the limit cuts the text already held, and the label follows without a frame.
    form.field->setCharacterLimit(2);
    EXPECT_EQ(form.field->text(), "ab");
    EXPECT_EQ(form.label->displayedText(), "ab");
}

TEST(UiInputField, HidingTheFieldDropsTheFocusWithoutConfirming) {
    NameForm form;
    form.field->ActivateInputField();
    EXPECT_TRUE(form.field->isFocused());
    // The focus goes within this call, and no end of edit is reported, unlike with Enter or a tap
    // elsewhere.
    form.field->gameObject().setActive(false);
    EXPECT_FALSE(form.field->isFocused());
    EXPECT_TRUE(form.ends.empty());
    form.field->ActivateInputField(); // inactive: refused
    EXPECT_EQ(engine::InputField::focused(), nullptr);
}

TEST(UiInputField, TheFocusAsksForTypedTextAndThePlaceholderShowsOnlyWhenEmptyAndIdle) {
    NameForm form;
    GameObject& hint =
        form.ui.box("Placeholder", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &form.field->gameObject());
    form.field->setPlaceholder(&hint);
    EXPECT_TRUE(hint.activeSelf());
    // The request is static, so this also relies on earlier tests in the same process having left
    // none behind.
    EXPECT_FALSE(engine::TextEntry::requested());
    EXPECT_FALSE(form.field->caretVisible());

    form.ui.play((tapField() + "3 text Al\n").c_str());
    form.ui.frames(3);
    EXPECT_TRUE(engine::TextEntry::requested()) << "the keyboard comes with the focus";
    const engine::UIRect area = engine::TextEntry::area();
    EXPECT_EQ(area.center(), rectOf(form.field->gameObject()).screenRect().center());
    EXPECT_FALSE(hint.activeSelf()) << "hidden while typing";
    EXPECT_TRUE(form.field->caretVisible()) << "shown at once after a change";

    // The caret blinks in real time: hidden for the second half of each period.
    form.ui.frames(static_cast<int>(engine::InputField::kCaretBlinkSeconds * 60.0) + 2);
    EXPECT_FALSE(form.field->caretVisible());
    form.ui.frames(static_cast<int>(engine::InputField::kCaretBlinkSeconds * 60.0));
    EXPECT_TRUE(form.field->caretVisible());

    // Both steps are needed for the placeholder: emptying the text leaves the field focused, and
    // only losing the focus makes it idle.
    form.field->setText("");
    form.field->DeactivateInputField();
    EXPECT_FALSE(engine::TextEntry::requested());
    EXPECT_FALSE(form.field->caretVisible());
    EXPECT_TRUE(hint.activeSelf()) << "empty and idle again";

    // Hidden or destroyed while focused, the request goes too.
    form.field->ActivateInputField();
    EXPECT_TRUE(engine::TextEntry::requested());
    form.field->gameObject().setActive(false);
    EXPECT_FALSE(engine::TextEntry::requested());
    form.field->gameObject().setActive(true);
    // Focused again so that destroying the field has a request to withdraw. That is checked after
    // a frame, whereas hiding withdraws it at once.
    form.field->ActivateInputField();
    engine::Destroy(form.field->gameObject());
    form.ui.frames(1);
    EXPECT_FALSE(engine::TextEntry::requested());
}

TEST(UiInputField, ControlCharactersAreNeverTyped) {
    struct Case {
        const char* name;
        // U+0085 and U+009F are two bytes each in UTF-8 and must go as a whole; U+00A0, the first
        // character after that block, stays. The C1 literal is split because a hex escape would
        // otherwise take the following b or c as another digit.
        std::string typed, kept;
    } cases[] = {
        {"newline and tab", "A\nb\tc", "Abc"},
        {"escape and delete", "x\x1b\x7fy", "xy"},
        {"C1 controls",
         "a\xC2\x85"
         "b\xC2\x9F"
         "c",
         "abc"},
        {"letters beyond them stay", "\xC2\xA0\xC3\xA9", "\xC2\xA0\xC3\xA9"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::utf8::sanitizeTyped(c.typed), c.kept) << c.name;
}

TEST(UiRectMask, AMaskedSubtreeIsTappedOnlyInsideTheMask) {
    // The strip scrolled 200 to the left: its first item reaches out of the 400-wide window; only the part
    // inside the window takes taps.
    Shop shop;
    shop.scroll->gameObject().addComponent<engine::RectMask>();
    // The item now spans x -40 to 260 and the window starts at 160, so the two points tested are x
    // 170 and x 150, both on the item.
    shop.content->setAnchoredPosition({-200, 0});
    GameObject& window = shop.scroll->gameObject();
    const engine::UIRect view = rectOf(window).screenRect();
    GameObject& item = *shop.content->gameObject().findChild("Item");
    const engine::UIRect drawn = rectOf(item).screenRect();
    // Without this overlap the outside point could miss the item altogether, and the null hit
    // below would prove nothing about the mask.
    ASSERT_LT(drawn.min.x, view.min.x) << "the item reaches out of the window";
    const glm::vec2 inside{view.min.x + 10.0f, view.center().y};
    const glm::vec2 outside{view.min.x - 10.0f, view.center().y};
    EXPECT_EQ(engine::UIRaycaster::hit(inside), &item);
    EXPECT_EQ(engine::UIRaycaster::hit(outside), nullptr);
    // The same point hits the item once the mask is off, so it was the mask that kept the tap
    // away.
    window.getComponent<engine::RectMask>()->setEnabled(false);
    EXPECT_EQ(engine::UIRaycaster::hit(outside), &item);
}
