// Input capture layers: who gets each event of a frame, the layers or the scene, and what the scene's
// presses become when a layer covers the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "support/UiTestSupport.h"

using engine::InputEvent;
using engine::Key;
using T = InputEvent::Type;

namespace {

// Covers the screen when told to; otherwise takes presses inside its area (a strip along the bottom).
struct ProbeLayer : engine::InputCaptureLayer {
    // Tests flip this between frames to raise and lower the cover.
    bool covers = false;
    // Left empty, the layer takes no press by position and gets input just when it covers the
    // screen.
    std::optional<engine::UIRect> area;
    // Keeps what the layer received, in order and across frames, for comparison through
    // describe().
    std::vector<InputEvent> got;

    bool coversScreen() const override { return covers; }
    bool takesPressAt(glm::vec2 p) const override { return area && area->contains(p); }
    void onInput(const InputEvent& e) override { got.push_back(e); }
};

// The defaults suit events whose finger or position does not matter to the test, such as a lift.
InputEvent ev(T type, int id = 0, glm::vec2 position = {0, 0}) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    return e;
}
InputEvent key(T type, Key k) {
    InputEvent e;
    e.type = type;
    e.key = k;
    return e;
}
InputEvent text(const char* typed) {
    InputEvent e;
    e.type = T::Text;
    e.text = typed;
    return e;
}

// "TouchDown 0", "KeyUp Escape", ...: enough to compare routes in one line.
std::string describe(const std::vector<InputEvent>& events) {
    // Indexed by the numeric value of InputEvent::Type, so the order here must match the enum; a
    // type added in the middle would shift the names or read past the end.
    static const char* names[] = {"TouchDown",   "TouchMove",   "TouchUp",   "TouchCancel",
                                  "PointerDown", "PointerMove", "PointerUp", "PointerCancel",
                                  "KeyDown",     "KeyUp",       "Text"};
    std::string out;
    for (const InputEvent& e : events) {
        if (!out.empty()) out += ", ";
        out += names[static_cast<int>(e.type)];
        // The typed characters are left out, so routes show that text arrived but not which.
        if (e.type == T::Text) continue;
        out += ' ';
        out += e.type == T::KeyDown || e.type == T::KeyUp ? engine::keyName(e.key) : std::to_string(e.id);
    }
    return out;
}

// The strip spans y 0 to 100: kInStrip at y 50 lies in it and kAbove at y 640 does not.
const engine::UIRect kStrip{{0, 0}, {720, 100}};
const glm::vec2 kInStrip{360, 50};
const glm::vec2 kAbove{360, 640};

// The input of one filter() call, with the cover state that holds during it.
struct Frame {
    bool covers;
    std::vector<InputEvent> events;
};

} // namespace

TEST(InputCapture, EachPressGoesToWhoeverTookItsDown) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        const char* scene;
        const char* layer;
    };
    // In the cancelling case the cover rises in the second frame, and the scene gets TouchCancel
    // 2, PointerCancel 0 and KeyUp Space at once. A key has no cancel type, so a release stands in
    // for it. The real move and lifts then go to the layer, which sees ends without having seen
    // their beginnings.
    const Case cases[] = {
        {"nothing covers, nothing pressed on the strip: all for the scene",
         {{false,
           {ev(T::TouchDown, 0, kAbove), ev(T::TouchMove, 0, kInStrip), ev(T::TouchUp, 0, kInStrip),
            key(T::KeyDown, Key::Escape), text("a")}}},
         "TouchDown 0, TouchMove 0, TouchUp 0, KeyDown Escape, Text",
         ""},
        {"a cover takes presses, moves, hover, keys and text",
         {{true,
           {ev(T::PointerDown, 0, kAbove), ev(T::PointerMove, 0, kAbove), ev(T::PointerUp, 0),
            ev(T::TouchDown, 1, kAbove), ev(T::TouchUp, 1, kAbove), key(T::KeyDown, Key::Escape),
            key(T::KeyUp, Key::Escape), text("a")}}},
         "",
         "PointerDown 0, PointerMove 0, PointerUp 0, TouchDown 1, TouchUp 1, KeyDown Escape, KeyUp Escape, "
         "Text"},
        {"a press on the strip is the layer's, also where it moves and lifts",
         {{false, {ev(T::TouchDown, 0, kInStrip), ev(T::TouchMove, 0, kAbove)}},
          {false, {ev(T::TouchUp, 0, kAbove), ev(T::TouchDown, 0, kAbove)}}},
         "TouchDown 0",
         "TouchDown 0, TouchMove 0, TouchUp 0"},
        {"a press above the strip that slides onto it stays the scene's",
         {{false, {ev(T::PointerDown, 0, kAbove), ev(T::PointerMove, 0, kInStrip), ev(T::PointerUp, 0)}}},
         "PointerDown 0, PointerMove 0, PointerUp 0",
         ""},
        {"keys never go to a layer that only holds a strip",
         {{false, {key(T::KeyDown, Key::Escape), key(T::KeyUp, Key::Escape)}}},
         "KeyDown Escape, KeyUp Escape",
         ""},
        {"a cover cancels the scene's touch, pointer and key, and takes their rest",
         {{false, {ev(T::TouchDown, 2, kAbove), ev(T::PointerDown, 0, kAbove), key(T::KeyDown, Key::Space)}},
          {true, {ev(T::TouchMove, 2, kAbove)}},
          {true, {ev(T::TouchUp, 2, kAbove), ev(T::PointerUp, 0), key(T::KeyUp, Key::Space)}}},
         "TouchDown 2, PointerDown 0, KeyDown Space, TouchCancel 2, PointerCancel 0, KeyUp Space",
         "TouchMove 2, TouchUp 2, PointerUp 0, KeyUp Space"},
        {"a press taken by the cover keeps going to it after the cover goes",
         {{true, {ev(T::TouchDown, 0, kAbove)}},
          {false, {ev(T::TouchMove, 0, kAbove), ev(T::TouchUp, 0)}},
          {false, {ev(T::TouchDown, 0, kAbove)}}},
         "TouchDown 0",
         "TouchDown 0, TouchMove 0, TouchUp 0"},
    };
    for (const Case& c : cases) {
        // New for each case, since the capture remembers who owns each press from one frame to the
        // next.
        engine::InputCapture capture;
        ProbeLayer layer;
        layer.area = kStrip;
        capture.add(&layer);
        std::vector<InputEvent> scene;
        for (const Frame& f : c.frames) {
            layer.covers = f.covers;
            // The return value is the scene's share; the layer gets its own through onInput during
            // the same call.
            for (const InputEvent& e : capture.filter(f.events)) scene.push_back(e);
        }
        EXPECT_EQ(describe(scene), c.scene) << c.name;
        EXPECT_EQ(describe(layer.got), c.layer) << c.name;
    }
}

