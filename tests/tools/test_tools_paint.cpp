// Colour painting: cells count once, only for the cursor; the counter reports its tooth once past half of
// 324; the brush's texture point places the cursor; a finished tooth gets its colour and faded design.
#include <gtest/gtest.h>

#include <cmath>

#include "content/SaveKeys.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRotation.h"
#include "flow/RenderTeethRef.h"
#include "flow/TeethIndicator.h"
#include "flow/TeethRef.h"
#include "support/LevelFlowTestSupport.h"
#include "support/ToolTipTestSupport.h"
#include "tools/ColorToolScript.h"
#include "tools/GridMaskCounter.h"
#include "tools/MaskEnableOnTrigger.h"
#include "tools/PixelInstantiateTemp.h"

using namespace tool_tip_test;

namespace {

// Counts the reports of the counters, with the tooth positions reported.
struct ToothReports {
    // The event is static and outlives this object, so the destructor has to remove the same
    // object and method pair. Otherwise a later report would call a listener that no longer
    // exists.
    ToothReports() { GridMaskCounter::onTeethComplete.add(this, &ToothReports::heard); }
    ~ToothReports() { GridMaskCounter::onTeethComplete.remove(this, &ToothReports::heard); }
    void heard(int tooth) { teeth.push_back(tooth); }
    std::vector<int> teeth;
};

// A paint area with a row of `count` cells 1 unit apart along x, its counter and its cursor (inactive).
struct PaintRow {
    // Cells sit at local x = 0, 1, 2 and so on, far enough apart that the small cursor sphere
    // placed on one centre does not reach the next cell.
    PaintRow(engine::Scene& scene, int count) : area(scene.createObject("PaintArea_05")) {
        counter = &area.addComponent<GridMaskCounter>();
        counter->GridRef = 5;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& cell = scene.createObject("Cell_" + std::to_string(i), &area);
            cell.transform().setLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
            cell.addComponent<engine::BoxCollider>(glm::vec3(0.5f)).isTrigger = true;
            // The mask and the tween start disabled, so finding them enabled later shows that the
            // cell was counted.
            cell.addComponent<engine::SpriteMask>("Tex_PaintCell").setEnabled(false);
            cell.addComponent<engine::TweenRotation>().setEnabled(false);
            cell.addComponent<MaskEnableOnTrigger>().gridMaskCounter = counter;
            cells.push_back(&cell);
        }
        cursor = &scene.createObject("Cursor", &area);
        cursor->setTag("Cursor");
        cursor->addComponent<engine::SphereCollider>().setRadius(0.1f);
        // Parked well to the left of cell 0, so nothing is counted until a test moves the cursor.
        cursor->transform().setLocalPosition({-5.0f, 0.0f, 0.0f});
    }
    // Judges by the cell's mask, not by the counter, so a test can compare the two independently.
    bool touched(int i) const {
        return cells[static_cast<std::size_t>(i)]->getComponent<engine::SpriteMask>()->enabled();
    }

    engine::GameObject& area;
    GridMaskCounter* counter = nullptr;
    std::vector<engine::GameObject*> cells;
    engine::GameObject* cursor = nullptr;
};

TEST(PaintCells, TheCursorCountsEachCellOnceAndShowsItsPaint) {
    TipScene s;
    PaintRow row(s.scene, 3);
    s.frame();
    EXPECT_EQ(row.counter->count, 0);
    // Over cell 1, away and back, then over cell 2 and back over cell 1.
    for (float x : {1.0f, -5.0f, 1.0f, 2.0f, 1.0f}) {
        // The count goes 1 at x = 1, stays 1 at -5 and on the return to 1, becomes 2 at x = 2 and
        // stays 2 on the last visit. The cursor is placed, not swept, so the jump from 1 to -5
        // does not touch cell 0 on its way.
        row.cursor->transform().setLocalPosition({x, 0.0f, 0.0f});
        s.frame();
    }
    EXPECT_EQ(row.counter->count, 2);
    EXPECT_FALSE(row.touched(0));
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        engine::GameObject& cell = *row.cells[static_cast<std::size_t>(i)];
        EXPECT_TRUE(row.touched(i));
        EXPECT_TRUE(cell.getComponent<engine::TweenRotation>()->enabled());
        EXPECT_FALSE(cell.getComponent<engine::Collider>()->enabled()) << "a counted cell stops colliding";
    }
}

