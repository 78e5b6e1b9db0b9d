// An infinite plane n·p + distance = 0, with the ray test the tools drag along.
#pragma once

#include "engine/physics/Ray.h"

#include <glm/glm.hpp>

namespace engine {

class Plane {
  public:
    Plane() = default;
    // Through inPoint, facing inNormal (normalised).
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint);
    // Through a, b, c; faces cross(b - a, c - a), the same side as a mesh triangle's front face.
    Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

    const glm::vec3& normal() const { return normal_; }
    // Signed distance of the origin along -normal, as the conventional runtime stores it.
    float distance() const { return distance_; }

    float getDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal_, p) + distance_; }
    // True when p is on the side the normal points to.
    bool getSide(const glm::vec3& p) const { return getDistanceToPoint(p) > 0.0f; }
    glm::vec3 closestPointOnPlane(const glm::vec3& p) const { return p - normal_ * getDistanceToPoint(p); }
    Plane flipped() const;

    // Distance along the ray to the plane. False when the ray is parallel (enter = 0) or the plane lies
    // behind the origin (enter is then the negative distance); true only for enter > 0.
    bool Raycast(const Ray& ray, float& enter) const;

  private:
    glm::vec3 normal_{0.0f, 1.0f, 0.0f};
    float distance_ = 0.0f;
};

} // namespace engine
