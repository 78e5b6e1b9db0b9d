// Overlap tests between world-space spheres, oriented boxes and mesh surfaces, for trigger contacts.
#pragma once

#include "engine/physics/TriangleMeshShape.h"

#include <glm/glm.hpp>

namespace engine {

struct WorldSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// An oriented box: unit axes (the box's local x, y, z) and the half size along each.
struct WorldBox {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
};

// Touching counts as overlapping everywhere below.

bool spheresOverlap(const WorldSphere& a, const WorldSphere& b);
// Exact: closest point of the box to the sphere's centre.
bool sphereBoxOverlap(const WorldSphere& s, const WorldBox& b);
// Exact separating-axis test over the 15 axes (with a small guard for parallel edges).
bool boxesOverlap(const WorldBox& a, const WorldBox& b);

glm::vec3 closestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c);
// Triangle against the box centred on the origin with the given half size (separating axes, 13 axes).
bool triangleBoxOverlap(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                        const glm::vec3& halfExtents);

// A mesh is a surface, not a solid: a sphere or box wholly inside a closed mesh touches no triangle
// and does not overlap it (as with the conventional runtime's non-convex mesh colliders).
// meshToWorld may carry any affine transform, non-uniform scale included: the triangles are mapped
// into the other shape's space, which keeps the tests exact.
bool sphereMeshOverlap(const WorldSphere& s, const TriangleMeshShape& mesh, const glm::mat4& meshToWorld);
// The box is given by its own matrix (local box centre ± halfExtents), so shear is handled too.
bool boxMeshOverlap(const glm::mat4& boxToWorld, const glm::vec3& boxCenter, const glm::vec3& halfExtents,
                    const TriangleMeshShape& mesh, const glm::mat4& meshToWorld);

} // namespace engine