TEST(PaintCells, OnlyTheCursorTagCounts) {
    TipScene s;
    PaintRow row(s.scene, 2);
    // Both cells get a sphere with a wrong tag: the untagged cursor on cell 0 and a "Color" object
    // on cell 1. Contact alone must therefore not count, nor may the tag the paintable tooth
    // carries.
    row.cursor->setTag("Untagged");
    engine::GameObject& other = s.scene.createObject("Brush");
    other.setTag("Color");
    other.addComponent<engine::SphereCollider>().setRadius(0.1f);
    other.transform().setPosition({1.0f, 0.0f, 0.0f});
    row.cursor->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    s.frame();
    s.frame();
    EXPECT_EQ(row.counter->count, 0);
    EXPECT_FALSE(row.touched(0));
    EXPECT_FALSE(row.touched(1));
    EXPECT_TRUE(row.cells[0]->getComponent<engine::Collider>()->enabled());
}

TEST(PaintCells, TheAreaFillsEachActiveCellWithAPixelCopyBeforeItsFirstFrame) {
    TipScene s;
    engine::GameObject& pixel = s.scene.createObject("PixelTemplate");
    pixel.setActive(false);
    PaintRow row(s.scene, 3);
    // Switched off before the component is added and before any frame runs, so the fill sees two
    // active cells and one inactive one.
    row.cells[2]->setActive(false);
    row.area.addComponent<PixelInstantiateTemp>().pixelTemplate = pixel;
    s.frame();
    // A second frame shows that the copying does not repeat: the active cells still have exactly
    // one child.
    s.frame();
    EXPECT_EQ(row.cells[0]->childCount(), 1u);
    EXPECT_EQ(row.cells[1]->childCount(), 1u);
    EXPECT_EQ(row.cells[2]->childCount(), 0u) << "an inactive cell gets no copy";
}

TEST(PaintCounter, MoreThanHalfOf324FinishesTheToothOnce) {
    TipScene s;
    PaintRow row(s.scene, 1);
    ToothReports reports;
    // The count is written directly, since one cell could not reach it. Half of 324 is 162 and the
    // comparison is strict, so 162 reports nothing and 163 reports tooth 5, the value of GridRef.
    row.counter->count = 162;
    s.frame();
    EXPECT_TRUE(reports.teeth.empty()) << "162 of 324 is exactly half, not more";
    row.counter->count = 163;
    s.frame();
    ASSERT_EQ(reports.teeth, std::vector<int>{5});
    // Still above the threshold for three more frames, so a counter that compared without
    // remembering its report would report again.
    row.counter->count = 300;
    for (int i = 0; i < 3; ++i) s.frame();
    EXPECT_EQ(reports.teeth.size(), 1u) << "reported once";
}

// A tooth position 3 with its blinking indicator and its hidden "Color_Tooth" copy (a unit quad facing +z,
// texture point = position + 0.5), and the brush 0.5 in front with its local -x pointing at the quad.
struct BrushRig {
    explicit BrushRig(engine::Scene& scene)
        : tooth(scene.createObject("Tooth_03")), tip(scene.createObject("Tip")) {
        tooth.addComponent<TeethRef>().teethPos = 3;
        tooth.addComponent<TeethIndicator>().enable = true;
        auto mesh = std::make_shared<engine::Mesh>();
        // The corners at -0.5 and 0.5 carry texture coordinates 0 and 1, which makes the texture
        // point the position plus 0.5. Changing either list breaks the expected cursor places.
        // Both triangles run clockwise as seen from +z, the side the brush is on.
        mesh->setData({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {},
                      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 2, 1, 0, 3, 2});
        copy = &ErasableCopy(scene, tooth, "Color_Tooth", mesh, "Color", 9);
        // Starts hidden so that a test can tell whether painting made the copy visible.
        copy->addComponent<engine::MeshRenderer>(engine::Material("PaintTooth_03")).setEnabled(false);

        // A turn of -90 degrees about y carries local -x onto world -z, from the brush towards the
        // quad.
        tip.transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
        brush = &tip.addComponent<ColorToolScript>();
        engine::GameObject& cam = scene.createObject("RT_Cam");
        brush->RT_Cam = &cam.addComponent<engine::Camera>();
        // This is the s subtracted from the texture point. At 0.5 it cancels the quad's own offset
        // of 0.5, so the cursor's local x and y come out equal to the aimed position.
        brush->RT_Cam->orthographicSize = 0.5f;
        brush->particle = &scene.createObject("PaintDrops", &tip).addComponent<engine::ParticleEffect>();
        // The cursors are indexed by tooth position, so tooth 3 needs at least four entries. All
        // begin inactive, which lets a test see that a hit switched one on.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& c = scene.createObject("Cursor_" + std::to_string(i));
            c.setActive(false);
            brush->brushCursor.push_back(&c);
        }
    }
    void aimAt(glm::vec2 p) { tip.transform().setPosition({p.x, p.y, 0.5f}); }
    engine::GameObject& cursor() const { return *brush->brushCursor[3]; }

    engine::GameObject& tooth;
    engine::GameObject& tip;
    engine::GameObject* copy = nullptr;
    ColorToolScript* brush = nullptr;
};

