// Presses on screen objects and keys through the runtime's input, as a player's finger and keyboard would:
// a touch at the centre of an object's drawn rectangle, released on the next frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace screen_input {

inline engine::InputEvent event(engine::InputEvent::Type type, glm::vec2 at,
                                engine::Key key = engine::Key::Unknown) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    e.key = key;
    return e;
}

inline glm::vec2 centreOf(const engine::GameObject& object) {
    const auto* rect = object.getComponent<engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << object.name() << " has no rectangle";
    return rect ? rect->screenRect().center() : glm::vec2(0.0f);
}

// A touch at `at` on the next frame, lifted on the one after.
inline void tapAt(engine::ScriptedInput& input, glm::vec2 at) {
    const std::int64_t next = engine::Time::frameCount() + 1;
    input.push(next, event(engine::InputEvent::Type::TouchDown, at));
    input.push(next + 1, event(engine::InputEvent::Type::TouchUp, at));
}

inline void tap(engine::ScriptedInput& input, const engine::GameObject& object) {
    tapAt(input, centreOf(object));
}

// The key goes down on the next frame and up on the one after.
inline void pressKey(engine::ScriptedInput& input, engine::Key key) {
    const std::int64_t next = engine::Time::frameCount() + 1;
    input.push(next, event(engine::InputEvent::Type::KeyDown, {}, key));
    input.push(next + 1, event(engine::InputEvent::Type::KeyUp, {}, key));
}

} // namespace screen_input
