// The browser's input translator, fed what the page's html5 callbacks would hand it.
#include <gtest/gtest.h>

#include "engine/platform/web/WebInputTranslator.h"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::KeyFromWeb;
using T = InputEvent::Type;

// The browser counterpart of the SDL pointer test: events queue up inside the translator until
// take() collects them, instead of going into a vector passed by the caller.
TEST(WebEvents, TouchAndMouseBecomeDrawablePixelsFromTheBottomLeft) {
    engine::WebInputTranslator input;
    // A 100 x 200 CSS canvas at a pixel ratio of 2.
    input.setGeometry({100.0f, 200.0f}, {200, 400});
    // CSS (50, 50) doubles to (100, 100), and y flips to 400 - 100 = 300.
    input.touch(T::TouchDown, 7, 50, 50);
    input.mouse(T::PointerDown, 0, 10, 20);
    // The DOM numbers the middle button 1 and the right one 2, the reverse of the engine's ids.
    input.mouse(T::PointerUp, 2, 10, 20);
    input.mouse(T::PointerDown, 1, 0, 0);
    input.mouse(T::PointerDown, 3, 0, 0); // a side button: not the game's
    const auto events = input.take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, T::TouchDown);
    EXPECT_EQ(events[0].position, glm::vec2(100.0f, 300.0f));
    EXPECT_EQ(events[1].position, glm::vec2(20.0f, 360.0f));
    EXPECT_EQ(events[1].id, 0) << "left";
    EXPECT_EQ(events[2].id, 1) << "the DOM's right button is the engine's 1";
    EXPECT_EQ(events[3].id, 2) << "the DOM's middle button is the engine's 2";
    EXPECT_TRUE(input.take().empty()) << "each event is handed over once";
}

TEST(WebEvents, FingersGetSmallIdsThatAreReusedOnceLifted) {
    engine::WebInputTranslator input;
    input.setGeometry({100.0f, 100.0f}, {100, 100});
    input.touch(T::TouchDown, 1001, 1, 1);
    input.touch(T::TouchDown, 1002, 2, 2);
    input.touch(T::TouchMove, 1002, 3, 3);
    input.touch(T::TouchUp, 1001, 1, 1);
    input.touch(T::TouchDown, 1003, 4, 4);   // takes the freed 0
    input.touch(T::TouchMove, 555, 5, 5);    // went down before the game listened
    input.touch(T::TouchCancel, 1002, 3, 3); // a cancel frees its id too
    input.touch(T::TouchDown, 1004, 6, 6);
    const auto events = input.take();
    ASSERT_EQ(events.size(), 7u);
    // Eight calls give seven events: the move of finger 555 is dropped because no press gave it an
    // id. Finger 1003 reuses 0 after the lift, and 1004 reuses 1 after the cancel.
    const int ids[] = {0, 1, 1, 0, 0, 1, 1};
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].id, ids[i]) << "event " << i;
    EXPECT_EQ(events[5].type, T::TouchCancel);
}

TEST(WebEvents, KeysFollowTheLayoutAndEscapeOrTheBrowsersBackKeyIsBack) {
    struct Case {
        const char* key;
        const char* code;
        Key expected;
    };
    // The key value, which follows the layout, picks letters; the code tells apart what the value
    // cannot, such as the digit row from the numpad or left Shift from right. An é on the 2 key
    // stays Unknown, so the physical position is no fallback.
    const Case cases[] = {
        {"a", "KeyQ", Key::A}, // an AZERTY keyboard's A sits where QWERTY has Q
        {"Z", "KeyZ", Key::Z},
        {"7", "Digit7", Key::Num7},
        {"7", "Numpad7", Key::Unknown},
        {"Enter", "NumpadEnter", Key::Enter},
        {"Enter", "Enter", Key::Enter},
        {"Escape", "Escape", engine::kBackKey},
        {"GoBack", "", engine::kBackKey},
        {"BrowserBack", "BrowserBack", engine::kBackKey},
        {" ", "Space", Key::Space},
        {"Backspace", "Backspace", Key::Backspace},
        {"ArrowLeft", "ArrowLeft", Key::Left},
        {"Shift", "ShiftRight", Key::RightShift},
        {"Control", "ControlLeft", Key::LeftControl},
        {"F12", "F12", Key::F12},
        {"F13", "F13", Key::Unknown},
        {"é", "Digit2", Key::Unknown},
        {"Dead", "BracketLeft", Key::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromWeb(c.key, c.code), c.expected) << c.key << " / " << c.code;
}

TEST(WebEvents, TextOnlyWhileAFieldWantsItAndRepeatsAreNoNewPresses) {
    engine::WebInputTranslator input;
    // The last argument says whether a text field wants input, and the one before it whether Ctrl
    // is held. Without a field, the letter is only a key press and the result is false.
    EXPECT_FALSE(input.key(true, false, "a", "KeyA", false, false));
    EXPECT_TRUE(input.key(true, false, "é", "Digit2", false, true))
        << "typed: the page's text element must not type it again";
    // As a repeat, this gives text but no KeyDown, unlike a first press.
    input.key(true, true, "b", "KeyB", false, true);
    // Shift is a named key, so its name must not be typed into the field.
    input.key(true, false, "Shift", "ShiftLeft", false, true);
    input.key(true, false, "c", "KeyC", true, true); // with Ctrl: a shortcut, not text
    input.key(false, false, "a", "KeyA", false, true);
    const auto events = input.take();
    // In order: A down, the text é, the text b, left Shift down, C down, A up. The é has no engine
    // key, so it arrives as text alone.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].type, T::KeyDown);
    EXPECT_EQ(events[1].type, T::Text);
    EXPECT_EQ(events[1].text, "é");
    EXPECT_EQ(events[2].text, "b") << "a held key still types";
    EXPECT_EQ(events[3].key, Key::LeftShift) << "the repeat of b was no new press";
    EXPECT_EQ(events[4].type, T::KeyDown);
    EXPECT_EQ(events[4].key, Key::C);
    EXPECT_EQ(events[5].type, T::KeyUp);
    EXPECT_EQ(events[5].key, Key::A);
}

TEST(WebEvents, WhatAPhonesKeyboardTypedArrivesAsErasuresThenText) {
    engine::WebInputTranslator input;
    input.typed("", 0);
    EXPECT_TRUE(input.take().empty());
    // Two erasures become two Backspace presses, each with its release, making four key events.
    // The new text follows as one event, so the old characters are gone before it is inserted.
    input.typed("Zoë", 2);
    const auto events = input.take();
    ASSERT_EQ(events.size(), 5u);
    // Even positions are presses and odd ones releases, so each Backspace is complete before the
    // next begins.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].type, i % 2 == 0 ? T::KeyDown : T::KeyUp);
        EXPECT_EQ(events[i].key, Key::Backspace);
    }
    EXPECT_EQ(events[4].type, T::Text);
    EXPECT_EQ(events[4].text, "Zoë");
}

} // namespace