class PaintBrush : public ::testing::Test {
  protected:
    // The flag is static and survives from test to test, so it is cleared on both sides: a value
    // left by earlier tests must not satisfy a check here, nor may one from here leak out.
    void SetUp() override { GameManager::isColor_teeth = false; }
    void TearDown() override { GameManager::isColor_teeth = false; }
};

TEST_F(PaintBrush, TheTexturePointUnderTheBrushPlacesTheToothsCursor) {
    struct Case {
        glm::vec2 aim;
        // For the aim (0.25, -0.1) the texture point is (0.75, 0.4), and taking 0.5 from both
        // gives the cursor (0.25, -0.1).
        glm::vec3 cursor; // (u - s, v - s, 0) with s = 0.5
    } cases[] = {{{0.25f, -0.1f}, {0.25f, -0.1f, 0}},
                 {{-0.4f, 0.3f}, {-0.4f, 0.3f, 0}},
                 {{0.1f, 0.45f}, {0.1f, 0.45f, 0}}};
    TipScene s;
    BrushRig rig(s.scene);
    // Checks the rig itself: if the brush did not point along -z, the cursor checks below would
    // fail for a reason unrelated to the mapping.
    EXPECT_NEAR(glm::distance(rig.tip.transform().transformDirection({-1, 0, 0}), glm::vec3(0, 0, -1)), 0.0f,
                1e-5f);
    s.press(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aim.x << ", " << c.aim.y);
        rig.aimAt(c.aim);
        s.frame();
        ASSERT_TRUE(rig.cursor().activeSelf());
        EXPECT_NEAR(glm::distance(rig.cursor().transform().localPosition(), c.cursor), 0.0f, 1e-4f);
    }
    EXPECT_FALSE(rig.tooth.getComponent<TeethIndicator>()->enable) << "painting stops the blink";
    EXPECT_TRUE(rig.copy->getComponent<engine::MeshRenderer>()->enabled()) << "the copy shows";
    // The tooth number comes from the TeethRef position, while colorteeth holds the copy and not
    // the tooth. The completion code depends on that pair and on the flag.
    EXPECT_EQ(rig.brush->getTeeth, 3);
    EXPECT_EQ(rig.brush->colorteeth.get(), rig.copy);
    EXPECT_TRUE(GameManager::isColor_teeth);
    EXPECT_TRUE(rig.brush->particle->isPlaying());
}

TEST_F(PaintBrush, AColorHitWithoutTexturePointLeavesTheCursorAndTheFlags) {
    TipScene s;
    BrushRig rig(s.scene);
    // The same tooth, but its collider is a box: no texture point exists.
    rig.copy->getComponent<engine::MeshCollider>()->setEnabled(false);
    // The aim is one that paints in the test above, and the copy keeps its "Color" tag. What
    // differs is the collider, so the missing texture point is what holds the brush back.
    rig.copy->addComponent<engine::BoxCollider>(glm::vec3(1.0f, 1.0f, 0.1f));
    rig.aimAt({0.25f, -0.1f});
    s.press(1);
    s.frame();
    EXPECT_FALSE(rig.cursor().activeSelf());
    EXPECT_FALSE(GameManager::isColor_teeth);
    EXPECT_TRUE(rig.tooth.getComponent<TeethIndicator>()->enable);
    EXPECT_FALSE(rig.brush->particle->isPlaying());
}

TEST_F(PaintBrush, MissingTheToothOrLiftingTheFingerStopsThePaintEffect) {
    TipScene s;
    BrushRig rig(s.scene);
    rig.aimAt({0.25f, -0.1f});
    // Down on frame 1 and up on frame 3: two painting frames, then the one in which the effect has
    // to stop.
    s.press(1, 3);
    s.frame();
    s.frame();
    EXPECT_TRUE(rig.brush->particle->isPlaying());
    s.frame();
    EXPECT_FALSE(rig.brush->particle->isPlaying()) << "finger up";
    const glm::vec3 kept = rig.cursor().transform().localPosition();
    // The finger is down again but the aim is x = 3, far past the quad's edge at 0.5. The silent
    // effect is therefore due to the miss and not to a lifted finger, and the cursor must keep its
    // last place.
    s.press(engine::Time::frameCount() + 1);
    rig.aimAt({3.0f, 0.0f});
    s.frame();
    EXPECT_FALSE(rig.brush->particle->isPlaying()) << "off the tooth";
    EXPECT_EQ(rig.cursor().transform().localPosition(), kept);
}