TEST(InputCapture, TheTopLayerWinsAndARemovedLayersPressesReachNobody) {
    engine::InputCapture capture;
    ProbeLayer lower, upper;
    // Equal areas, so stacking order alone decides who takes the press.
    lower.area = upper.area = kStrip;
    capture.add(&lower);
    capture.add(&upper);
    EXPECT_TRUE(capture.filter({ev(T::TouchDown, 0, kInStrip)}).empty());
    EXPECT_EQ(describe(upper.got), "TouchDown 0");
    EXPECT_TRUE(lower.got.empty());

    // Added again, the lower one comes to the top.
    capture.add(&lower);
    // Uses a new finger, because finger 0 is still down and belongs to the upper layer.
    EXPECT_TRUE(capture.filter({ev(T::TouchDown, 1, kInStrip)}).empty());
    EXPECT_EQ(describe(lower.got), "TouchDown 1");

    // Removed while it still owns finger 0, so the lift that follows has an owner that is no
    // longer registered.
    capture.remove(&upper);
    const std::vector<InputEvent> scene = capture.filter({ev(T::TouchUp, 0, kInStrip)});
    // The scene never saw finger 0 go down; engine::Input ignores the lift, and the layer is gone.
    EXPECT_EQ(describe(scene), "TouchUp 0");
    EXPECT_EQ(describe(upper.got), "TouchDown 0");
}

TEST(InputCapture, AButtonHeldWhenACoverComesUpIsNeverClicked) {
    struct Case {
        const char* name;
        const char* press;
        const char* release;
    };
    // Both kinds of press are checked with pointerHeld(), as the first finger also acts as the
    // pointer. The release is scripted for frame 4, after the cover has come up.
    const Case cases[] = {
        {"finger", "1 touch-down 0 360 640\n", "4 touch-up 0 360 640\n"},
        {"mouse", "1 pointer-down 360 640\n", "4 pointer-up\n"},
    };
    for (const Case& c : cases) {
        ui_test::UiScene ui;
        ui.scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();
        int clicks = 0;
        ui.box("Play", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}})
            .addComponent<engine::Button>()
            .onClick.AddListener([&] { ++clicks; });
        // Has no area and does not cover yet, so the press first reaches the button as usual.
        ProbeLayer cover;
        ui.runtime.inputCapture().add(&cover);
        ui.play(c.press);
        ui.play(c.release);
        ui.frames(2);
        EXPECT_TRUE(engine::Input::pointerHeld()) << c.name;
        cover.covers = true;
        // One frame with the cover up is enough to cancel the press, although the scripted release
        // has not come.
        ui.frames(1);
        EXPECT_FALSE(engine::Input::pointerHeld()) << c.name << ": the press is taken away";
        EXPECT_TRUE(engine::Input::pointerUp()) << c.name;
        // Lets the real release arrive under the cover, where it must not complete the click.
        ui.frames(3);
        EXPECT_EQ(clicks, 0) << c.name;
        EXPECT_EQ(engine::Input::touchCount(), 0) << c.name;
        // The capture holds a plain pointer, and cover is destroyed before ui at the end of the
        // loop body, so it has to be taken out first.
        ui.runtime.inputCapture().remove(&cover);
    }
}

TEST(InputCapture, ACancelledMouseButtonReadsAsReleasedAndCancelled) {
    engine::Runtime runtime;
    engine::Input::setMouseActsAsTouch(true);
    // Feeds events straight to the input state, without a capture layer, to test the cancel on its
    // own.
    runtime.input().beginFrame({ev(T::PointerDown, 0, kAbove)});
    runtime.input().beginFrame({ev(T::PointerCancel, 0)});
    EXPECT_TRUE(engine::Input::pointerUp());
    // A cancel also reads as pointerUp(), so this flag is what tells it from a real release.
    EXPECT_TRUE(engine::Input::pointerCanceled());
    EXPECT_FALSE(engine::Input::pointerHeld());
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::getTouch(0).phase, engine::TouchPhase::Canceled) << "the mouse's touch too";
    // A second press and an ordinary release show that the cancelled state does not stick.
    runtime.input().beginFrame({ev(T::PointerDown, 0, kAbove)});
    runtime.input().beginFrame({ev(T::PointerUp, 0)});
    EXPECT_FALSE(engine::Input::pointerCanceled()) << "a plain release";
    // The setting is static and outlives this runtime, so it is switched back for the tests that
    // follow.
    engine::Input::setMouseActsAsTouch(false);
}
