// A tween component that moves its object's local Euler rotation (degrees, each angle interpolated on its
// own, so 0 to 360 is a full turn) from `from` to `to`.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/TweenComponent.h"

namespace engine {

class TweenRotation : public Cloneable<TweenRotation, TweenComponent> {
  public:
    glm::vec3 from{0.0f}, to{0.0f}; // degrees

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;
    glm::vec3 value() const;

  protected:
    void apply(float eased) override;
};

} // namespace engine
