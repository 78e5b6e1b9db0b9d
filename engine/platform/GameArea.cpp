// Fitting the game's shape into the window.
#include "engine/platform/GameArea.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

GameArea FitGameArea(glm::ivec2 drawable, float aspect) {
    drawable = glm::max(drawable, glm::ivec2(1));
    if (!(aspect > 0.0f)) return {{0, 0}, drawable};
    GameArea area;
    const float w = static_cast<float>(drawable.x), h = static_cast<float>(drawable.y);
    // Within a pixel of the shape already: no one-pixel bar.
    if (std::abs(w - h * aspect) <= 1.0f) return {{0, 0}, drawable};
    if (w > h * aspect)
        area.size = {std::max(1, static_cast<int>(std::lround(h * aspect))), drawable.y};
    else
        area.size = {drawable.x, std::max(1, static_cast<int>(std::lround(w / aspect)))};
    area.size = glm::min(area.size, drawable);
    area.origin = (drawable - area.size) / 2;
    return area;
}

glm::ivec2 WindowSizeForScreen(glm::ivec2 logical, float dpi, bool systemScales, glm::ivec2 usable) {
    glm::vec2 size(glm::max(logical, glm::ivec2(1)));
    if (!systemScales && dpi >= 120.0f) size *= std::round(dpi / 96.0f * 4.0f) / 4.0f;
    if (usable.x > 0 && usable.y > 0) {
        // Room for the title bar and the borders.
        const glm::vec2 room(static_cast<float>(usable.x) * 0.95f, static_cast<float>(usable.y) * 0.9f);
        size *= std::min({1.0f, room.x / size.x, room.y / size.y});
    }
    return glm::max(glm::ivec2(glm::round(size)), glm::ivec2(1));
}

} // namespace engine
