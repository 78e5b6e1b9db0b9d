// One raw input happening, as a platform backend or an input script delivers it.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        PointerDown,
        PointerMove,
        PointerUp,
        // The button's press was taken away (an overlay covered the screen): a release that never clicks.
        PointerCancel,
        KeyDown,
        KeyUp,
        Text
    };
    Type type = Type::PointerMove;
    // Finger id for touches, button for the pointer (0 left, 1 right, 2 middle).
    int id = 0;
    // Pixels, origin at the bottom-left of the screen.
    glm::vec2 position{0.0f};
    Key key = Key::Unknown;
    std::string text;
};

} // namespace engine
