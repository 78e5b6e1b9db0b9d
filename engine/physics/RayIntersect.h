// Ray tests against single primitives, in whatever space the caller works in.
#pragma once

#include "engine/math/Bounds.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

// Distances are in units of `direction`: with a unit direction they are lengths. An affine map applied to
// both origin and direction keeps them, which is how shapes test in local space and report world distances.

struct TriangleRayHit {
    float distance = 0.0f;
    // Weights of a, b, c at the hit point (they sum to 1).
    glm::vec3 barycentric{0.0f};
};

// Möller–Trumbore. Both faces count; edges and corners count; a ray lying in the triangle's plane misses.
// Hits with 0 <= distance <= maxDistance only.
std::optional<TriangleRayHit> rayTriangle(const glm::vec3& origin, const glm::vec3& direction,
                                          const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                          float maxDistance);

// First entry into the sphere. A ray that starts inside hits nothing (as the conventional runtime does).
std::optional<float> raySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& center,
                               float radius, float maxDistance);

struct BoxRayHit {
    float distance = 0.0f;
    // Outward normal of the face entered, one of ±x, ±y, ±z.
    glm::vec3 normal{0.0f};
};

// First entry into an axis-aligned box (slab test). A ray that starts inside hits nothing.
std::optional<BoxRayHit> rayBox(const glm::vec3& origin, const glm::vec3& direction, const Bounds& box,
                                float maxDistance);

// Entry and exit parameters of the ray's line with the box, for culling; false when they do not meet
// in [0, maxDistance]. invDirection is 1 / direction per component (infinities are fine).
bool rayBoxSpan(const glm::vec3& origin, const glm::vec3& invDirection, const Bounds& box, float maxDistance,
                float& tEnter);

} // namespace engine
