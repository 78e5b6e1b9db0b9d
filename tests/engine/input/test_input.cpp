/*
 * Feeds scripted or simulated events through a Runtime and checks what engine::Input reports after
 * each frame. Touches, the pointer, keys and axes are static state that frame() refreshes, so a
 * query describes the frame that has just run. A press and its lift in the same frame are spread
 * over two frames, which is why some tables run one row past the script. Script parsing errors are
 * checked apart, without a runtime.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualTouch.h"
#include "engine/runtime/Runtime.h"

using engine::Input;
using engine::TouchPhase;

namespace {
// Bundles a runtime with the script that drives it. The runtime is given the script's address, so
// a Played object must stay where it was built.
struct Played {
    engine::Runtime runtime;
    engine::ScriptedInput script;
    explicit Played(const char* text) {
        auto r = script.load(text);
        // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(r.ok) << r.error;
        runtime.setInputSource(&script);
    }
    // The first call plays script frame 1, so row n of a table belongs to the n-th call.
    void frame() { runtime.frame(1.0 / 60); }
};
} // namespace

TEST(Input, TouchPhasesFollowTheScript) {
    Played p(R"(
        1 touch-down 0 100 200
        2 touch-move 0 110 190
        4 touch-up 0
        5 touch-down 0 50 50   # began and ended in one frame: seen begin, then end
        5 touch-up 0
    )");
    struct Expect {
        int touches;
        TouchPhase phase;
        glm::vec2 position, delta;
    };
    // Frame 3 has no event, so the touch turns Stationary with a zero delta. Frame 5 holds both
    // down and up: Began is seen there, Ended in frame 6, and frame 7 has no touch, so the rest of
    // its row is not read.
    const Expect frames[] = {
        {1, TouchPhase::Began, {100, 200}, {0, 0}},      {1, TouchPhase::Moved, {110, 190}, {10, -10}},
        {1, TouchPhase::Stationary, {110, 190}, {0, 0}}, {1, TouchPhase::Ended, {110, 190}, {0, 0}},
        {1, TouchPhase::Began, {50, 50}, {0, 0}},        {1, TouchPhase::Ended, {50, 50}, {0, 0}},
        {0, TouchPhase::Began, {0, 0}, {0, 0}},
    };
    int n = 1;
    for (const auto& e : frames) {
        p.frame();
        // Fatal, because getTouch(0) below needs the touch to exist.
        ASSERT_EQ(Input::touchCount(), e.touches) << "frame " << n;
        if (e.touches) {
            EXPECT_EQ(Input::getTouch(0).phase, e.phase) << "frame " << n;
            EXPECT_EQ(Input::getTouch(0).position, e.position) << "frame " << n;
            EXPECT_EQ(Input::getTouch(0).deltaPosition, e.delta) << "frame " << n;
        }
        ++n;
    }
}

TEST(Input, PointerKeysAxesAndMouseAsTouch) {
    Played p(R"(
        1 pointer-down 10 20
        1 key-down Left
        2 pointer-move 30 20
        2 key-down D
        3 pointer-up
        3 key-up Left
    )");
    // Makes the mouse press appear as a touch with finger id 0 as well, which the touch checks
    // below depend on.
    Input::setMouseActsAsTouch(true);
    p.frame();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_TRUE(Input::keyDown(engine::Key::Left));
    // The axis sums the held keys: Left gives -1, adding D gives 0, and lifting Left leaves +1 in
    // frame 3.
    EXPECT_EQ(Input::axis("Horizontal"), -1.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    p.frame();
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_EQ(Input::axis("Horizontal"), 0.0f) << "left and right cancel";
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(30, 20));
    p.frame();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(Input::axis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::axis("Vertical"), 0.0f);
    // An unknown axis name reads as zero instead of failing.
    EXPECT_EQ(Input::axis("Nonsense"), 0.0f);
}

TEST(Input, ScriptErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"1 toch-down 0 1 1", "line 1: unknown command 'toch-down'"},
        {"\n0 key-down A", "line 2: expected a frame number"},
        {"3 touch-move 0 1", "line 1: touch-move needs <finger> <x> <y>"},
        {"3 key-down Hyper", "line 1: unknown key 'Hyper'"},
        {"3 pointer-down 1 1 7", "line 1: button must be 0, 1 or 2"},
        {"3 pointer-up 0 extra", "line 1: unexpected text after the arguments of pointer-up"},
        {"3 touch-up 0 5 5 5", "line 1: unexpected text"},
    };
    for (const auto& c : cases) {
        engine::ScriptedInput s;
        auto r = s.load(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        // Looks for the message anywhere in the error, so a case may give just its beginning.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        EXPECT_TRUE(s.empty()) << "nothing of a bad script is kept";
    }
}

TEST(Input, TheFirstFingerIsAlsoThePointerAndASecondFingerIsNot) {
    Played p(R"(
        1 touch-down 3 100 200
        2 touch-down 4 300 300
        2 touch-move 3 120 200
        3 touch-up 3
        4 touch-move 4 310 300
        5 touch-up 4
        6 touch-down 4 50 60
        6 touch-up 4
    )");
    struct Expect {
        bool down, held, up;
        glm::vec2 position;
    };
    // Finger 3 lands first and becomes the pointer. When it lifts in frame 3, finger 4 is still
    // down but does not take over: frames 4 and 5 keep (120, 200) and report nothing. The press
    // and lift of frame 6 are split over frames 6 and 7.
    const Expect frames[] = {
        {true, true, false, {100, 200}},   {false, true, false, {120, 200}},
        {false, false, true, {120, 200}},  {false, false, false, {120, 200}},
        {false, false, false, {120, 200}}, {true, true, false, {50, 60}},
        {false, false, true, {50, 60}},
    };
    int n = 1;
    for (const auto& e : frames) {
        p.frame();
        EXPECT_EQ(Input::pointerDown(), e.down) << "frame " << n;
        EXPECT_EQ(Input::pointerHeld(), e.held) << "frame " << n;
        EXPECT_EQ(Input::pointerUp(), e.up) << "frame " << n;
        EXPECT_EQ(Input::pointerPosition(), e.position) << "frame " << n;
        ++n;
    }
}

TEST(Input, AVirtualFingerAndKeyTapArriveLikeATouchScreensEvents) {
    engine::Runtime runtime;
    engine::VirtualTouch finger;
    runtime.setInputSource(&finger);
    // Calls on the finger are queued and take effect with the next runtime frame, so nothing can
    // be read from Input yet.
    finger.press({10, 20});
    finger.tapKey(engine::Key::P);
    runtime.frame(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::keyDown(engine::Key::P));
    finger.moveTo({15, 20});
    runtime.frame(1.0 / 60);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(5, 0));
    EXPECT_FALSE(Input::key(engine::Key::P)) << "a tap lasts one frame";
    // The tap's release follows one frame after its press, without a call from the test.
    EXPECT_TRUE(Input::keyUp(engine::Key::P));
    finger.release();
    finger.moveTo({90, 90}); // the finger is up: nothing
    finger.type("Dr Bot");
    runtime.frame(1.0 / 60);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(finger.down());
    EXPECT_EQ(Input::textTyped(), "Dr Bot") << "typed text arrives with the frame";
    runtime.frame(1.0 / 60);
    // Typed text belongs to one frame; it must be gone in the next, or a field would receive it
    // twice.
    EXPECT_EQ(Input::textTyped(), "");
}
