// The part of the window the game draws into: the largest rectangle of the game's shape, centred, with
// bars beside it (a landscape window) or above and below (a narrow one), so nothing is cropped.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

// In drawable pixels, GL's bottom-left origin.
struct GameArea {
    glm::ivec2 origin{0, 0};
    glm::ivec2 size{1, 1};

    bool operator==(const GameArea&) const = default;
    // Whether the area is the whole drawable (no bars).
    bool fills(glm::ivec2 drawable) const { return origin == glm::ivec2(0) && size == drawable; }
};

// The area of `aspect` (width / height) in `drawable`; an aspect of 0 or less takes the whole drawable.
// Sizes are whole pixels and at least 1; the bars differ by at most a pixel.
GameArea FitGameArea(glm::ivec2 drawable, float aspect);

// The window size, in window units, that shows `logical` at the same size to the eye on a screen of `dpi`
// (0 when unknown): larger by dpi / 96 in quarter steps from 120 dpi, unless the window system scales by
// itself (`systemScales`); then shrunk in its own shape into 95 % x 90 % of the usable area (when known).
glm::ivec2 WindowSizeForScreen(glm::ivec2 logical, float dpi, bool systemScales, glm::ivec2 usable);

} // namespace engine
