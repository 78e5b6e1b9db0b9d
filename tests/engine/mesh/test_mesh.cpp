// Mesh storage rules (erasing, validation, copies, revisions) and the procedural builders' geometry.
#include "engine/core/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

// Pins down what a mesh promises to code that caches data derived from it: which writes are
// accepted, what a refused write leaves behind, and how the two revision numbers move. The tests
// edit small meshes, or copies of them, and compare the result with a snapshot taken earlier. The
// last test turns to the builders and checks each triangle's winding, area and vertex normals. The
// helper here makes a unit square from two triangles that share the edge between vertices 1 and 2,
// with no normals or uvs given, so valid indices are 0 to 3.
Mesh twoTriangles() {
    Mesh m;
    m.setData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {}, {}, {0, 2, 1, 1, 2, 3});
    return m;
}

} // namespace

TEST(Mesh, ErasingShortensTheIndexListAndKeepsVerticesAndOrder) {
    // Two cells by one, at two triangles per cell.
    Mesh m = MeshBuilders::planeGrid(2, 2, 2, 1); // 4 triangles
    const auto before = m.triangles();
    const auto vertices = m.positions();
    const auto vertexRevision = m.vertexRevision();
    ASSERT_TRUE(m.eraseTriangle(1));
    // Triangle 1 owns indices 3 to 5, so the expected list is the first three indices followed by
    // everything from 6 on.
    std::vector<std::uint32_t> expected(before.begin(), before.begin() + 3);
    expected.insert(expected.end(), before.begin() + 6, before.end());
    EXPECT_EQ(m.triangles(), expected);
    EXPECT_EQ(m.triangleCount(), 3u);
    EXPECT_EQ(m.positions(), vertices);
    // An unchanged vertex revision tells holders of derived data that the vertices they worked
    // from still stand. TriangleMeshShape::refresh is expected to answer IndicesOnly after such an
    // erase.
    EXPECT_EQ(m.vertexRevision(), vertexRevision);
}

TEST(Mesh, ACopyIsAMeshOfItsOwn) {
    Mesh original = MeshBuilders::box();
    Mesh copy = original;
    // Copying is not a write, so both meshes carry the same revision until one of them is edited.
    EXPECT_EQ(copy.revision(), original.revision());
    ASSERT_TRUE(copy.eraseTriangle(0));
    EXPECT_EQ(original.triangleCount(), 12u);
    EXPECT_EQ(copy.triangleCount(), 11u);
    EXPECT_NE(copy.revision(), original.revision());
    // Two copies edited differently never share a revision.
    Mesh other = original;
    // Both copies started from the same revision and each had one edit. A counter private to each
    // mesh and raised by one would give them equal numbers for different contents.
    ASSERT_TRUE(other.eraseTriangle(5));
    EXPECT_NE(other.revision(), copy.revision());
}

TEST(Mesh, EveryWriteTakesANewRevisionAndOnlyVertexWritesANewVertexRevision) {
    Mesh m = twoTriangles();
    struct Case {
        const char* name;
        std::function<bool(Mesh&)> write;
        // Whether the write must also change vertexRevision. Positions and uvs count as vertex
        // data here; normals do not.
        bool vertexChange;
    };
    const Case cases[] = {
        {"setTriangles",
         [](Mesh& x) {
             return x.setTriangles({0, 1, 2});
         },
         false},
        {"eraseTriangle", [](Mesh& x) { return x.eraseTriangle(0); }, false},
        {"setNormals",
         [](Mesh& x) {
             return x.setNormals(std::vector<glm::vec3>(4, {0, 0, 1}));
         },
         false},
        {"recalculateNormals",
         [](Mesh& x) {
             x.recalculateNormals();
             return true;
         },
         false},
        {"setPositions",
         [](Mesh& x) {
             return x.setPositions(std::vector<glm::vec3>(4, {1, 2, 3}));
         },
         true},
        {"setUV",
         [](Mesh& x) {
             return x.setUV(std::vector<glm::vec2>(4, {0.5f, 0.5f}));
         },
         true},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps the writes independent: an earlier setTriangles would
        // otherwise leave one triangle for the erase case.
        Mesh copy = m;
        const auto revision = copy.revision();
        const auto vertexRevision = copy.vertexRevision();
        ASSERT_TRUE(c.write(copy)) << c.name;
        // Revisions must grow, not merely differ.
        EXPECT_GT(copy.revision(), revision) << c.name;
        EXPECT_EQ(copy.vertexRevision() != vertexRevision, c.vertexChange) << c.name;
    }
}

TEST(Mesh, RejectedWritesLogAnErrorAndLeaveTheMeshAlone) {
    struct Case {
        const char* name;
        std::function<bool(Mesh&)> write;
    };
    // Each write breaks one rule against a mesh with 4 vertices and 2 triangles. Index 4 and
    // triangle 2 are the first values out of range, and a single position is too few because the
    // indices reach 3. An empty uv list is refused by setUV, although setData takes empty normals
    // and uvs to mean there are none.
    const Case cases[] = {
        {"index list not a multiple of 3",
         [](Mesh& x) {
             return x.setTriangles({0, 1});
         }},
        {"index past the last vertex",
         [](Mesh& x) {
             return x.setTriangles({0, 1, 4});
         }},
        {"erase past the end", [](Mesh& x) { return x.eraseTriangle(2); }},
        {"normals of the wrong count",
         [](Mesh& x) {
             return x.setNormals({{0, 0, 1}});
         }},
        {"uvs of the wrong count", [](Mesh& x) { return x.setUV({}); }},
        {"fewer positions than the indices need",
         [](Mesh& x) {
             return x.setPositions({{0, 0, 0}});
         }},
        {"setData with mismatched normals",
         [](Mesh& x) {
             return x.setData({{0, 0, 0}}, {{0, 0, 1}, {0, 0, 1}}, {}, {});
         }},
    };
    for (const Case& c : cases) {
        Mesh m = twoTriangles();
        // The copy shares the revision, so the last check below catches a refused write that still
        // took a new number.
        const Mesh before = m;
        // Created just before the write, so that exactly one error is expected from the refusal.
        LogCapture log;
        EXPECT_FALSE(c.write(m)) << c.name;
        EXPECT_EQ(log.errorCount(), 1) << c.name;
        EXPECT_EQ(m.triangles(), before.triangles()) << c.name;
        EXPECT_EQ(m.positions(), before.positions()) << c.name;
        EXPECT_EQ(m.revision(), before.revision()) << c.name;
    }
}