// The real game scene: a level with one Color task on teeth 4 and 6.
class PaintInGame : public level_flow_test::LevelFlowFixture {
  protected:
    GameManager& start(std::vector<int> teeth = {4, 6}) {
        // The task is set before the scene is loaded, and the brush is looked up afterwards in the
        // loaded manager's own tool. The pointer may be null, so tests assert it before use.
        firstLevelIs({level_flow_test::taskOf(GPType::Color, std::move(teeth))});
        GameManager& gm = loadAndStart();
        brush = gm.tools[GPType::Color]->getComponentInChildren<ColorToolScript>();
        return gm;
    }
    // Dereferences the search result unchecked, so the tooth must have a "Color_Tooth" child.
    engine::GameObject& copyOf(GameManager& gm, int tooth) {
        return *gm.teethPositions[tooth]->findChild("Color_Tooth");
    }
    // The paint areas are indexed by the same tooth positions as teethPositions.
    GridMaskCounter& counterOf(GameManager& gm, int tooth) {
        return *gm.renderTeethRef->renderTeethObjects[tooth]->getComponent<GridMaskCounter>();
    }
    ColorToolScript* brush = nullptr;
};

TEST_F(PaintInGame, AFinishedToothGetsTheColourAndTheSavedFadedDesignWhichFadesInTo0Point9) {
    GameManager& gm = start();
    ASSERT_NE(brush, nullptr);
    ASSERT_TRUE(brush->isActiveAndEnabled());
    const auto& faded = gm.levelManager->_teethDesignsFaded.teethDesignsFaded;
    ASSERT_GE(faded.size(), 2u);
    // The two designs must differ, or the later checks could not tell which saved value was used.
    ASSERT_NE(faded[0], faded[1]);

    // Tooth 4 painted with design 1 saved; tooth 6 finished after design 0 is saved, without painting again.
    store->SetInt(SaveKeys::TeethDesign, 1);
    engine::GameObject& copy4 = copyOf(gm, 4);
    // These lines stand for a stroke: the copy and the flag are what the brush leaves behind while
    // painting, and 163 is the first count past half. The next frame then reports the tooth.
    brush->colorteeth = &copy4;
    GameManager::isColor_teeth = true;
    counterOf(gm, 4).count = 163;
    frame();
    engine::MeshRenderer& copyRenderer = *copy4.getComponent<engine::MeshRenderer>();
    EXPECT_EQ(gm.teethPositions[4]->getComponent<engine::MeshRenderer>()->material().name, gm.colorMAt.name);
    EXPECT_EQ(copyRenderer.sharedMaterialName(), faded[1]);
    EXPECT_FALSE(gm.renderTeethRef->renderTeethObjects[4]->activeSelf()) << "the paint area goes off";
    EXPECT_FALSE(GameManager::isColor_teeth);

    // The fade-in stops at the first step reaching 0.9, never forced to 1.
    copyRenderer.material().color.a = 0.0f;
    // The overshoot allowed is one step of 2/60, about 0.033. At that rate 0.9 is reached after
    // about 27 of the 60 frames, so the rest show that the alpha holds there and does not go on to
    // 1.
    const float step = 2.0f / 60.0f;
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_GE(copyRenderer.material().color.a, 0.9f);
    EXPECT_LE(copyRenderer.material().color.a, 0.9f + step + 1e-4f);

    store->SetInt(SaveKeys::TeethDesign, 0);
    const std::string before = gm.teethPositions[6]->getComponent<engine::MeshRenderer>()->material().name;
    // Without this the unchanged name checked below could simply mean that the tooth had the
    // colour all along.
    ASSERT_NE(before, gm.colorMAt.name);
    // The flag was cleared by tooth 4's completion and is not set again, so this tooth is finished
    // without a stroke of its own.
    counterOf(gm, 6).count = 200;
    frame();
    EXPECT_EQ(copyOf(gm, 6).getComponent<engine::MeshRenderer>()->sharedMaterialName(), faded[0])
        << "the design is read at completion";
    EXPECT_EQ(gm.teethPositions[6]->getComponent<engine::MeshRenderer>()->material().name, before)
        << "no colour change without painting since the last completion";
    // Saving another design does not reach back to a tooth that is already finished.
    EXPECT_EQ(copyOf(gm, 4).getComponent<engine::MeshRenderer>()->sharedMaterialName(), faded[1]);
}

