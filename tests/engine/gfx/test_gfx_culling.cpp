// What the renderer leaves out: back faces of closed meshes, objects outside the view, and GPU copies of
// unchanged mesh copies.
#include "support/GfxTestSupport.h"

#include "engine/render/MeshFilter.h"

using namespace gfx_test;

namespace {

using GfxCulling = GfxCameraFixture;

TEST_F(GfxCulling, AClosedMeshShowsItsOutsideOnlyUnlessTwoSidedOrDrawnTheOldWay) {
    // The camera inside a box sees only the box's back faces.
    struct Case {
        const char* label;
        glm::vec3 cameraAt;
        bool twoSided;
        bool oldWay;
        float scaleX; // -1 mirrors the object: its front faces wind the other way on screen
        bool seen;
    };
    const Case cases[] = {
        {"outside", {0, 0, -3}, false, false, 1.0f, true},
        {"outside, mirrored", {0, 0, -3}, false, false, -1.0f, true},
        {"inside", {0, 0, 0}, false, false, 1.0f, false},
        {"inside, mirrored", {0, 0, 0}, false, false, -1.0f, false},
        {"inside, two-sided", {0, 0, 0}, true, false, 1.0f, true},
        {"inside, the old way", {0, 0, 0}, false, true, 1.0f, true},
    };
    engine::Mesh box = engine::MeshBuilders::box(glm::vec3(1.0f));
    engine::GameObject& o = addMesh("Box", box, engine::Material("Red", {1, 0, 0, 1}), {0, 0, 0});
    for (const Case& c : cases) {
        box.twoSided = c.twoSided;
        o.getComponent<engine::MeshFilter>()->setMesh(std::make_shared<engine::Mesh>(box));
        o.transform().setLocalScale({c.scaleX, 1, 1});
        camera->transform().setPosition(c.cameraAt);
        renderer->setOldWay(c.oldWay);
        draw();
        const Rgba middle = at({kWidth / 2.0f, kHeight / 2.0f});
        EXPECT_EQ(!near(middle, rgba(kClear), 10), c.seen) << c.label;
    }
}

TEST_F(GfxCulling, ObjectsOutsideTheViewAreLeftOutAndThosePartlyInItAreDrawn) {
    const engine::Material grey("Grey", {0.5f, 0.5f, 0.5f, 1});
    addMesh("Behind", engine::MeshBuilders::box(glm::vec3(0.5f)), grey, {0, 0, -6});
    addMesh("FarLeft", engine::MeshBuilders::box(glm::vec3(0.5f)), grey, {-20, 0, 0});
    // Its centre is outside the picture, its edge inside.
    engine::GameObject& edge = addMesh("Edge", engine::MeshBuilders::box(glm::vec3(2.0f)), grey, {0, 0, 0});
    const float halfWidth = camera->ScreenToWorldPoint({kWidth, kHeight / 2.0f, 3.0f}).x;
    edge.transform().setPosition({halfWidth + 0.9f, 0, 0});
    draw();
    EXPECT_EQ(renderer->stats().culled, 2);
    EXPECT_EQ(renderer->stats().meshDraws, 1);
    EXPECT_FALSE(near(at({kWidth - 1.0f, kHeight / 2.0f}), rgba(kClear), 10));

    renderer->setOldWay(true);
    draw();
    EXPECT_EQ(renderer->stats().culled, 0);
    EXPECT_EQ(renderer->stats().meshDraws, 3);
}

TEST_F(GfxCulling, UnchangedCopiesOfAMeshShareOneGpuCopyUntilOneChanges) {
    const engine::Mesh content = engine::MeshBuilders::box(glm::vec3(0.5f));
    const engine::Material grey("Grey", {0.5f, 0.5f, 0.5f, 1});
    engine::GameObject& a = addMesh("A", content, grey, {-0.6f, 0, 0});
    draw();
    const std::size_t one = renderer->gpuMeshes(); // with the renderer's own quad for sprite masks
    addMesh("B", content, grey, {0.6f, 0, 0});
    draw();
    EXPECT_EQ(renderer->gpuMeshes(), one);

    // A changed copy (a tool erasing its triangles) gets buffers of its own; the other keeps its box.
    engine::Mesh& own = a.getComponent<engine::MeshFilter>()->mesh();
    // Every face but the one facing away from the camera (+z) goes.
    for (std::size_t k = own.triangleCount(); k-- > 0;)
        if (own.faceNormal(k).z < 0.5f) own.eraseTriangle(k);
    ASSERT_EQ(own.triangleCount(), 2u);
    draw();
    EXPECT_EQ(renderer->gpuMeshes(), one + 1);
    EXPECT_TRUE(near(at(*camera, {-0.6f, 0, -0.25f}), rgba(kClear), 2))
        << "only its far face is left, culled";
    EXPECT_FALSE(near(at(*camera, {0.6f, 0, -0.25f}), rgba(kClear), 10));
}

} // namespace
