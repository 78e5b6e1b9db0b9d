// Rays, planes and the single-primitive ray tests (triangle, sphere, box).
#include "engine/physics/Plane.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RayIntersect.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {
// Exercises the ray and plane types and the tests of a ray against one triangle, sphere or box,
// mostly through tables of named cases. Each row gives the ray and the expected answer, and the
// loop checks whether there was a hit before it reads the distance and the other results. The
// primitives treat a start on the far side differently: planes and triangles can be hit from
// behind, while a ray that starts inside a sphere or box hits nothing.
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(PhysicsRay, DirectionIsNormalised) {
    const Ray r({1, 2, 3}, {0, 0, 5});
    EXPECT_EQ(r.direction, glm::vec3(0, 0, 1));
    // Distances along a ray are in world units: 3 + 2 = 5. With the direction left at length 5, z
    // would be 13.
    EXPECT_EQ(r.getPoint(2), glm::vec3(1, 2, 5));
    // A zero direction stays zero, where dividing by its length would give NaN.
    EXPECT_EQ(Ray({0, 0, 0}, {0, 0, 0}).direction, glm::vec3(0.0f));
}

TEST(PhysicsPlane, RaycastReportsTheDistanceOnlyInFront) {
    // A normal and a point on the plane, which puts the floor at y = 2.
    const Plane floor({0, 1, 0}, {0, 2, 0});
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        // Signed distance along the ray. It is still reported when the plane lies behind, as a
        // negative number, and is 0 when the ray runs parallel.
        float enter;
    };
    const Case cases[] = {
        {"straight down", Ray({0, 5, 0}, {0, -1, 0}), true, 3.0f},
        {"slanted", Ray({0, 5, 0}, {1, -1, 0}), true, 3.0f * std::sqrt(2.0f)},
        {"from below, upwards", Ray({0, 0, 0}, {0, 1, 0}), true, 2.0f},
        {"plane behind", Ray({0, 5, 0}, {0, 1, 0}), false, -3.0f},
        {"parallel", Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},
        {"parallel in the plane", Ray({0, 2, 0}, {1, 0, 0}), false, 0.0f},
    };
    for (const Case& c : cases) {
        // A value no case expects, so a Raycast that left enter unwritten on a miss would fail the
        // check.
        float enter = 123.0f;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
    }
}

TEST(PhysicsPlane, ConstructionFromThreePointsAndDistances) {
    const Plane p({0, 0, 1}, {1, 0, 1}, {0, 1, 1}); // faces cross(x, y) = +z
    EXPECT_NEAR(glm::length(p.normal() - glm::vec3(0, 0, 1)), 0.0f, 1e-6f);
    // The stored distance is minus the dot product of the normal and a point on the plane. A
    // point's signed distance is its dot product with the normal plus this value: 5 - 1 = 4 in the
    // next check.
    EXPECT_FLOAT_EQ(p.distance(), -1.0f);
    EXPECT_FLOAT_EQ(p.getDistanceToPoint({3, 4, 5}), 4.0f);
    EXPECT_TRUE(p.getSide({0, 0, 2}));
    EXPECT_FALSE(p.flipped().getSide({0, 0, 2}));
    EXPECT_EQ(p.closestPointOnPlane({3, 4, 5}), glm::vec3(3, 4, 1));
    // The normal is normalised even when given long.
    EXPECT_NEAR(glm::length(Plane({0, 10, 0}, {0, 0, 0}).normal()), 1.0f, 1e-6f);
}