// The colour change runs at the first completion after painting, whichever tooth is reported.
TEST_F(PaintInGame, TheFirstCompletionAfterPaintingColoursTheLastPaintedToothThroughTheBrush) {
    GameManager& gm = start();
    ASSERT_NE(brush, nullptr);
    brush->colorteeth = &copyOf(gm, 6);
    GameManager::isColor_teeth = true;
    // Reports tooth 4 while the brush last painted tooth 6. The colour follows the brush's copy
    // and goes to both that copy and its tooth; the number passed in does not decide it.
    gm.ToothCompletion(4);
    EXPECT_FALSE(GameManager::isColor_teeth);
    EXPECT_EQ(copyOf(gm, 6).getComponent<engine::MeshRenderer>()->material().name, gm.colorMAt.name);
    EXPECT_EQ(gm.teethPositions[6]->getComponent<engine::MeshRenderer>()->material().name, gm.colorMAt.name);
}

} // namespace

namespace {

TEST_F(PaintInGame, HoldingTheBrushOnAColourToothMovesThatToothsCursorAndItsCellsCount) {
    // The brush rests in front of the upper front teeth.
    GameManager& gm = start({2, 3});
    ASSERT_NE(brush, nullptr);
    engine::ScriptedInput input;
    // Scripted input is addressed by absolute frame number, hence the offset from the current
    // count: the press falls on the next frame.
    input.load(std::to_string(engine::Time::frameCount() + 1) + " pointer-down 10 10\n");
    runtime->setInputSource(&input);
    for (int i = 0; i < 10; ++i) frame();
    // The input is a local object, so it is detached before the first assert below that could
    // leave the test early.
    runtime->setInputSource(nullptr);
    ASSERT_TRUE(GameManager::isColor_teeth) << "the resting brush reaches a colour tooth";
    const int tooth = brush->getTeeth;
    // Either tooth of the task will do, since the resting pose decides which one the ray meets.
    // The checks that follow use whichever it was.
    EXPECT_TRUE(tooth == 2 || tooth == 3);
    EXPECT_TRUE(brush->brushCursor[tooth]->activeSelf());
    // Nothing writes the count here: it rises because the moved cursor really touches the cells of
    // that tooth's area.
    EXPECT_GT(counterOf(gm, tooth).count, 0);
}

} // namespace

namespace {

// The brush sound: started when painting starts, not again while it goes on; stopped on every frame without
// painting (not only on the first), and when the brush goes.
TEST_F(PaintInGame, TheBrushSoundRunsOnlyWhilePainting) {
    GameManager& gm = start({2, 3});
    ASSERT_NE(brush, nullptr);
    run(1.0); // the brush settles into its tilt
    silence();
    engine::ScriptedInput input;
    const int f = engine::Time::frameCount();
    // The frames run below add up to this script: 1 for the press, 5 more to f+6, 6 more to f+12
    // where the finger lifts, 1 to f+13, and 3 to f+16 where it presses again. Changing a loop
    // length means changing these numbers too.
    input.load(std::to_string(f + 1) + " pointer-down 10 10\n" + std::to_string(f + 12) + " pointer-up\n" +
               std::to_string(f + 16) + " pointer-down 10 10\n");
    runtime->setInputSource(&input);
    frame();
    ASSERT_TRUE(GameManager::isColor_teeth) << "the resting brush paints at the press";
    EXPECT_TRUE(playing(9)) << "painting starts the sound";
    for (int i = 0; i < 5; ++i) frame();
    // Five frames at 1/60 second come to about 0.083 seconds, past the 0.05 checked. A sound
    // restarted on each frame would stay near zero.
    const float into = AudioManager::instance->sounds[9]->time();
    EXPECT_GT(into, 0.05f) << "held painting does not restart it";

    // f+12: the finger lifts.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_FALSE(playing(9));
    // Whatever starts it again while the brush does not paint is stopped on the next frame.
    AudioManager::instance->PlaySFX(9);
    ASSERT_TRUE(playing(9));
    frame();
    EXPECT_FALSE(playing(9)) << "stopped on every frame without painting";

    // f+16: painting again, then the brush is put away mid-stroke.
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(playing(9));
    // No frame is run between this and the check, so the sound has to stop during the deactivation
    // itself, not in a later update.
    gm.currentTool->setActive(false);
    EXPECT_FALSE(playing(9)) << "the brush going stops it";
    runtime->setInputSource(nullptr);
}

} // namespace
