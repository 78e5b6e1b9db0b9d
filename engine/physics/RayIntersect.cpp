// Ray against triangle, sphere and box.
#include "engine/physics/RayIntersect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::optional<TriangleRayHit> rayTriangle(const glm::vec3& origin, const glm::vec3& direction,
                                          const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                          float maxDistance) {
    const glm::vec3 e1 = b - a;
    const glm::vec3 e2 = c - a;
    const glm::vec3 p = glm::cross(direction, e2);
    const float det = glm::dot(e1, p);
    // A zero determinant means the ray is parallel to the triangle or the triangle has no area.
    // The test is exact because the determinant shrinks with the triangle's size, and a fixed
    // tolerance would drop small ones.
    if (det == 0.0f || !std::isfinite(det)) return std::nullopt;
    const float inv = 1.0f / det;
    const glm::vec3 s = origin - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(e2, q) * inv;
    // Written as a negated range so that a NaN distance is rejected too.
    if (!(t >= 0.0f && t <= maxDistance)) return std::nullopt;
    return TriangleRayHit{t, {1.0f - u - v, u, v}};
}

std::optional<float> raySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& center,
                               float radius, float maxDistance) {
    // The direction may have any length, so its square stays in the quadratic dd * t² + 2 * b * t
    // + c = 0.
    const float dd = glm::dot(direction, direction);
    if (dd == 0.0f || radius <= 0.0f) return std::nullopt;
    const glm::vec3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return std::nullopt; // starts inside or on the surface
    const float b = glm::dot(m, direction);
    if (b >= 0.0f) return std::nullopt; // outside and pointing away
    const float disc = b * b - dd * c;
    if (disc < 0.0f) return std::nullopt;
    // The smaller root is the entry point. From 5 units away towards a sphere of radius 2 with a
    // unit direction, b = -5, c = 21 and disc = 4, so t = 5 - 2 = 3.
    const float t = (-b - std::sqrt(disc)) / dd;
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    return t;
}

bool rayBoxSpan(const glm::vec3& origin, const glm::vec3& invDirection, const Bounds& box, float maxDistance,
                float& tEnter) {
    // The span starts clipped to the ray itself, so an origin inside the box gives tEnter = 0 and
    // true, whereas rayBox reports a miss there.
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float tn = (box.min[i] - origin[i]) * invDirection[i];
        float tf = (box.max[i] - origin[i]) * invDirection[i];
        if (tn > tf) std::swap(tn, tf);
        // NaN (0 * inf on a slab face) must not widen the span: written so NaN keeps the old bound.
        t0 = tn > t0 ? tn : t0;
        t1 = tf < t1 ? tf : t1;
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

std::optional<BoxRayHit> rayBox(const glm::vec3& origin, const glm::vec3& direction, const Bounds& box,
                                float maxDistance) {
    if (box.empty() || box.contains(origin)) return std::nullopt;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its faces: it misses unless it starts between
        // them. Handling it here also avoids dividing by zero.
        if (direction[i] == 0.0f) {
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) return std::nullopt;
            continue;
        }
        float tn = (box.min[i] - origin[i]) / direction[i];
        float tf = (box.max[i] - origin[i]) / direction[i];
        if (tn > tf) std::swap(tn, tf);
        // The ray is inside the box only once it has entered all the slabs, so the latest entry
        // names the face: entering x at 2 and y at 3 hits a y face at 3. On a tie the earlier axis
        // keeps the hit.
        if (tn > tEnter) {
            tEnter = tn;
            enterAxis = i;
        }
        tExit = std::min(tExit, tf);
    }
    // No axis is set for a zero direction, and a negative entry means the box lies behind the
    // origin.
    if (enterAxis < 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;
    BoxRayHit hit;
    hit.distance = tEnter;
    hit.normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return hit;
}

} // namespace engine
