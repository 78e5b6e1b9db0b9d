// Overlap tests between spheres, boxes and mesh surfaces under world matrices, both ways round.
#include "engine/mesh/MeshBuilders.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/Shape.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Feeds pairs of shapes with world matrices to the overlap test and compares the yes or no answer
// with one worked out by hand. The tables go through checkBothWays, which asks again with the two
// shapes swapped, so the answer may not depend on argument order. Many rows come in pairs placed
// just inside and just outside contact, which pins the boundary closely. The remaining tests cover
// refreshing a mesh shape after an erase, and the closest point and world bounds functions called
// directly.
glm::mat4 at(const glm::vec3& p) { return glm::translate(glm::mat4(1), p); }
glm::mat4 turned(const glm::vec3& p, float degrees, const glm::vec3& axis) {
    // The rotation is multiplied on the right, so a shape turns about its own origin first and is
    // then moved to p.
    return glm::rotate(at(p), glm::radians(degrees), axis);
}

struct Case {
    std::string name;
    Shape a;
    glm::mat4 ma;
    Shape b;
    glm::mat4 mb;
    bool overlap;
};

void checkBothWays(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.ma, c.b, c.mb), c.overlap) << c.name;
        EXPECT_EQ(overlaps(c.b, c.mb, c.a, c.ma), c.overlap) << c.name << " (swapped)";
    }
}

// Sphere and box both reach 0.5 from their centre along the axes, so two of them touch at a centre
// distance of 1 along an axis.
const Shape unitSphere = SphereShape{{0, 0, 0}, 0.5f};
const Shape unitBox = BoxShape{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};

} // namespace

TEST(PhysicsOverlap, Primitives) {
    // Touching counts as overlap. The scaled sphere has radius 0.5 * 3 = 1.5, so with the other's
    // 0.5 it reaches 2, past 1.9. Near the corner, an offset of 0.3 per axis is 0.52 away, beyond
    // the radius, while 0.28 is 0.48 away. The diagonal boxes have faces square to the line
    // between their centres: at 1.25 per axis the centres are 1.77 apart, more than the 1 that
    // both half sizes cover, while at 0.65 they are 0.92 apart.
    checkBothWays({
        {"spheres touching", unitSphere, at({0, 0, 0}), unitSphere, at({1, 0, 0}), true},
        {"spheres apart", unitSphere, at({0, 0, 0}), unitSphere, at({1.01f, 0, 0}), false},
        {"sphere radius follows the largest scale", unitSphere, glm::scale(glm::mat4(1), {1, 3, 1}),
         unitSphere, at({1.9f, 0, 0}), true},
        {"sphere offset centre", SphereShape{{2, 0, 0}, 0.5f}, at({0, 0, 0}), unitSphere, at({3, 0, 0}),
         true},
        {"sphere at a box face", unitSphere, at({0.99f, 0, 0}), unitBox, at({0, 0, 0}), true},
        {"sphere beyond a box face", unitSphere, at({1.01f, 0, 0}), unitBox, at({0, 0, 0}), false},
        // Inside the face bounds of the corner region but farther than the radius from the corner.
        {"sphere near a box corner, outside", unitSphere, at(glm::vec3(0.5f + 0.3f)), unitBox, at({0, 0, 0}),
         false},
        {"sphere near a box corner, inside", unitSphere, at(glm::vec3(0.5f + 0.28f)), unitBox, at({0, 0, 0}),
         true},
        {"sphere inside a box", unitSphere, at({0, 0, 0}), BoxShape{{0, 0, 0}, {3, 3, 3}}, at({0, 0, 0}),
         true},
        {"sphere by a turned box", unitSphere, at({1.2f, 0, 0}), unitBox, turned({0, 0, 0}, 45, {0, 0, 1}),
         true}, // the turned box reaches out to 0.707
        {"boxes overlapping", unitBox, at({0, 0, 0}), unitBox, at({0.9f, 0.9f, 0}), true},
        {"boxes touching", unitBox, at({0, 0, 0}), unitBox, at({1, 0, 0}), true},
        {"boxes apart", unitBox, at({0, 0, 0}), unitBox, at({0, 1.05f, 0}), false},
        // Their world boxes overlap; only an edge-edge or face axis separates them.
        {"turned boxes apart along a diagonal", unitBox, turned({0, 0, 0}, 45, {0, 0, 1}), unitBox,
         turned({1.25f, 1.25f, 0}, 45, {0, 0, 1}), false},
        {"turned boxes meeting along a diagonal", unitBox, turned({0, 0, 0}, 45, {0, 0, 1}), unitBox,
         turned({0.65f, 0.65f, 0}, 45, {0, 0, 1}), true},
        {"scaled box reaches", unitBox, glm::scale(at({0, 0, 0}), {4, 1, 1}), unitBox, at({2.4f, 0, 0}),
         true},
    });
}

