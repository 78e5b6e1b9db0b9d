/*
 * Checks mesh sharing at two levels: mesh filters spawned into separate scenes from one art part,
 * and direct lookups through art::SharedMesh. Both tests compare pointers to tell sharing from
 * equal content, then erase a triangle to show where sharing ends.
 */
#include "engine/mesh/MeshBuilders.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "scenes/art/ArtCache.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/art/SharedMeshes.h"
#include "scenes/clinic/ArtObjects.h"

#include <gtest/gtest.h>

namespace {

// Two scenes made from one cached chair draw the cache's meshes; an edit in one scene copies its own.
TEST(SharedMeshes, ScenesDrawTheCachedArtAndAnEditStaysInItsObject) {
    engine::Runtime runtime;
    engine::Scene& first = runtime.scenes().createScene("A");
    engine::Scene& second = runtime.scenes().createScene("B");
    engine::MaterialLibrary libraryA, libraryB;
    const art::ArtPart& chair = art::Cached<art::MakeChair>(0);
    engine::MeshFilter* a = clinic_authoring::SpawnArtPart(first, chair, nullptr, libraryA)
                                .getComponentInChildren<engine::MeshFilter>(true);
    engine::MeshFilter* b = clinic_authoring::SpawnArtPart(second, chair, nullptr, libraryB)
                                .getComponentInChildren<engine::MeshFilter>(true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->currentMesh(), b->currentMesh());
    const std::size_t full = a->currentMesh()->triangleCount();
    // Index 0 must exist for the erase below, and with an unsigned count of 0, full - 1 would wrap
    // round.
    ASSERT_GT(full, 0u);

    ASSERT_TRUE(a->mesh().eraseTriangle(0));
    EXPECT_EQ(a->currentMesh()->triangleCount(), full - 1);
    EXPECT_EQ(b->currentMesh()->triangleCount(), full);
    // The count alone would also match if b had received a private copy; the pointer rules that
    // out.
    EXPECT_EQ(b->currentMesh(), b->sharedMesh().get());
}

TEST(SharedMeshes, OnlyUnchangedCopiesOfOneMeshShare) {
    engine::Mesh box = engine::MeshBuilders::box();
    box.name = "Box";
    // A separate object, so its match below cannot come from the address of box.
    const engine::Mesh copy = box;
    engine::Mesh renamed = box;
    // Geometry stays equal here, so the name alone must separate the two.
    renamed.name = "Other";
    engine::Mesh edited = box;
    ASSERT_TRUE(edited.eraseTriangle(0));

    const auto shared = art::SharedMesh(box);
    EXPECT_EQ(art::SharedMesh(copy), shared);
    EXPECT_NE(art::SharedMesh(renamed), shared);
    EXPECT_NE(art::SharedMesh(edited), shared);
    EXPECT_EQ(art::SharedMesh(edited)->triangleCount(), box.triangleCount() - 1);
}

} // namespace