TEST(Mesh, BoundsCoverEveryVertexAndFollowPositionWrites) {
    // The builder takes full side lengths, so the corners lie at half of each: 1, 2 and 3.
    Mesh m = MeshBuilders::box({2, 4, 6});
    EXPECT_EQ(m.bounds().min, glm::vec3(-1, -2, -3));
    EXPECT_EQ(m.bounds().max, glm::vec3(1, 2, 3));
    // Erasing does not shrink them: the vertices are still there.
    while (m.triangleCount() > 0) m.eraseTriangle(0);
    EXPECT_EQ(m.bounds().max, glm::vec3(1, 2, 3));
    // With the index list empty the vertices remain, so vertexCount() is still the right length
    // for the new positions.
    m.setPositions(std::vector<glm::vec3>(m.vertexCount(), {5, 5, 5}));
    EXPECT_EQ(m.bounds().center(), glm::vec3(5, 5, 5));
}

TEST(Mesh, RecalculatedNormalsAverageTheFacesAroundEachVertex) {
    // For the first face, 0, 2, 1, the edges are (0, 1, 0) and (1, 0, 0), and their cross product
    // is (0, 0, -1).
    Mesh m = twoTriangles(); // faces point to -z by their winding
    m.recalculateNormals();
    for (const glm::vec3& n : m.normals()) EXPECT_NEAR(glm::length(n - glm::vec3(0, 0, -1)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(m.faceNormal(0) - glm::vec3(0, 0, -1)), 0.0f, 1e-6f);
    // A vertex no triangle uses gets no direction.
    m.setTriangles({0, 2, 1});
    m.recalculateNormals();
    // Vertex 3 belonged only to the triangle just dropped. Its sum of face normals is zero, and
    // normalising that would give NaN, so it must stay zero.
    EXPECT_EQ(m.normals()[3], glm::vec3(0.0f));
}

TEST(MeshBuilders, ShapesAreWellFormedAndFaceOutwards) {
    struct Case {
        std::string name;
        Mesh mesh;
        // For the sphere, 16 segments by 8 rows of full quads would be 256 triangles. One per
        // segment is lost at each pole, where a quad shrinks to a triangle, leaving 224.
        std::size_t triangles;
        // Which way a face must point: away from the centre, or a fixed direction for flat shapes.
        std::function<glm::vec3(const glm::vec3& centroid)> outward;
    };
    // Works for shapes centred on the origin, where a face's centroid is itself a direction
    // pointing outwards.
    const auto away = [](const glm::vec3& c) { return c; };
    const Case cases[] = {
        {"box", MeshBuilders::box({1, 2, 3}), 12, away},
        {"sphere", MeshBuilders::uvSphere(0.5f, 16, 8), 2 * 16 * 7, away},
        {"capsule", MeshBuilders::capsule(0.5f, 3.0f, 12, 4), 2 * 12 * 8, away},
        {"grid", MeshBuilders::planeGrid(4, 2, 4, 3), 24,
         [](const glm::vec3&) { return glm::vec3(0, 1, 0); }},
        {"quad", MeshBuilders::quad(2, 1), 2, [](const glm::vec3&) { return glm::vec3(0, 0, -1); }},
    };
    for (const Case& c : cases) {
        const Mesh& m = c.mesh;
        ASSERT_EQ(m.triangleCount(), c.triangles) << c.name;
        // Fatal on mismatch, because the corner loop below indexes the normals with vertex
        // indices.
        ASSERT_EQ(m.normals().size(), m.vertexCount()) << c.name;
        ASSERT_EQ(m.uv().size(), m.vertexCount()) << c.name;
        for (const glm::vec2& t : m.uv()) {
            EXPECT_TRUE(t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1) << c.name;
        }
        for (std::size_t k = 0; k < m.triangleCount(); ++k) {
            const auto& tri = m.triangles();
            const glm::vec3 centroid =
                (m.positions()[tri[3 * k]] + m.positions()[tri[3 * k + 1]] + m.positions()[tri[3 * k + 2]]) /
                3.0f;
            const glm::vec3 face = m.faceNormal(k);
            // A triangle without area has no direction to normalise, so its normal would not have
            // length 1.
            ASSERT_NEAR(glm::length(face), 1.0f, 1e-4f) << c.name << " triangle " << k << " is degenerate";
            EXPECT_GT(glm::dot(face, c.outward(centroid)), 0.0f) << c.name << " triangle " << k;
            for (int corner = 0; corner < 3; ++corner) {
                const glm::vec3& n = m.normals()[tri[3 * k + corner]];
                EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.name;
                // Smooth normals on curved shapes lean away from the face normal, so only the same
                // side is required, not equality.
                EXPECT_GT(glm::dot(n, face), 0.0f) << c.name << " vertex normal disagrees with its face";
            }
        }
    }
}
