// Mesh filters copy their mesh on first write; clones share what the original draws until they write.
#include "engine/mesh/MeshBuilders.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Two task teeth made from one tooth mesh, as the level set-up makes them.
struct TwoTeeth : ::testing::Test {
    // Both filters receive the same shared pointer, so the tooth must be built before them. The
    // fixture keeps its own pointer to compare addresses and counts with.
    Runtime runtime;
    Scene& scene = runtime.scenes().createScene("S");
    std::shared_ptr<Mesh> tooth = std::make_shared<Mesh>(MeshBuilders::box());
    GameObject& a = scene.createObject("A");
    GameObject& b = scene.createObject("B");
    MeshFilter& fa = a.addComponent<MeshFilter>(tooth);
    MeshFilter& fb = b.addComponent<MeshFilter>(tooth);
};

TEST_F(TwoTeeth, ErasingOneCopyLeavesTheSharedMeshAndTheOtherCopyAlone) {
    const std::size_t full = tooth->triangleCount();
    // Calling mesh() gives B its own copy before A is edited, so the check on copyB covers two
    // separate copies as well as the shared original.
    Mesh& copyB = fb.mesh();
    ASSERT_TRUE(fa.mesh().eraseTriangle(0));
    // The second call to mesh() returns the copy made by the first, so the two erasures add up to
    // full - 2. Index 0 is valid again because another triangle has taken its place.
    ASSERT_TRUE(fa.mesh().eraseTriangle(0));

    EXPECT_EQ(fa.mesh().triangleCount(), full - 2);
    EXPECT_EQ(tooth->triangleCount(), full);
    EXPECT_EQ(copyB.triangleCount(), full);
    // sharedMesh() goes on naming the original after the copy is made, while currentMesh() moves
    // to the copy.
    EXPECT_EQ(fa.sharedMesh(), tooth);
    EXPECT_EQ(fa.currentMesh(), &fa.mesh());
    EXPECT_NE(&fa.mesh(), &fb.mesh());
    // The vertex list never changes when triangles go.
    EXPECT_EQ(fa.mesh().vertexCount(), tooth->vertexCount());
}

TEST_F(TwoTeeth, ReadingDoesNotCopyAndTheFirstWriteCopiesOnce) {
    EXPECT_EQ(fa.currentMesh(), tooth.get());
    EXPECT_FALSE(fa.hasOwnMesh());
    // Asking for the writable mesh is what makes the copy, even if nothing is then changed. The
    // address comparison shows that a second call does not copy again.
    Mesh& first = fa.mesh();
    EXPECT_TRUE(fa.hasOwnMesh());
    EXPECT_EQ(&fa.mesh(), &first);
    // The instance handle a collider keeps is the one the edits go into.
    EXPECT_EQ(fa.meshInstance().get(), &first);
    EXPECT_EQ(MeshFilter::currentMeshOf(a).get(), &first);
    EXPECT_EQ(MeshFilter::currentMeshOf(b).get(), tooth.get());
}

TEST_F(TwoTeeth, SetMeshForgetsTheOwnCopy) {
    fa.mesh().eraseTriangle(0);
    auto other = std::make_shared<Mesh>(MeshBuilders::quad());
    // Assigning a mesh drops the edited copy, so the filter draws the new shared mesh directly.
    fa.setMesh(other);
    EXPECT_FALSE(fa.hasOwnMesh());
    EXPECT_EQ(fa.currentMesh(), other.get());
}

TEST_F(TwoTeeth, AddedMeshColliderTakesTheObjectsCurrentMesh) {
    fa.mesh().eraseTriangle(0);
    // The collider takes the mesh that is current when it is added. A has already been written to,
    // so it gets A's own copy; B has not, so it gets the shared tooth.
    auto& collider = a.addComponent<MeshCollider>();
    auto& other = b.addComponent<MeshCollider>();
    EXPECT_EQ(collider.mesh().get(), &fa.mesh());
    EXPECT_EQ(other.mesh().get(), tooth.get());
}

TEST(RenderMesh, FilterWithoutMeshWritesIntoAnEmptyMeshOfItsOwn) {
    Runtime runtime;
    GameObject& o = runtime.scenes().createScene("S").createObject("O");
    MeshFilter& f = o.addComponent<MeshFilter>();
    // Reading a filter that has no mesh gives null, but asking for the writable mesh creates an
    // empty one. An object without a filter also gives null.
    EXPECT_EQ(f.currentMesh(), nullptr);
    EXPECT_EQ(f.mesh().triangleCount(), 0u);
    EXPECT_EQ(MeshFilter::currentMeshOf(runtime.scenes().createScene("T").createObject("Bare")), nullptr);
}

TEST_F(TwoTeeth, CloneSharesWhatTheOriginalDrawsAndKeepsItsOwnMaterials) {
    a.addComponent<MeshRenderer>(Material("Dirt", {0.5f, 0.4f, 0.3f, 1.0f}));
    fa.mesh().eraseTriangle(0);
    const std::size_t erased = fa.mesh().triangleCount();

    GameObject& clone = Instantiate(a);
    auto* cf = clone.getComponent<MeshFilter>();
    auto* cr = clone.getComponent<MeshRenderer>();
    ASSERT_NE(cf, nullptr);
    ASSERT_NE(cr, nullptr);
    // The clone has no copy of its own, yet it points at A's edited copy rather than at the
    // original tooth, so it starts with the triangle already erased.
    EXPECT_FALSE(cf->hasOwnMesh());
    EXPECT_EQ(cf->currentMesh(), &fa.mesh());

    // The first write splits the clone off: its count drops to erased - 1 and A's stays at erased.
    cf->mesh().eraseTriangle(0);
    EXPECT_EQ(cf->mesh().triangleCount(), erased - 1);
    EXPECT_EQ(fa.mesh().triangleCount(), erased);

    // Materials are separate from the start, so fading the clone leaves A's alpha at 1.
    cr->material().color.a = 0.0f;
    EXPECT_EQ(a.getComponent<MeshRenderer>()->material().color.a, 1.0f);
    EXPECT_EQ(cr->sharedMaterialName(), "Dirt");
}

} // namespace
