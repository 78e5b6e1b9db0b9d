// A collider's shape (sphere, box or mesh) in its own space, with ray casts and overlaps under a world
// matrix.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/physics/Ray.h"
#include "engine/physics/TriangleMeshShape.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <variant>

namespace engine {

struct SphereShape {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

struct BoxShape {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
};

using Shape = std::variant<SphereShape, BoxShape, TriangleMeshShape>;

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    // World-space unit normal of the surface at the hit.
    glm::vec3 normal{0.0f};
    // Mesh shapes only: the triangle in the mesh's current index list, its barycentric weights and
    // the interpolated texture coordinate. -1 and zeros for spheres and boxes.
    std::int32_t triangleIndex = -1;
    glm::vec3 barycentric{0.0f};
    glm::vec2 textureCoord{0.0f};
};

// How world matrices are read (shapeToWorld: any affine matrix, usually the object's local-to-world):
// - boxes and meshes are tested exactly in their local space: the ray is mapped through the inverse,
//   which keeps distances along it, and normals go back through the inverse transpose;
// - a sphere stays a sphere: its centre is mapped and its radius scaled by the largest axis scale, as the
//   conventional runtime does;
// - boxes in overlaps use the matrix's axes (unit columns) and scales; shear is ignored there.
// A matrix that squashes space flat (zero scale) hits and overlaps nothing.

// Closest hit with distance <= maxDistance. A ray starting inside a sphere or box does not hit it.
std::optional<ShapeHit> raycast(const Shape& shape, const glm::mat4& shapeToWorld, const Ray& ray,
                                float maxDistance);

// Whether the two shapes touch. Mesh against mesh is not supported and reports false.
bool overlaps(const Shape& a, const glm::mat4& aToWorld, const Shape& b, const glm::mat4& bToWorld);

// World-space box around the shape, for coarse culling.
Bounds worldBounds(const Shape& shape, const glm::mat4& shapeToWorld);

} // namespace engine
