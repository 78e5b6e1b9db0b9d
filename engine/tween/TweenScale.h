// A tween component that moves its object's local scale from `from` to `to`.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/TweenComponent.h"

namespace engine {

class TweenScale : public Cloneable<TweenScale, TweenComponent> {
  public:
    glm::vec3 from{1.0f}, to{1.0f};

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;
    glm::vec3 value() const;

  protected:
    void apply(float eased) override;
};

} // namespace engine
