// What every drawn widget shares: an enabled flag, a colour with alpha, and whether it catches taps.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

// Its alpha is what alpha tweens and fading panels move.
class Graphic : public Component, public AlphaTarget {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled on an object active in the hierarchy: what the renderer draws and the hit test sees.
    bool isVisible() const;

    // RGBA, 0 to 1.
    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& color) { color_ = color; }
    float alpha() const override { return color_.a; }
    void setAlpha(float alpha) override { color_.a = alpha; }

    // A raycast target takes taps over its rectangle, covering whatever is drawn below it (also at alpha 0).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

  private:
    bool enabled_ = true;
    glm::vec4 color_{1.0f};
    bool raycastTarget_ = true;
};

} // namespace engine
