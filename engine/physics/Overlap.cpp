// Sphere, box and triangle overlap tests (closest points and separating axes).
#include "engine/physics/Overlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Compares squares, which needs no square root: centres 5 apart with radii 2 and 3 give 25 <= 25,
// a touch.
bool spheresOverlap(const WorldSphere& a, const WorldSphere& b) {
    const glm::vec3 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

bool sphereBoxOverlap(const WorldSphere& s, const WorldBox& b) {
    const glm::vec3 d = s.center - b.center;
    glm::vec3 closest = b.center;
    for (int i = 0; i < 3; ++i) {
        // Clamping the offset along each unit axis gives the nearest point of the box. With half
        // extent 1 and an offset of 3 the point stops at 1, leaving a gap of 2 for the radius to
        // cover. A centre inside the box is its own closest point, so the gap is zero and any
        // radius overlaps.
        const float along = glm::clamp(glm::dot(d, b.axes[i]), -b.halfExtents[i], b.halfExtents[i]);
        closest += b.axes[i] * along;
    }
    const glm::vec3 off = s.center - closest;
    return glm::dot(off, off) <= s.radius * s.radius;
}

bool boxesOverlap(const WorldBox& a, const WorldBox& b) {
    // Ericson, Real-Time Collision Detection 4.4.1: b in a's frame.
    constexpr float kParallel = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // When two edges are nearly parallel their cross product is almost zero, and rounding
            // alone could make that axis look separating. The small padding tips such cases
            // towards overlap.
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    const glm::vec3 tw = b.center - a.center;
    const glm::vec3 t(glm::dot(tw, a.axes[0]), glm::dot(tw, a.axes[1]), glm::dot(tw, a.axes[2]));
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    // Face axes of a: t is already in a's frame, so only b's half extents need projecting, through
    // row i.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    // Face axes of b: column j of r is b's axis j seen from a, which projects both t and a's
    // extents onto it.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
    }
    // Cross products of a's edge i with b's edge j. Such an axis is perpendicular to both edges,
    // so only the other two half extents of each box contribute. The axes are left unnormalised
    // because both sides of the comparison scale by the same length.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

glm::vec3 closestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c) {
    // Ericson 5.1.5: the Voronoi region of p decides between a corner, an edge and the face.
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    // Each d is an edge vector dotted with the offset from one corner. The corner tests and the
    // edge tests share them, and their signs tell which region p lies in.
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc <= 0 puts p on the outer side of ab. Since d1 - d3 is the squared length of ab, the
    // quotient is the fraction along the edge: length 4 with p projecting 1 past a gives d1 = 4,
    // d3 = -12 and 4 / 16 = 0.25.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    // Same idea for bc: d4 - d3 and d5 - d6 are the projections measured from b and from c, and
    // together they make the squared length of bc.
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = va + vb + vc;
    if (denom == 0.0f) return a; // degenerate triangle, all corners equal
    // Inside the face va, vb and vc are proportional to the weights of a, b and c, so dividing by
    // their sum gives barycentric coordinates.
    const float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

// The corners must already be in the box's frame with its centre at the origin. The box then
// projects to the symmetric range -rad to rad on each axis, and the strict comparisons let
// touching count as overlap.
bool triangleBoxOverlap(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& h) {
    // Akenine-Möller's test: box face normals, the triangle normal, then the nine edge cross products.
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min({a[i], b[i], c[i]});
        const float hi = std::max({a[i], b[i], c[i]});
        if (lo > h[i] || hi < -h[i]) return false;
    }
    const glm::vec3 e[3] = {b - a, c - b, a - c};
    const glm::vec3 n = glm::cross(e[0], e[1]);
    {
        // All three corners project to the same value on the normal, so one is enough. A triangle
        // without area has a zero normal, and this test then never separates.
        const float d = glm::dot(n, a);
        const float rad = h.x * std::fabs(n.x) + h.y * std::fabs(n.y) + h.z * std::fabs(n.z);
        if (std::fabs(d) > rad) return false;
    }
    const glm::vec3 v[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            glm::vec3 unit(0.0f);
            unit[k] = 1.0f;
            const glm::vec3 axis = glm::cross(unit, e[i]);
            // A near-zero axis carries little but rounding noise, so it must not be allowed to
            // decide. The limit applies to the squared length.
            if (glm::dot(axis, axis) < 1e-12f) continue; // edge parallel to this box axis
            const float p0 = glm::dot(v[0], axis), p1 = glm::dot(v[1], axis), p2 = glm::dot(v[2], axis);
            const float rad = h.x * std::fabs(axis.x) + h.y * std::fabs(axis.y) + h.z * std::fabs(axis.z);
            if (std::min({p0, p1, p2}) > rad || std::max({p0, p1, p2}) < -rad) return false;
        }
    }
    return true;
}

// Candidates are gathered in mesh space, but the distance is measured in world space, because a
// non-uniform scale would turn the sphere into an ellipsoid in mesh space. meshToWorld must be
// invertible.
bool sphereMeshOverlap(const WorldSphere& s, const TriangleMeshShape& mesh, const glm::mat4& meshToWorld) {
    const glm::mat4 worldToMesh = glm::inverse(meshToWorld);
    const Bounds query =
        transformBounds(worldToMesh, Bounds::fromCenterExtents(s.center, glm::vec3(s.radius)));
    const float r2 = s.radius * s.radius;
    return mesh.anyTriangleNear(
        query, [&](std::uint32_t, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
            const glm::vec3 wa(meshToWorld * glm::vec4(a, 1.0f));
            const glm::vec3 wb(meshToWorld * glm::vec4(b, 1.0f));
            const glm::vec3 wc(meshToWorld * glm::vec4(c, 1.0f));
            const glm::vec3 d = closestPointOnTriangle(s.center, wa, wb, wc) - s.center;
            return glm::dot(d, d) <= r2;
        });
}

bool boxMeshOverlap(const glm::mat4& boxToWorld, const glm::vec3& boxCenter, const glm::vec3& halfExtents,
                    const TriangleMeshShape& mesh, const glm::mat4& meshToWorld) {
    const Bounds boxLocal = Bounds::fromCenterExtents(boxCenter, halfExtents);
    // Going through two axis-aligned boxes makes the query looser than the real box; that only
    // adds candidates, which the exact test below then rejects.
    const Bounds query = transformBounds(glm::inverse(meshToWorld), transformBounds(boxToWorld, boxLocal));
    // Mesh space to the box's space, with the box's centre at the origin.
    const glm::mat4 meshToBox = glm::inverse(boxToWorld) * meshToWorld;
    return mesh.anyTriangleNear(
        query, [&](std::uint32_t, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
            const glm::vec3 la = glm::vec3(meshToBox * glm::vec4(a, 1.0f)) - boxCenter;
            const glm::vec3 lb = glm::vec3(meshToBox * glm::vec4(b, 1.0f)) - boxCenter;
            const glm::vec3 lc = glm::vec3(meshToBox * glm::vec4(c, 1.0f)) - boxCenter;
            return triangleBoxOverlap(la, lb, lc, halfExtents);
        });
}

} // namespace engine