TEST(PhysicsOverlap, MeshSurfaces) {
    const Shape grid = TriangleMeshShape(MeshBuilders::planeGrid(4, 4, 4, 4)); // y = 0, -2..2
    // Walls at 1 from the centre. A mesh is a surface and not a solid, so a shape wholly inside
    // that reaches no wall does not overlap it.
    const Shape closedBox = TriangleMeshShape(MeshBuilders::box({2, 2, 2}));
    const glm::mat4 id(1);
    // The sphere past the grid's corner is 0.4 off in x and in z, which is 0.57 in all and more
    // than its radius of 0.5. A box turned 45 degrees reaches 0.707 down, so it dips in from
    // height 0.7 and clears at 0.72. In the last row the grid does cut through the closed box, yet
    // the answer is false, because mesh pairs are not tested.
    checkBothWays({
        {"sphere just above the grid", unitSphere, at({0.3f, 0.45f, 0.1f}), grid, id, true},
        {"sphere clear of the grid", unitSphere, at({0.3f, 0.55f, 0.1f}), grid, id, false},
        {"sphere beside the grid's edge", unitSphere, at({2.45f, 0, 0}), grid, id, true},
        {"sphere past the grid's corner", unitSphere, at({2.4f, 0, 2.4f}), grid, id, false},
        {"sphere inside a closed mesh touches no wall", unitSphere, at({0, 0, 0}), closedBox, id, false},
        {"sphere through a wall of a closed mesh", unitSphere, at({0.8f, 0, 0}), closedBox, id, true},
        // Non-uniform scale: the grid stretched 3 times along x reaches x = 6.
        {"sphere by a stretched grid", unitSphere, at({6.3f, 0, 0}), grid, glm::scale(id, {3, 1, 1}), true},
        {"sphere above a lifted grid", unitSphere, at({0, 2.45f, 0}), grid, at({0, 2, 0}), true},
        {"box just above the grid", unitBox, at({0, 0.49f, 0}), grid, id, true},
        {"box clear of the grid", unitBox, at({0, 0.51f, 0}), grid, id, false},
        {"turned box dips a corner in", unitBox, turned({0, 0.7f, 0}, 45, {0, 0, 1}), grid, id, true},
        {"turned box stays clear", unitBox, turned({0, 0.72f, 0}, 45, {0, 0, 1}), grid, id, false},
        {"box inside a closed mesh", unitBox, id, closedBox, id, false},
        {"box through a tilted grid", unitBox, id, grid, turned({0, 0, 0}, 60, {1, 0, 0}), true},
        {"meshes are not tested against meshes", grid, id, closedBox, id, false},
    });
}

TEST(PhysicsOverlap, ErasedTrianglesNoLongerTouch) {
    Mesh grid = MeshBuilders::planeGrid(4, 4, 4, 4);
    const Shape sphere = SphereShape{{0, 0, 0}, 0.1f};
    // The point is a quarter of the way into the first cell on both axes. The cell's diagonal is
    // 0.35 away and its sides 0.25, so a radius of 0.1 reaches no neighbouring triangle.
    const glm::mat4 probe = at({-1.75f, 0.05f, -1.75f}); // over triangle 0 only
    Shape mesh = TriangleMeshShape(grid);
    ASSERT_TRUE(overlaps(sphere, probe, mesh, glm::mat4(1)));
    grid.eraseTriangle(0);
    // Updates the shape in place inside the variant, which is why mesh is not const. std::get
    // throws if the variant holds another type.
    std::get<TriangleMeshShape>(mesh).refresh(grid);
    EXPECT_FALSE(overlaps(sphere, probe, mesh, glm::mat4(1)));
}

TEST(PhysicsOverlap, ClosestPointOnTriangleRegions) {
    const glm::vec3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    struct Probe {
        glm::vec3 p, expected;
    };
    // Three corner regions, then three edges, then the interior. (2, 2, 0) lies beyond the long
    // edge and lands on its midpoint, (1, 1, 0); the last probe drops straight down from height 3.
    const Probe probes[] = {
        {{-1, -1, 1}, a},
        {{3, -1, 0}, b},
        {{-1, 3, 0}, c},
        {{1, -1, 0}, {1, 0, 0}},
        {{-1, 1, 0}, {0, 1, 0}},
        {{2, 2, 0}, {1, 1, 0}},
        {{0.5f, 0.5f, 3}, {0.5f, 0.5f, 0}},
    };
    for (const Probe& pr : probes)
        EXPECT_NEAR(glm::length(closestPointOnTriangle(pr.p, a, b, c) - pr.expected), 0.0f, 1e-6f);
}

TEST(PhysicsOverlap, WorldBoundsEnclosesEachShape) {
    const glm::mat4 m = glm::scale(turned({1, 2, 3}, 90, {0, 1, 0}), {2, 1, 1});
    const Bounds sphere = worldBounds(unitSphere, m);
    // The largest scale, 2, applies to the radius on all axes: 0.5 * 2 = 1.
    EXPECT_NEAR(glm::length(sphere.extents() - glm::vec3(1)), 0.0f, 1e-5f);
    const Bounds box = worldBounds(unitBox, m); // x scaled 2, then turned onto z
    EXPECT_NEAR(glm::length(box.extents() - glm::vec3(0.5f, 0.5f, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(box.center() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // The default box mesh has the same size as unitBox, so both must give the same bounds.
    const Bounds mesh = worldBounds(TriangleMeshShape(MeshBuilders::box()), m);
    EXPECT_NEAR(glm::length(mesh.extents() - box.extents()), 0.0f, 1e-5f);
}
