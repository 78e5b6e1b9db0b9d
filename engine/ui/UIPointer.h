// The one pointer the widgets follow this frame: touch 0 when a finger is down, otherwise the left mouse
// button.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct UIPointer {
    bool pressed = false;  // went down this frame
    bool held = false;     // down now
    bool released = false; // came up this frame
    bool canceled = false; // the platform took the touch away: a release that never clicks
    glm::vec2 position{0.0f};

    // Read from engine::Input; it only reads, so the game's own touch reading sees the same input.
    static UIPointer read();
};

} // namespace engine
