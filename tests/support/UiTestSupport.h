// A loaded test scene with a 720x1280 canvas, helpers to place rectangles, and the screen size put back
// after.
#pragma once

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

struct ScreenSize {
    ScreenSize(int w, int h) { engine::Screen::set(w, h); }
    ~ScreenSize() { engine::Screen::set(720, 1280); }
};

struct Box {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, size{100.0f}, position{0.0f};
};

struct UiScene {
    ScreenSize screen;
    engine::Runtime runtime;
    engine::ScriptedInput script;
    engine::Scene& scene;
    engine::GameObject& canvasObject;
    engine::Canvas& canvas;

    explicit UiScene(int w = 720, int h = 1280)
        : screen(w, h), scene(runtime.scenes().createScene("UI")), canvasObject(scene.createObject("Canvas")),
          canvas(canvasObject.addComponent<engine::Canvas>(glm::vec2(720, 1280), 0.5f)) {
        canvasObject.addComponent<engine::RectTransform>();
        runtime.setInputSource(&script);
    }

    engine::GameObject& box(const std::string& name, const Box& b, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene.createObject(name, parent ? parent : &canvasObject);
        auto& rt = o.addComponent<engine::RectTransform>();
        rt.setAnchors(b.anchorMin, b.anchorMax);
        rt.setPivot(b.pivot);
        rt.setSizeDelta(b.size);
        rt.setAnchoredPosition(b.position);
        return o;
    }

    void play(const char* text) {
        auto r = script.load(text);
        ASSERT_TRUE(r.ok) << r.error;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    }
};

inline engine::RectTransform& rectOf(engine::GameObject& o) {
    return *o.getComponent<engine::RectTransform>();
}

// Where a player's finger lands on the object: the middle of its rectangle on screen.
inline glm::vec2 middleOf(const engine::GameObject& o) {
    return o.getComponent<engine::RectTransform>()->screenRect().center();
}

// A one-finger tap on the object as it is on screen now: down on the next frame, up on the one after.
inline void tapOn(engine::ScriptedInput& input, const engine::GameObject& o) {
    const glm::vec2 at = middleOf(o);
    const std::int64_t next = engine::Time::frameCount() + 1;
    input.push(next, {engine::InputEvent::Type::TouchDown, 0, at, engine::Key::Unknown, {}});
    input.push(next + 1, {engine::InputEvent::Type::TouchUp, 0, at, engine::Key::Unknown, {}});
}

} // namespace ui_test
