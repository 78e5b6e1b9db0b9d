// A light as data for the renderer: directional (along the object's forward) or point (from its position).
#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

enum class LightType { Directional, Point };

class Light : public Cloneable<Light> {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    LightType type = LightType::Directional;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    // Point lights only: distance at which the light has faded out.
    float range = 10.0f;

  private:
    bool enabled_ = true;
};

} // namespace engine
