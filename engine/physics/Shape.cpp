// Dispatching ray casts and overlaps over the shape kinds, and mapping between world and shape space.
#include "engine/physics/Shape.h"

#include "engine/physics/Overlap.h"
#include "engine/physics/RayIntersect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this the matrix is treated as flat: its inverse would be meaningless.
constexpr float kMinDeterminant = 1e-18f;

// The lengths of the first three columns are the scales along the shape's own axes; translation
// sits in the fourth column and plays no part.
glm::vec3 axisScales(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Taking the largest scale keeps the sphere round: radius 0.5 under scales (1, 2, 3) becomes 1.5.
WorldSphere toWorld(const SphereShape& s, const glm::mat4& m) {
    const glm::vec3 scale = axisScales(m);
    return {glm::vec3(m * glm::vec4(s.center, 1.0f)), s.radius * std::max({scale.x, scale.y, scale.z})};
}

WorldBox toWorld(const BoxShape& b, const glm::mat4& m) {
    WorldBox w;
    w.center = glm::vec3(m * glm::vec4(b.center, 1.0f));
    const glm::vec3 scale = axisScales(m);
    for (int i = 0; i < 3; ++i) {
        // A column of zero length yields a zero axis instead of a division by zero.
        w.axes[i] = scale[i] > 0.0f ? glm::vec3(m[i]) / scale[i] : glm::vec3(0.0f);
        w.halfExtents[i] = std::fabs(b.halfExtents[i]) * scale[i];
    }
    return w;
}

// The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by 2, a
// normal along (1, 1, 0) turns towards (0.5, 1, 0) before it is made unit length again.
glm::vec3 normalToWorld(const glm::mat4& worldToLocal, const glm::vec3& n) {
    const glm::vec3 w = glm::transpose(glm::mat3(worldToLocal)) * n;
    const float len = glm::length(w);
    return len > 0.0f ? w / len : glm::vec3(0.0f);
}

// The absolute value lets mirroring matrices, whose determinant is negative, pass. A uniform scale
// of 1e-5 gives about 1e-15 and passes; 1e-7 gives about 1e-21 and counts as flat.
bool invertible(const glm::mat4& m) { return std::fabs(glm::determinant(glm::mat3(m))) > kMinDeterminant; }

} // namespace

std::optional<ShapeHit> raycast(const Shape& shape, const glm::mat4& shapeToWorld, const Ray& ray,
                                float maxDistance) {
    // The negated comparison also turns away a NaN distance, which a plain maxDistance < 0 would
    // let through.
    if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    if (const auto* s = std::get_if<SphereShape>(&shape)) {
        const WorldSphere w = toWorld(*s, shapeToWorld);
        const auto t = raySphere(ray.origin, ray.direction, w.center, w.radius, maxDistance);
        if (!t) return std::nullopt;
        ShapeHit hit;
        hit.distance = *t;
        hit.point = ray.getPoint(*t);
        hit.normal = glm::normalize(hit.point - w.center);
        return hit;
    }
    if (!invertible(shapeToWorld)) return std::nullopt;
    const glm::mat4 worldToLocal = glm::inverse(shapeToWorld);
    const glm::vec3 origin(worldToLocal * glm::vec4(ray.origin, 1.0f));
    // The w of 0 keeps translation out of the direction, and its length must stay as mapped. Under
    // scale 2 a unit direction becomes 0.5 long, so a face at world distance 4, local 2, is still
    // reached at 2 / 0.5 = 4.
    const glm::vec3 direction(worldToLocal * glm::vec4(ray.direction, 0.0f));
    if (const auto* b = std::get_if<BoxShape>(&shape)) {
        const auto local = rayBox(
            origin, direction, Bounds::fromCenterExtents(b->center, glm::abs(b->halfExtents)), maxDistance);
        if (!local) return std::nullopt;
        ShapeHit hit;
        hit.distance = local->distance;
        // The local distance is valid on the world ray too, so the point needs no mapping back.
        hit.point = ray.getPoint(local->distance);
        hit.normal = normalToWorld(worldToLocal, local->normal);
        return hit;
    }
    const auto& mesh = std::get<TriangleMeshShape>(shape);
    const auto local = mesh.raycast(origin, direction, maxDistance);
    if (!local) return std::nullopt;
    ShapeHit hit;
    hit.distance = local->distance;
    hit.point = ray.getPoint(local->distance);
    hit.normal = normalToWorld(worldToLocal, local->normal);
    hit.triangleIndex = static_cast<std::int32_t>(local->triangleIndex);
    hit.barycentric = local->barycentric;
    hit.textureCoord = local->textureCoord;
    return hit;
}

// Reduces the pair to one of five tests, swapping the arguments where needed. A swapped pair
// matches neither swap condition, so the recursion goes one level deep at most.
bool overlaps(const Shape& a, const glm::mat4& aToWorld, const Shape& b, const glm::mat4& bToWorld) {
    if (!invertible(aToWorld) || !invertible(bToWorld)) return false;
    // Order the pair as (sphere|box, anything) so each combination is written once.
    if (std::holds_alternative<TriangleMeshShape>(a) && !std::holds_alternative<TriangleMeshShape>(b))
        return overlaps(b, bToWorld, a, aToWorld);
    if (std::holds_alternative<BoxShape>(a) && std::holds_alternative<SphereShape>(b))
        return overlaps(b, bToWorld, a, aToWorld);

    if (const auto* sa = std::get_if<SphereShape>(&a)) {
        const WorldSphere ws = toWorld(*sa, aToWorld);
        if (const auto* sb = std::get_if<SphereShape>(&b)) return spheresOverlap(ws, toWorld(*sb, bToWorld));
        if (const auto* bb = std::get_if<BoxShape>(&b)) return sphereBoxOverlap(ws, toWorld(*bb, bToWorld));
        return sphereMeshOverlap(ws, std::get<TriangleMeshShape>(b), bToWorld);
    }
    if (const auto* ba = std::get_if<BoxShape>(&a)) {
        if (const auto* bb = std::get_if<BoxShape>(&b))
            return boxesOverlap(toWorld(*ba, aToWorld), toWorld(*bb, bToWorld));
        // Unlike the box pair above, this test takes the box's matrix and local extents rather
        // than a WorldBox.
        return boxMeshOverlap(aToWorld, ba->center, glm::abs(ba->halfExtents), std::get<TriangleMeshShape>(b),
                              bToWorld);
    }
    return false; // mesh against mesh
}

// Spheres are bounded after mapping, so the box matches the radius the ray casts use; boxes and
// meshes have their local bounds transformed. The absolute extents keep minimum and maximum in
// order for a box of negative size.
Bounds worldBounds(const Shape& shape, const glm::mat4& shapeToWorld) {
    if (const auto* s = std::get_if<SphereShape>(&shape)) {
        const WorldSphere w = toWorld(*s, shapeToWorld);
        return Bounds::fromCenterExtents(w.center, glm::vec3(w.radius));
    }
    if (const auto* b = std::get_if<BoxShape>(&shape))
        return transformBounds(shapeToWorld, Bounds::fromCenterExtents(b->center, glm::abs(b->halfExtents)));
    return transformBounds(shapeToWorld, std::get<TriangleMeshShape>(shape).localBounds());
}

} // namespace engine
