// Ray casts against mesh shapes: triangle index in the current list, uv, closest hit, reach, back faces,
// world matrices, and the cheap refresh after erasing triangles.
#include "engine/core/Random.h"
#include "engine/mesh/MeshBuilders.h"
#include "engine/physics/RayIntersect.h"
#include "engine/physics/Shape.h"
#include "engine/physics/TriangleMeshShape.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// A 4 x 4 grid of unit cells on y = 0 from -2 to 2. Cell (i, j) holds triangles 2(4j + i) (the half with
// fx + fz < 1) and 2(4j + i) + 1; uv = ((x + 2) / 4, (z + 2) / 4).
class PhysicsMeshGrid : public ::testing::Test {
  protected:
    Mesh grid = MeshBuilders::planeGrid(4, 4, 4, 4);

    static std::uint32_t triangleAt(float x, float z) {
        const int i = static_cast<int>(std::floor(x + 2)), j = static_cast<int>(std::floor(z + 2));
        const float fx = x + 2 - static_cast<float>(i), fz = z + 2 - static_cast<float>(j);
        return static_cast<std::uint32_t>(2 * (4 * j + i) + (fx + fz > 1 ? 1 : 0));
    }
    // Centre of an original triangle of the grid, for probing.
    static glm::vec2 centreOf(std::uint32_t k) {
        const int cell = static_cast<int>(k / 2), i = cell % 4, j = cell / 4;
        const float off = k % 2 == 0 ? 0.25f : 0.75f;
        return {static_cast<float>(i) - 2 + off, static_cast<float>(j) - 2 + off};
    }
    static std::optional<MeshRayHit> castDown(const TriangleMeshShape& shape, glm::vec2 xz,
                                              float maxD = kInf) {
        return shape.raycast({xz.x, 5, xz.y}, {0, -1, 0}, maxD);
    }
};

// Closest hit over the mesh's current list, one triangle at a time: the reference for the tree.
std::optional<std::pair<std::uint32_t, float>> bruteForce(const Mesh& m, const glm::vec3& o,
                                                          const glm::vec3& d) {
    std::optional<std::pair<std::uint32_t, float>> best;
    const auto& t = m.triangles();
    const auto& p = m.positions();
    for (std::size_t k = 0; k < m.triangleCount(); ++k) {
        const auto hit = rayTriangle(o, d, p[t[3 * k]], p[t[3 * k + 1]], p[t[3 * k + 2]], kInf);
        if (hit && (!best || hit->distance < best->second))
            best = std::make_pair(static_cast<std::uint32_t>(k), hit->distance);
    }
    return best;
}

Mesh lumpySphere() {
    Mesh m = MeshBuilders::uvSphere(1.0f, 32, 17);
    std::vector<glm::vec3> p = m.positions();
    for (glm::vec3& v : p) v *= 1.0f + 0.15f * std::sin(5 * v.x) * std::cos(3 * v.y);
    m.setPositions(p);
    return m;
}

} // namespace

