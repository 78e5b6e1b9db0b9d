// A ray: an origin and a unit direction, as the conventional runtime builds it.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero (and such a ray hits nothing).
    Ray(const glm::vec3& origin_, const glm::vec3& direction_)
        : origin(origin_), direction(normalised(direction_)) {}

    glm::vec3 getPoint(float distance) const { return origin + direction * distance; }

  private:
    static glm::vec3 normalised(const glm::vec3& v) {
        const float len = glm::length(v);
        return len > 0.0f ? v / len : glm::vec3(0.0f);
    }
};

} // namespace engine
