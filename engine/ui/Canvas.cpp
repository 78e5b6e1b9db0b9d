// Canvas scaling: the reference resolution stretched to the screen, blending width and height matches.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

void Canvas::setReferenceResolution(glm::vec2 resolution) {
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        Log::error("Canvas: reference resolution must be positive");
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::setMatchWidthOrHeight(float match) {
    match_ = std::clamp(std::isnan(match) ? 0.0f : match, 0.0f, 1.0f);
}

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(std::max(Screen::width(), 1));
    const float h = static_cast<float>(std::max(Screen::height(), 1));
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for match 0.5.
    const float logW = std::log2(w / referenceResolution_.x);
    const float logH = std::log2(h / referenceResolution_.y);
    return std::exp2(logW + (logH - logW) * match_);
}

glm::vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(std::max(Screen::width(), 1)) / s,
            static_cast<float>(std::max(Screen::height(), 1)) / s};
}

Canvas* Canvas::rootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) root = c;
    return root;
}

} // namespace engine