TEST_F(PhysicsMeshGrid, HitReportsTriangleUvDistanceAndNormal) {
    const TriangleMeshShape shape(grid);
    const glm::vec2 points[] = {{-1.8f, -1.8f}, {-1.2f, -1.3f}, {0.3f, 1.6f}, {1.9f, 1.9f}, {0.5f, -0.9f}};
    for (const glm::vec2& xz : points) {
        const auto hit = castDown(shape, xz);
        ASSERT_TRUE(hit) << xz.x << "," << xz.y;
        EXPECT_EQ(hit->triangleIndex, triangleAt(xz.x, xz.y)) << xz.x << "," << xz.y;
        EXPECT_FLOAT_EQ(hit->distance, 5.0f);
        EXPECT_NEAR(glm::length(hit->textureCoord - (xz + 2.0f) / 4.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(hit->point - glm::vec3(xz.x, 0, xz.y)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(hit->normal - glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    }
    EXPECT_FALSE(castDown(shape, {2.5f, 0}));
}

TEST_F(PhysicsMeshGrid, ReachBackFacesAndDirection) {
    const TriangleMeshShape shape(grid);
    EXPECT_FALSE(castDown(shape, {0.1f, 0.2f}, 4.99f));
    EXPECT_TRUE(castDown(shape, {0.1f, 0.2f}, 5.0f));
    // From below the back face counts; the normal stays the face's own.
    const auto below = shape.raycast({0.1f, -3, 0.2f}, {0, 1, 0}, kInf);
    ASSERT_TRUE(below);
    EXPECT_FLOAT_EQ(below->distance, 3.0f);
    EXPECT_EQ(below->triangleIndex, triangleAt(0.1f, 0.2f));
    EXPECT_NEAR(below->normal.y, 1.0f, 1e-6f);
    EXPECT_FALSE(shape.raycast({0.1f, 5, 0.2f}, {0, 1, 0}, kInf));
}

TEST_F(PhysicsMeshGrid, ErasedTrianglesStopHittingAndLaterIndicesMoveDown) {
    TriangleMeshShape shape(grid);
    std::vector<std::uint32_t> alive; // original triangle id at each current index
    for (std::uint32_t k = 0; k < 32; ++k) alive.push_back(k);
    Random random(7);
    while (!alive.empty()) {
        const auto k = static_cast<std::size_t>(random.below(static_cast<int>(alive.size())));
        ASSERT_TRUE(grid.eraseTriangle(k));
        alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(k));
        ASSERT_EQ(shape.refresh(grid), TriangleMeshShape::Refresh::IndicesOnly);
        ASSERT_EQ(shape.triangleCount(), alive.size());
        for (std::uint32_t original = 0; original < 32; ++original) {
            const auto hit = castDown(shape, centreOf(original));
            const auto at = std::find(alive.begin(), alive.end(), original);
            if (at == alive.end()) {
                EXPECT_FALSE(hit) << "erased triangle " << original << " still hit";
            } else {
                ASSERT_TRUE(hit) << "triangle " << original << " lost";
                EXPECT_EQ(hit->triangleIndex, static_cast<std::uint32_t>(at - alive.begin()));
            }
        }
    }
}

TEST_F(PhysicsMeshGrid, RefreshSaysHowMuchWorkItDid) {
    TriangleMeshShape shape(grid);
    EXPECT_EQ(shape.refresh(grid), TriangleMeshShape::Refresh::Unchanged);

    // A copy that was erased elsewhere shares the vertex set: an index-only refresh.
    Mesh copy = grid;
    copy.eraseTriangle(3);
    copy.eraseTriangle(3);
    EXPECT_EQ(shape.refresh(copy), TriangleMeshShape::Refresh::IndicesOnly);
    EXPECT_EQ(castDown(shape, centreOf(6))->triangleIndex, 4u);

    // Reordered triangles cannot be matched to the tree: rebuilt, and indices follow the new order.
    std::vector<std::uint32_t> reversed;
    for (std::size_t k = grid.triangleCount(); k-- > 0;)
        reversed.insert(reversed.end(), grid.triangles().begin() + 3 * k,
                        grid.triangles().begin() + 3 * k + 3);
    grid.setTriangles(reversed);
    EXPECT_EQ(shape.refresh(grid), TriangleMeshShape::Refresh::Rebuilt);
    EXPECT_EQ(castDown(shape, centreOf(0))->triangleIndex, 31u);

    // Moved vertices need a new tree.
    std::vector<glm::vec3> raised = grid.positions();
    for (glm::vec3& p : raised) p.y += 1;
    grid.setPositions(raised);
    EXPECT_EQ(shape.refresh(grid), TriangleMeshShape::Refresh::Rebuilt);
    EXPECT_FLOAT_EQ(castDown(shape, centreOf(0))->distance, 4.0f);
}

TEST_F(PhysicsMeshGrid, ShapesOverAnErasedCopyAndOverTheFullMeshBothHold) {
    // The first shape over this vertex set sees an erased copy; the full mesh must still work afterwards.
    Mesh copy = grid;
    copy.eraseTriangle(0);
    const TriangleMeshShape overCopy(copy);
    const TriangleMeshShape overFull(grid);
    EXPECT_FALSE(castDown(overCopy, centreOf(0)));
    ASSERT_TRUE(castDown(overFull, centreOf(0)));
    EXPECT_EQ(castDown(overFull, centreOf(0))->triangleIndex, 0u);
    EXPECT_EQ(castDown(overCopy, centreOf(5))->triangleIndex, 4u);
    EXPECT_EQ(castDown(overFull, centreOf(5))->triangleIndex, 5u);
    grid.eraseTriangle(3);
    const TriangleMeshShape afterErase(grid);
    EXPECT_EQ(castDown(afterErase, centreOf(5))->triangleIndex, 4u);
    EXPECT_EQ(afterErase.triangleCount(), 31u);
}

TEST_F(PhysicsMeshGrid, WorldMatrixWithRotationAndNonUniformScale) {
    // Rotating 90 degrees about x puts the grid in the plane z = 3, facing +z; local (x, 0, z) lands at
    // (2x + 1, 2 - 3z, 3).
    const glm::mat4 m = glm::translate(glm::mat4(1), {1, 2, 3}) *
                        glm::rotate(glm::mat4(1), glm::radians(90.0f), {1, 0, 0}) *
                        glm::scale(glm::mat4(1), {2, 1, 3});
    const Shape shape = TriangleMeshShape(grid);
    const glm::vec2 points[] = {{-1.8f, -1.8f}, {0.3f, 1.6f}, {1.9f, 1.9f}, {-0.4f, 0.45f}};
    for (const glm::vec2& xz : points) {
        const glm::vec3 target(2 * xz.x + 1, 2 - 3 * xz.y, 3);
        const auto hit = raycast(shape, m, Ray(target + glm::vec3(0, 0, 10), {0, 0, -1}), kInf);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->triangleIndex, static_cast<std::int32_t>(triangleAt(xz.x, xz.y)));
        EXPECT_NEAR(hit->distance, 10.0f, 1e-4f);
        EXPECT_NEAR(glm::length(hit->point - target), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(hit->normal - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(hit->textureCoord - (xz + 2.0f) / 4.0f), 0.0f, 1e-5f);
        // A slanted ray: distance is measured in world units whatever the scale.
        const glm::vec3 from = target + glm::vec3(3, 4, 12);
        const auto slanted = raycast(shape, m, Ray(from, target - from), kInf);
        ASSERT_TRUE(slanted);
        EXPECT_NEAR(slanted->distance, 13.0f, 1e-3f);
    }
    // Squashed flat: nothing to hit.
    EXPECT_FALSE(raycast(shape, glm::scale(glm::mat4(1), {1, 0, 1}), Ray({0, 5, 0}, {0, -1, 0}), kInf));
}

TEST(PhysicsMeshShape, ClosestHitWinsThroughAClosedMesh) {
    const Shape box = TriangleMeshShape(MeshBuilders::box());
    const Mesh reference = MeshBuilders::box();
    const auto front = raycast(box, glm::mat4(1), Ray({0.1f, 0.2f, -5}, {0, 0, 1}), kInf);
    ASSERT_TRUE(front);
    EXPECT_FLOAT_EQ(front->distance, 4.5f);
    EXPECT_NEAR(glm::length(front->normal - glm::vec3(0, 0, -1)), 0.0f, 1e-6f);
    EXPECT_NEAR(
        glm::length(reference.faceNormal(static_cast<std::size_t>(front->triangleIndex)) - front->normal),
        0.0f, 1e-6f);
    // From inside, the far wall's back face is the first surface.
    const auto inside = raycast(box, glm::mat4(1), Ray({0.1f, 0.2f, 0}, {0, 0, 1}), kInf);
    ASSERT_TRUE(inside);
    EXPECT_FLOAT_EQ(inside->distance, 0.5f);
    EXPECT_NEAR(inside->normal.z, 1.0f, 1e-6f);
}

TEST(PhysicsMeshShape, TreeAgreesWithBruteForceWhileErasing) {
    Mesh mesh = lumpySphere();
    TriangleMeshShape shape(mesh);
    Random random(42);
    int ties = 0;
    for (int round = 0; round < 6; ++round) {
        for (int r = 0; r < 150; ++r) {
            const glm::vec3 target((random.unit() - 0.5f) * 2.4f, (random.unit() - 0.5f) * 2.4f,
                                   (random.unit() - 0.5f) * 2.4f);
            const glm::vec3 origin((random.unit() - 0.5f) * 8.0f, (random.unit() - 0.5f) * 8.0f, 4.0f);
            const glm::vec3 dir = glm::normalize(target - origin);
            const auto expected = bruteForce(mesh, origin, dir);
            const auto hit = shape.raycast(origin, dir, kInf);
            ASSERT_EQ(hit.has_value(), expected.has_value()) << "round " << round << " ray " << r;
            if (!hit) continue;
            // Shared edges may tie; then either triangle is right, so the distance is what must agree.
            EXPECT_NEAR(hit->distance, expected->second, 1e-6f);
            if (hit->triangleIndex != expected->first) ++ties;
        }
        for (int e = 0; e < 120; ++e)
            mesh.eraseTriangle(
                static_cast<std::size_t>(random.below(static_cast<int>(mesh.triangleCount()))));
        ASSERT_EQ(shape.refresh(mesh), TriangleMeshShape::Refresh::IndicesOnly);
    }
    EXPECT_LT(ties, 5) << "the tree reports other triangles than the brute force far too often";
}

TEST(PhysicsMeshShape, EmptyMeshesHitNothing) {
    Mesh mesh = MeshBuilders::box();
    while (mesh.triangleCount() > 0) mesh.eraseTriangle(mesh.triangleCount() - 1);
    const TriangleMeshShape shape(mesh);
    EXPECT_EQ(shape.triangleCount(), 0u);
    EXPECT_FALSE(shape.raycast({0, 0, -5}, {0, 0, 1}, kInf));
    EXPECT_TRUE(shape.localBounds().empty());
    EXPECT_FALSE(TriangleMeshShape().raycast({0, 0, -5}, {0, 0, 1}, kInf));
}
