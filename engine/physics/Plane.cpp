// Plane construction and the ray-plane distance.
#include "engine/physics/Plane.h"

#include <cmath>

namespace engine {

namespace {

// A zero vector stays zero instead of becoming NaN; a plane built from one makes Raycast report a
// parallel ray.
glm::vec3 safeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 0.0f ? v / len : glm::vec3(0.0f);
}

} // namespace

Plane::Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
    : normal_(safeNormalize(inNormal)), distance_(-glm::dot(normal_, inPoint)) {}

Plane::Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
    : normal_(safeNormalize(glm::cross(b - a, c - a))), distance_(-glm::dot(normal_, a)) {}

// Negating both terms keeps the same set of points and swaps the sides.
Plane Plane::flipped() const {
    Plane p;
    p.normal_ = -normal_;
    p.distance_ = -distance_;
    return p;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal_);
    // Solves n·(origin + t * direction) + distance = 0 for t. With an upward normal, distance 0,
    // an origin at height 5 and a ray straight down, -5 / -1 gives 5.
    const float toPlane = -glm::dot(ray.origin, normal_) - distance_;
    // Same tolerance idea as the conventional runtime's approximate-zero test.
    if (std::fabs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
}

} // namespace engine
