// A tween component that moves its object's local position from `from` to `to`.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/TweenComponent.h"

namespace engine {

class TweenPosition : public Cloneable<TweenPosition, TweenComponent> {
  public:
    glm::vec3 from{0.0f}, to{0.0f};

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;
    glm::vec3 value() const;

  protected:
    void apply(float eased) override;
};

} // namespace engine
