// Tilts its object with the keyboard axes, inside a fixed angle either way.
#pragma once

#include "engine/scene/Behaviour.h"
#include <glm/glm.hpp>

class ToolMovement : public engine::Cloneable<ToolMovement, engine::Behaviour> {
  public:
    // Largest tilt either way, in degrees, and the tilt speed in degrees per second.
    float MaxTiltAngle = 20.0f;
    float tiltSpeed = 30.0f;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    // The angles applied every frame and their limits, fixed before the first frame.
    glm::vec3 curRot{0.0f};
    float maxX = 0.0f, maxZ = 0.0f, minX = 0.0f, minZ = 0.0f;
};
