// Puts an object (with its own rotation tween) back to its authored rotation once its rotation tween is
// switched off: a wiggle stopped midway would otherwise leave the object tilted wherever the tween was.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenRotation.h"

class RotationSettle : public engine::Cloneable<RotationSettle, engine::Behaviour> {
  public:
    // Share of the way back covered per second (exponential ease).
    float easeRate = 18.0f;

  protected:
    void onCreate() override;
    void onLateUpdate() override;

  private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::TweenRotation* tween_ = nullptr; // the object's own, found at creation
};