TEST(PhysicsRayTriangle, HitsBothFacesAndEdgesWithinReach) {
    const glm::vec3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        // Weights of a, b and c in that order, adding up to 1 on a hit. The point (0.25, 0.25)
        // gives b and c a quarter each and leaves a half for a.
        glm::vec3 barycentric;
    };
    // The reach is inclusive: a hit at 2 counts with a maximum of 2.0 but not with 1.99. Distance
    // is counted in lengths of the direction vector, so a direction of length 4 covers the height
    // of 2 in 0.5.
    const Case cases[] = {
        {"inside, from the front", {0.25f, 0.25f, 2}, {0, 0, -1}, kInf, true, 2, {0.5f, 0.25f, 0.25f}},
        {"inside, from the back", {0.25f, 0.25f, -2}, {0, 0, 1}, kInf, true, 2, {0.5f, 0.25f, 0.25f}},
        {"on a corner", {1, 0, 1}, {0, 0, -1}, kInf, true, 1, {0, 1, 0}},
        {"on the long edge", {0.5f, 0.5f, 1}, {0, 0, -1}, kInf, true, 1, {0, 0.5f, 0.5f}},
        {"just outside", {0.6f, 0.6f, 1}, {0, 0, -1}, kInf, false, 0, {}},
        {"behind the origin", {0.25f, 0.25f, 2}, {0, 0, 1}, kInf, false, 0, {}},
        {"parallel to the plane", {0.25f, 0.25f, 0}, {1, 0, 0}, kInf, false, 0, {}},
        {"beyond max distance", {0.25f, 0.25f, 2}, {0, 0, -1}, 1.99f, false, 0, {}},
        {"exactly at max distance", {0.25f, 0.25f, 2}, {0, 0, -1}, 2.0f, true, 2, {0.5f, 0.25f, 0.25f}},
        {"unnormalised direction", {0.25f, 0.25f, 2}, {0, 0, -4}, kInf, true, 0.5f, {0.5f, 0.25f, 0.25f}},
    };
    for (const Case& k : cases) {
        const auto hit = rayTriangle(k.origin, k.direction, a, b, c, k.maxDistance);
        // Stops at a mismatch, so the reads below happen only when a hit was both found and
        // expected.
        ASSERT_EQ(hit.has_value(), k.hit) << k.name;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, k.distance, 1e-5f) << k.name;
        EXPECT_NEAR(glm::length(hit->barycentric - k.barycentric), 0.0f, 1e-5f) << k.name;
    }
}

TEST(PhysicsRaySphere, FirstEntryOnlyFromOutside) {
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
    };
    // The sphere has radius 1 about the origin. Head on, the ray enters at 5 - 1 = 4; at x = 1 it
    // just touches the side level with the centre, at distance 5, and that still counts.
    const Case cases[] = {
        {"head on", {0, 0, -5}, {0, 0, 1}, kInf, true, 4},
        {"grazing", {1, 0, -5}, {0, 0, 1}, kInf, true, 5},
        {"missing", {1.01f, 0, -5}, {0, 0, 1}, kInf, false, 0},
        {"pointing away", {0, 0, -5}, {0, 0, -1}, kInf, false, 0},
        {"starting inside", {0, 0, 0}, {0, 0, 1}, kInf, false, 0},
        {"short", {0, 0, -5}, {0, 0, 1}, 3.9f, false, 0},
    };
    for (const Case& k : cases) {
        const auto t = raySphere(k.origin, k.direction, {0, 0, 0}, 1.0f, k.maxDistance);
        ASSERT_EQ(t.has_value(), k.hit) << k.name;
        if (t) {
            EXPECT_NEAR(*t, k.distance, 1e-4f) << k.name;
        }
    }
}

TEST(PhysicsRayBox, EntersThroughTheNearestFace) {
    // Half sizes, so the faces lie at x = 1, y = 2 and z = 3 on either side of the origin.
    const Bounds box = Bounds::fromCenterExtents({0, 0, 0}, {1, 2, 3});
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        bool hit;
        float distance;
        glm::vec3 normal;
    };
    // The slanted ray goes 2 down z to reach the face at z = 3 and climbs 0.2 on the way, well
    // inside the y limit of 2. Its length is 2 * 1.005 = 2.01. The ray passing by runs at y = 2.5,
    // above the box.
    const Case cases[] = {
        {"from -x", {-5, 0, 0}, {1, 0, 0}, true, 4, {-1, 0, 0}},
        {"from +y", {0, 5, 0}, {0, -1, 0}, true, 3, {0, 1, 0}},
        {"from +z, slanted",
         {0, 0, 5},
         glm::normalize(glm::vec3(0, 0.1f, -1)),
         true,
         2.0f * glm::length(glm::vec3(0, 0.1f, 1)),
         {0, 0, 1}},
        {"passing by", {-5, 2.5f, 0}, {1, 0, 0}, false, 0, {}},
        {"from inside", {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"pointing away", {-5, 0, 0}, {-1, 0, 0}, false, 0, {}},
    };
    for (const Case& k : cases) {
        const auto hit = rayBox(k.origin, k.direction, box, kInf);
        ASSERT_EQ(hit.has_value(), k.hit) << k.name;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, k.distance, 1e-4f) << k.name;
        // Exact comparison works because the expected normal is a plain axis vector, the outward
        // side of the face entered.
        EXPECT_EQ(hit->normal, k.normal) << k.name;
    }
}
