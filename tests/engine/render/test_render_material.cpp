// Material tables, the missing-material fallback and per-renderer material instances.
#include "engine/core/Log.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The tests below rely on these values: three entries, Fill with alpha 0, and Design1 keeping the
// default colour, whose red is 1.
MaterialTable teethMaterials() {
    MaterialTable table;
    Material fill("Fill", {1.0f, 1.0f, 1.0f, 0.0f});
    Material paint("Paint0");
    paint.renderTexture = "RT_Paint0";
    Material design("Design1");
    design.texture = "design_1";
    table.add(fill);
    table.add(paint);
    table.add(design);
    return table;
}

TEST(RenderMaterialTable, FindsAndCopiesByName) {
    const MaterialTable table = teethMaterials();
    ASSERT_NE(table.find("Paint0"), nullptr);
    EXPECT_EQ(table.find("Paint0")->renderTexture, "RT_Paint0");
    EXPECT_EQ(table.find("Nope"), nullptr);

    // instantiate hands out a copy, so turning its red to 0 leaves the table's entry at 1 while
    // the texture name is carried over.
    Material copy = table.instantiate("Design1");
    copy.color.r = 0.0f;
    EXPECT_EQ(table.find("Design1")->color.r, 1.0f);
    EXPECT_EQ(copy.texture, "design_1");
    EXPECT_EQ(table.size(), 3u);
}

TEST(RenderMaterialTable, LaterDefinitionReplacesEarlier) {
    MaterialTable table = teethMaterials();
    // Adding a name that is already there overwrites that entry, so the size stays at 3.
    table.add(Material("Fill", {0, 0, 1, 1}));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.find("Fill")->color, glm::vec4(0, 0, 1, 1));
}

TEST(RenderMaterialTable, MissingNameGivesMagentaAndIsLoggedOncePerName) {
    const MaterialTable table = teethMaterials();
    // The capture has to exist before the lookups, because it is what counts their errors.
    LogCapture log;
    const Material a = table.instantiate("Gold");
    // The second Gold lookup still returns the same fallback but logs nothing. Three calls with
    // two distinct names therefore give two errors.
    const Material b = table.instantiate("Gold");
    const Material c = table.instantiate("Silver");
    EXPECT_EQ(a.color, Material::kMissingColor);
    EXPECT_EQ(a.name, "Gold");
    EXPECT_EQ(b, a);
    EXPECT_EQ(c.color, Material::kMissingColor);
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.contains("Gold"));
    EXPECT_TRUE(log.contains("Silver"));
}

TEST(RenderMaterial, TransparentWhenSeeThroughOrAuthoredSo) {
    struct Case {
        float alpha;
        bool forced;
        bool transparent;
    };
    // The limit is exactly 1: alpha 0.99 already counts as transparent, and at alpha 1 only the
    // forced flag makes it so.
    for (const Case& c : {Case{1.0f, false, false}, Case{0.99f, false, true}, Case{0.0f, false, true},
                          Case{1.0f, true, true}}) {
        Material m("M", {1, 1, 1, c.alpha});
        m.forceTransparent = c.forced;
        EXPECT_EQ(m.transparent(), c.transparent) << "alpha " << c.alpha << " forced " << c.forced;
    }
}

// The table must be declared before the two renderers, since their initialisers take materials
// from it. Both objects carry the same name, so the tests tell them apart by reference.
struct Renderers : ::testing::Test {
    Runtime runtime;
    Scene& scene = runtime.scenes().createScene("S");
    MaterialTable table = teethMaterials();
    MeshRenderer& first =
        scene.createObject("Fill_Tooth").addComponent<MeshRenderer>(table.instantiate("Fill"));
    MeshRenderer& second =
        scene.createObject("Fill_Tooth").addComponent<MeshRenderer>(table.instantiate("Fill"));
};

TEST_F(Renderers, EachRendererEditsItsOwnInstance) {
    // material() returns a reference into the renderer's own slot, so the edit stays there and
    // reaches neither the other renderer nor the table.
    first.material().color.a = 0.5f;
    EXPECT_EQ(first.material().color.a, 0.5f);
    EXPECT_EQ(second.material().color.a, 0.0f);
    EXPECT_EQ(table.find("Fill")->color.a, 0.0f);
    EXPECT_TRUE(first.material().transparent());
}

TEST_F(Renderers, SlotZeroReplacementKeepsTheOtherSlotsAndRemembersNames) {
    first.setMaterials({table.instantiate("Paint0"), table.instantiate("Design1")});
    first.material().color.g = 0.2f;
    EXPECT_EQ(first.sharedMaterialName(0), "Paint0");
    EXPECT_EQ(first.sharedMaterialName(1), "Design1");
    // An index past the last slot gives an empty name, just as material(2) below gives null.
    EXPECT_EQ(first.sharedMaterialName(2), "");

    // Copy the list, replace slot 0, apply it to two renderers: each gets its own copies.
    std::vector<Material> mats = first.materials();
    // mats is a separate vector, so replacing its slot 0 changes no renderer until setMaterials is
    // called. The green edit made above goes with the old slot 0.
    mats[0] = Material("Colour", {0.9f, 0.1f, 0.1f, 1.0f});
    first.setMaterials(mats);
    second.setMaterials(mats);
    // Both renderers were given the same list. If they shared it, this write would turn the second
    // one's blue from 0.1 to 0.7.
    first.material().color.b = 0.7f;
    EXPECT_EQ(second.material().color.b, 0.1f);
    EXPECT_EQ(first.sharedMaterialName(0), "Colour");
    ASSERT_EQ(second.materialCount(), 2u);
    EXPECT_EQ(second.material(1)->texture, "design_1");
    EXPECT_EQ(second.material(2), nullptr);

    // setMaterial replaces slot 0 alone; the count of 2 shows that the second slot survives,
    // unlike with setMaterials, which replaces the whole list.
    first.setMaterial(table.instantiate("Fill"));
    EXPECT_EQ(first.materialCount(), 2u);
    EXPECT_EQ(first.sharedMaterialName(0), "Fill");
}

TEST_F(Renderers, EnabledFlagAndVisibility) {
    EXPECT_TRUE(first.isVisible());
    first.setEnabled(false);
    EXPECT_FALSE(first.isVisible());
    // Deactivating the object hides the renderer without touching its own enabled flag, so
    // visibility needs both.
    second.gameObject().setActive(false);
    EXPECT_TRUE(second.enabled());
    EXPECT_FALSE(second.isVisible());
}

TEST_F(Renderers, RendererWithoutMaterialsGetsTheFallbackInsteadOfFailing) {
    MeshRenderer& bare = scene.createObject("Bare").addComponent<MeshRenderer>();
    LogCapture log;
    // The first access to an empty renderer creates one slot with the magenta fallback and logs
    // it. Later calls return that same slot, so the red edit from 1 to 0.95 is kept and the error
    // count stays at 1.
    bare.material().color.r = 0.95f;
    EXPECT_EQ(bare.materialCount(), 1u);
    EXPECT_EQ(bare.material().color, glm::vec4(0.95f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(log.errorCount(), 1);
}

} // namespace
