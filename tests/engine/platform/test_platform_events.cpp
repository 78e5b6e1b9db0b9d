/*
 * Feeds hand-built SDL events to SdlEventTranslator and compares the engine input they turn into.
 * translate appends input to the caller's vector and returns an effect, so requests such as quit
 * travel apart from the input. The translator remembers its geometry and which fingers and buttons
 * are down, so the order of calls within a test decides the ids and the cancels. One test carries
 * translated events on through ScriptedInput into a Runtime with HouseAds, to check who receives
 * the back key.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/HouseAds.h"
#include "engine/services/LocalAdProvider.h"

namespace {

using engine::InputEvent;
using engine::Key;
using T = InputEvent::Type;

// A 100x200 window on a 2x screen: drawable 200x400.
engine::SdlViewGeometry retinaView() { return {{100, 200}, {200, 400}}; }

// Coordinates are window units from the top left, as SDL reports them. Passing SDL_TOUCH_MOUSEID
// as which marks a mouse event that SDL synthesised from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// x and y are fractions of the window from 0 to 1, not pixels. The device matters because a finger
// is identified by device and finger id together; SDL_MOUSE_TOUCHID as the device marks a touch
// synthesised from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Sets only the key code. The scan code stays zero, which is SDL_SCANCODE_UNKNOWN, so a test that
// needs one must fill it in afterwards.
SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event text(const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed-size array, so the text is copied in, cut to fit and always
    // terminated.
    SDL_strlcpy(e.text.text, typed, sizeof(e.text.text));
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The position is in drawable pixels with y growing upwards from the bottom edge.
struct Expected {
    T type;
    int id;
    float x, y;
};

// An empty expected list means the event must produce no input at all.
struct PointerCase {
    const char* name;
    SDL_Event event;
    std::vector<Expected> expected;
};

} // namespace

TEST(PlatformEvents, PointerAndFingerEventsBecomeDrawablePixelsFromTheBottomLeft) {
    // Window points are doubled and y is flipped against the drawable height: (10, 20) becomes
    // (20, 40), then 400 - 40 = 360. SDL numbers the middle button 2 and the right one 3, while
    // the engine ids are right 1 and middle 2, so the right and middle rows guard that mapping.
    const std::vector<PointerCase> cases = {
        {"left down",
         mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         {{T::PointerDown, 0, 20, 360}}},
        {"right up",
         mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 50, 100),
         {{T::PointerUp, 1, 100, 200}}},
        {"middle down",
         mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0),
         {{T::PointerDown, 2, 0, 400}}},
        {"side button ignored", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5), {}},
        {"motion", mouseMotion(99, 199), {{T::PointerMove, 0, 198, 2}}},
        {"mouse made from a touch",
         mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID),
         {}},
        {"motion made from a touch", mouseMotion(10, 20, SDL_TOUCH_MOUSEID), {}},
        {"finger down", finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), {{T::TouchDown, 0, 100, 300}}},
        {"touch made from the mouse", finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f, SDL_MOUSE_TOUCHID), {}},
        {"motion of an unknown finger", finger(SDL_FINGERMOTION, 4242, 0.1f, 0.1f), {}},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new translator for each row keeps a finger or button left down by one case from
        // affecting the next.
        engine::SdlEventTranslator translator;
        translator.setGeometry(retinaView());
        std::vector<InputEvent> out;
        EXPECT_EQ(translator.translate(c.event, out), engine::SdlEventEffect::None);
        // This has to stop the test on a mismatch, because the loop indexes both lists by the same
        // i.
        ASSERT_EQ(out.size(), c.expected.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].type, c.expected[i].type);
            EXPECT_EQ(out[i].id, c.expected[i].id);
            EXPECT_FLOAT_EQ(out[i].position.x, c.expected[i].x);
            EXPECT_FLOAT_EQ(out[i].position.y, c.expected[i].y);
        }
    }
}

TEST(PlatformEvents, FingersGetSmallIdsThatAreReusedOnceLifted) {
    engine::SdlEventTranslator translator;
    translator.setGeometry(retinaView());
    std::vector<InputEvent> out;
    // Finger 900 takes id 0 and 901 takes id 1. Lifting 900 frees 0 while 901 keeps 1 throughout,
    // so an id stays stable for as long as its finger is down.
    translator.translate(finger(SDL_FINGERDOWN, 900, 0.0f, 0.0f), out);
    translator.translate(finger(SDL_FINGERDOWN, 901, 1.0f, 1.0f), out);
    translator.translate(finger(SDL_FINGERMOTION, 901, 0.5f, 0.5f), out);
    translator.translate(finger(SDL_FINGERUP, 900, 0.0f, 0.0f), out);
    // Same SDL finger id on another device is another finger; it takes the freed id 0.
    translator.translate(finger(SDL_FINGERDOWN, 901, 0.25f, 0.75f, 8), out);
    translator.translate(finger(SDL_FINGERUP, 900, 0.0f, 0.0f), out); // already lifted: nothing
    // Six calls give five events, since the second release of finger 900 adds nothing.
    ASSERT_EQ(out.size(), 5u);
    const std::vector<std::pair<T, int>> expected = {
        {T::TouchDown, 0}, {T::TouchDown, 1}, {T::TouchMove, 1}, {T::TouchUp, 0}, {T::TouchDown, 0}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].type, expected[i].first) << i;
        EXPECT_EQ(out[i].id, expected[i].second) << i;
    }
    EXPECT_FLOAT_EQ(out[0].position.y, 400.0f); // top edge of the window
    EXPECT_FLOAT_EQ(out[2].position.x, 100.0f);
    // The finger on device 8 is at (0.25, 0.75): x is 0.25 * 200 = 50, and y is (1 - 0.75) * 400 =
    // 100 from the bottom.
    EXPECT_FLOAT_EQ(out[4].position.x, 50.0f);
    EXPECT_FLOAT_EQ(out[4].position.y, 100.0f);
}

TEST(PlatformEvents, KeysRepeatsAndText) {
    engine::SdlEventTranslator translator;
    std::vector<InputEvent> out;
    // No geometry is set here, as keys and text carry no position to convert.
    translator.translate(key(SDL_KEYDOWN, SDLK_w), out);
    translator.translate(key(SDL_KEYDOWN, SDLK_w, true), out); // a repeat is no new press
    translator.translate(key(SDL_KEYUP, SDLK_w), out);
    translator.translate(key(SDL_KEYDOWN, SDLK_CAPSLOCK), out); // no engine key: nothing
    translator.translate(text("h\xc3\xa9"), out);
    translator.translate(key(SDL_KEYDOWN, SDLK_BACKSPACE), out);
    translator.translate(key(SDL_KEYUP, SDLK_BACKSPACE), out);
    struct Row {
        T type;
        Key key;
        std::string text;
    };
    // Pressing W yields a key but no text; text comes from SDL_TEXTINPUT alone, its UTF-8 bytes
    // unchanged. Rows follow the order of the calls, so the typed text precedes the Backspace that
    // follows it.
    const std::vector<Row> expected = {
        {T::KeyDown, Key::W, ""},
        {T::KeyUp, Key::W, ""},
        {T::Text, Key::Unknown, "h\xc3\xa9"},
        {T::KeyDown, Key::Backspace, ""},
        {T::KeyUp, Key::Backspace, ""},
    };
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].type, expected[i].type) << i;
        EXPECT_EQ(out[i].key, expected[i].key) << i;
        EXPECT_EQ(out[i].text, expected[i].text) << i;
    }
}

TEST(PlatformEvents, EscapeAndThePhonesBackButtonAreOneBackKey) {
    struct Case {
        const char* name;
        SDL_Keycode sym;
        SDL_Scancode scancode;
    };
    // The last row has no usable key code, so a lookup by key code alone would lose that press.
    const Case cases[] = {
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
        {"the back button", SDLK_AC_BACK, SDL_SCANCODE_AC_BACK},
        {"the back button by its scan code only", SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK},
    };
    for (const Case& c : cases) {
        engine::SdlEventTranslator translator;
        std::vector<InputEvent> out;
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e = key(type, c.sym);
            // Filled in after key() because the helper leaves the scan code unknown.
            e.key.keysym.scancode = c.scancode;
            translator.translate(e, out);
        }
        ASSERT_EQ(out.size(), 2u) << c.name;
        EXPECT_EQ(out[0].type, T::KeyDown) << c.name;
        EXPECT_EQ(out[0].key, engine::kBackKey) << c.name;
        EXPECT_EQ(out[1].type, T::KeyUp) << c.name;
        EXPECT_EQ(out[1].key, engine::kBackKey) << c.name;
    }
}

TEST(PlatformEvents, ThePhonesBackButtonClosesAFullScreenAdAndGoesNoFurther) {
    engine::Runtime runtime;
    engine::ScriptedInput frames;
    runtime.setInputSource(&frames);
    engine::LocalAdProvider ads(engine::LocalAdSettings{0.0, 5.0});
    engine::HouseAds houseAds(ads, runtime.inputCapture());
    engine::SdlEventTranslator translator;
    // Schedules the press for the given frame and the release for the one after, so each call
    // covers two frames. The assert inside leaves only this lambda, not the whole test.
    auto pressBack = [&](std::int64_t frame) {
        std::vector<InputEvent> out;
        SDL_Event down = key(SDL_KEYDOWN, SDLK_AC_BACK), up = key(SDL_KEYUP, SDLK_AC_BACK);
        translator.translate(down, out);
        translator.translate(up, out);
        ASSERT_EQ(out.size(), 2u);
        frames.push(frame, out[0]);
        frames.push(frame + 1, out[1]);
    };

    // The ad has to be up before the press is delivered, otherwise the key would go to the game.
    ads.ShowInterstitial();
    ASSERT_TRUE(ads.isInterstitialShowing());
    pressBack(1);
    // Frame 1 delivers the press, which closes the ad and must not show up in Input as well.
    runtime.frame(1.0 / 60);
    EXPECT_FALSE(ads.isInterstitialShowing());
    EXPECT_FALSE(engine::Input::keyDown(engine::kBackKey)) << "taken by the ad";
    runtime.frame(1.0 / 60);
    // Frame 2 delivers the release. The ad is already gone by then, yet the game must not see a
    // release for a press it never got.
    EXPECT_FALSE(engine::Input::keyUp(engine::kBackKey));

    // Two frames have run, so the next press is scheduled for the third.
    pressBack(3);
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(engine::Input::keyDown(engine::kBackKey)) << "with no ad up it is the game's";
}

TEST(PlatformEvents, QuitCloseAndResizeAreEffectsNotInput) {
    engine::SdlEventTranslator translator;
    std::vector<InputEvent> out;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.translate(quit, out), engine::SdlEventEffect::Quit);
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_CLOSE), out), engine::SdlEventEffect::Quit);
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), out),
              engine::SdlEventEffect::Resized);
    // With nothing held, a focus loss has nothing to cancel and so adds no input.
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), out),
              engine::SdlEventEffect::None);
    EXPECT_TRUE(out.empty());
}

TEST(PlatformEvents, AFocusLossCancelsTheFingersAndButtonsThatAreDown) {
    engine::SdlEventTranslator translator;
    translator.setGeometry({{100, 200}, {100, 200}});
    std::vector<InputEvent> out;
    // Leaves one finger and one button held: finger 901 with id 1 and the right button, also id 1.
    // Finger 900 and the left button are pressed and released, so a cancel for either would be
    // wrong.
    translator.translate(finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f), out);
    translator.translate(finger(SDL_FINGERDOWN, 901, 0.2f, 0.2f), out);
    translator.translate(finger(SDL_FINGERUP, 900, 0.5f, 0.5f), out);
    translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), out);
    translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), out);
    translator.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10), out);
    // Drops the events of the set-up so that the counts below cover the focus loss alone.
    out.clear();
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), out),
              engine::SdlEventEffect::None);
    // Touches are cancelled before buttons, and the indices below depend on that order.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, InputEvent::Type::TouchCancel);
    EXPECT_EQ(out[0].id, 1) << "the finger still down";
    EXPECT_EQ(out[1].type, InputEvent::Type::PointerCancel);
    EXPECT_EQ(out[1].id, 1) << "the right button";
    // Once cancelled, their late releases are not the game's, and a second loss has nothing to cancel.
    out.clear();
    translator.translate(finger(SDL_FINGERUP, 901, 0.2f, 0.2f), out);
    translator.translate(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), out);
    EXPECT_TRUE(out.empty());
}
