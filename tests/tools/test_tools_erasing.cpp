// The scraper and the grinder: one triangle per hit, the collider following the mesh, the clean and shaped
// limits, the pain meter and the edge-triggered effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"
#include "flow/TeethRef.h"
#include "support/LevelFlowTestSupport.h"
#include "support/ToolTipTestSupport.h"
#include "tools/CutMesh.h"
#include "tools/RayCastingTool.h"
#include "tools/ShapeProgress.h"
#include "tools/ShapeToolScript.h"

using namespace tool_tip_test;

namespace {

// A tooth of 100 triangles (300 indices) with its dirt copy, and the scraper's tip 0.2 in front of it.
class ScraperFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto mesh = QuadStack(50);
        tooth.addComponent<engine::MeshFilter>(mesh);
        tooth.addComponent<TeethRef>().teethPos = 7;
        dirt = &ErasableCopy(s.scene, tooth, "Dirt_Tooth", mesh, "Dirt", 12);
        engine::GameObject& tip = s.scene.createObject("Tip");
        tip.transform().setPosition({0.25f, -0.1f, 0.2f});
        engine::GameObject& circle = s.scene.createObject("circle", &tip);
        circle.transform().setLocalPosition({0.0f, 0.05f, 0.0f});
        scraper = &tip.addComponent<RayCastingTool>();
        scraper->circle = circle;
        scraper->particle = &s.scene.createObject("Spray", &tip).addComponent<engine::ParticleEffect>();
        scraper->dirtparticle =
            &s.scene.createObject("DirtBits", &tip).addComponent<engine::ParticleEffect>();
        RayCastingTool::onHappy.add(this, &happy, [this] { ++happy; });
    }
    void TearDown() override { RayCastingTool::onHappy.remove(this, &happy); }

    TipScene s;
    engine::GameObject& tooth = s.scene.createObject("Tooth_07");
    engine::GameObject* dirt = nullptr;
    RayCastingTool* scraper = nullptr;
    int happy = 0;
};

TEST_F(ScraperFixture, EachHeldFrameErasesTheNextTriangleUntilLessThanFourFifthsAreLeft) {
    s.press(1);
    // 240 of 300 indices is exactly 0.8, not below: that hit still erases (to 237); the next finds 237 and
    // finishes without erasing.
    for (int frame = 1; frame <= 21; ++frame) {
        s.frame();
        ASSERT_EQ(TrianglesOf(*dirt), static_cast<std::size_t>(100 - frame)) << "frame " << frame;
        ASSERT_TRUE(dirt->activeSelf());
        ASSERT_EQ(happy, 0);
    }
    s.frame();
    EXPECT_FALSE(dirt->activeSelf());
    EXPECT_EQ(TrianglesOf(*dirt), 79u);
    EXPECT_EQ(happy, 1);
    EXPECT_EQ(TrianglesOf(tooth), 100u) << "the tooth's own mesh measures progress and stays whole";
    for (int i = 0; i < 10; ++i) s.frame();
    EXPECT_EQ(happy, 1) << "a finished tooth is reported once";
}

TEST_F(ScraperFixture, TheMarkerSitsAtItsOffsetLessTheDistanceToTheDirt) {
    s.frame();
    const glm::vec3 p = scraper->circle->transform().localPosition();
    EXPECT_NEAR(p.x, 0.35f - 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(p.y, 0.05f);
}

TEST_F(ScraperFixture, ItLightsThePainFrameAndThePainFallsBy1PerSecondWhenIdle) {
    s.setPain(0.5f);
    s.frame();
    EXPECT_TRUE(s.ui->painBar->gameObject().parent()->activeSelf());
    for (int i = 0; i < 29; ++i) s.frame();
    EXPECT_FLOAT_EQ(s.pain(), 0.0f) << "0.5 gone in half a second and held at exactly 0";
}

TEST_F(ScraperFixture, ScrubbingBeforeLevelIndex100LeavesThePainWhereItIs) {
    s.setPain(0.5f);
    s.press(1);
    for (int i = 0; i < 10; ++i) s.frame();
    EXPECT_FLOAT_EQ(s.pain(), 0.5f);
}

// The effects start once per run of erasing frames and stop once per run of idle frames.
TEST_F(ScraperFixture, EffectsStartAndStopOnTheEdges) {
    struct Step {
        int frame;
        bool playing;
    };
    s.press(3, 6);
    const Step steps[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, true}, {6, false}, {7, false}};
    for (const Step& step : steps) {
        s.frame();
        EXPECT_EQ(scraper->particle->isPlaying(), step.playing) << "frame " << step.frame;
        EXPECT_EQ(scraper->dirtparticle->isPlaying(), step.playing) << "frame " << step.frame;
    }
    // A restart while idle is not undone by a second stop: the stop happened once, at the edge.
    scraper->particle->Play();
    s.frame();
    EXPECT_TRUE(scraper->particle->isPlaying());
}

TEST_F(ScraperFixture, AHitOnAnotherTagErasesNothing) {
    dirt->setTag("Untagged");
    s.press(1);
    for (int i = 0; i < 5; ++i) s.frame();
    EXPECT_EQ(TrianglesOf(*dirt), 100u);
    EXPECT_FALSE(scraper->particle->isPlaying());
}

// A "shaped" object with its base mesh (100 triangles) and two lumps of 50 triangles each.
class GrinderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        tooth.addComponent<TeethRef>().teethPos = 0;
        engine::GameObject& shaped = s.scene.createObject("shaped", &tooth);
        shaped.addComponent<engine::MeshFilter>(QuadStack(50));
        progress = &shaped.addComponent<ShapeProgress>();
        // A lump vanishes at the hit that finds fewer than 40 of the base's 100 triangles left in it.
        progress->completionThreshold = 0.4f;
        progress->a = ErasableCopy(s.scene, shaped, "a", QuadStack(25), "Shape", 13);
        progress->b = ErasableCopy(s.scene, shaped, "b", QuadStack(25), "Shape", 13);
        progress->b->transform().setPosition({2.0f, 0.0f, 0.0f});
        grinder = &tip.addComponent<ShapeToolScript>();
        grinder->particle = &s.scene.createObject("Dust", &tip).addComponent<engine::ParticleEffect>();
    }
    void aimAt(engine::GameObject& piece) {
        tip.transform().setPosition(piece.transform().position() + glm::vec3(0.25f, -0.1f, 0.2f));
    }

    TipScene s;
    engine::GameObject& tooth = s.scene.createObject("Tooth_00");
    engine::GameObject& tip = s.scene.createObject("Tip");
    ShapeProgress* progress = nullptr;
    ShapeToolScript* grinder = nullptr;
};

TEST_F(GrinderFixture, APieceVanishesAtTheHitThatFindsItsShareBelowTheThreshold) {
    s.press(1);
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        engine::GameObject& piece = std::string(name) == "a" ? *progress->a : *progress->b;
        engine::GameObject& other = std::string(name) == "a" ? *progress->b : *progress->a;
        aimAt(piece);
        // 150 indices down to 120 (share 0.4, not below) takes 11 erasing hits; the 12th finds 117.
        for (int hit = 1; hit <= 11; ++hit) {
            s.frame();
            ASSERT_EQ(TrianglesOf(piece), static_cast<std::size_t>(50 - hit)) << "hit " << hit;
        }
        s.frame();
        EXPECT_FALSE(piece.activeSelf());
        EXPECT_EQ(TrianglesOf(piece), 39u);
        EXPECT_EQ(TrianglesOf(other), std::string(name) == "a" ? 50u : 39u);
    }
}

TEST_F(GrinderFixture, GrindingRaisesThePainBy3PerSecondAndIdlingLowersItBy1) {
    aimAt(*progress->a);
    s.press(1, 7);
    for (int i = 0; i < 6; ++i) s.frame();
    EXPECT_NEAR(s.pain(), 6.0f * 3.0f / 60.0f, 1e-5f);
    for (int i = 0; i < 60; ++i) s.frame();
    EXPECT_FLOAT_EQ(s.pain(), 0.0f);
}

TEST(CutMeshRemoval, OnlyTheHitObjectsOwnMeshLosesTheTriangleAndTheSharedMeshStaysWhole) {
    TipScene s;
    auto shared = QuadStack(3);
    engine::GameObject& parent = s.scene.createObject("Parent");
    parent.addComponent<engine::MeshFilter>(shared);
    engine::GameObject& piece = ErasableCopy(s.scene, parent, "Piece", shared, "Untagged", 0);
    s.frame();
    CutTriangle(piece, 1);
    EXPECT_EQ(TrianglesOf(piece), 5u);
    EXPECT_EQ(shared->triangleCount(), 6u);
    // The rebuilt collider sees the edited mesh on the next frame.
    s.frame();
    auto hit = engine::Physics::Raycast({-0.25f, 0.1f, 1.0f}, {0, 0, -1}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &piece);
    EXPECT_FLOAT_EQ(hit->distance, 1.01f) << "the front quad's triangle is gone";
}

class ScraperSounds : public level_flow_test::LevelFlowFixture {};

// Sounds 0 and 1 start at the scraper's first press only. The end of the first Dirt task stops them with the
// scraper, and a second Dirt task of the same level scrubs without them.
TEST_F(ScraperSounds, ASecondDirtTaskOfTheLevelScrubsWithoutSounds0And1) {
    firstLevelIs({level_flow_test::taskOf(GPType::Dirt, {0}), level_flow_test::taskOf(GPType::Dirt, {11})});
    GameManager& gm = loadAndStart();
    engine::GameObject& scraper = *gm.tools[static_cast<std::size_t>(GPType::Dirt)];
    ASSERT_EQ(gm.currentTool.get(), &scraper);
    engine::ScriptedInput input;
    runtime->setInputSource(&input);
    const auto pressFor = [&](int frames) {
        const auto now = engine::Time::frameCount();
        input.load(std::to_string(now + 1) + " pointer-down 10 10\n" + std::to_string(now + frames + 1) +
                   " pointer-up\n");
        for (int i = 0; i < frames; ++i) frame();
    };

    pressFor(3);
    EXPECT_TRUE(playing(0) && playing(1)) << "the first press of the level starts them";
    frame();
    ASSERT_TRUE(DevShortcuts::FinishNextTooth());
    run(1.0);
    ASSERT_EQ(gm.currentGamePlay, 1);
    ASSERT_EQ(gm.currentTool.get(), &scraper) << "the same scraper comes back for the second task";
    EXPECT_FALSE(playing(0) || playing(1)) << "stopped when the first task's scraper went";

    pressFor(30);
    EXPECT_FALSE(playing(0) || playing(1)) << "the second task's presses do not start them again";
    runtime->setInputSource(nullptr);
}

// The grinder's reward cuts on the game scene's pain meter and level reward. Frames of 1/64 s make each
// grinding step exactly 3/64, so the pain can land on 0.83 or 0.89 exactly.
class GrinderRewardCuts : public level_flow_test::LevelFlowFixture {};

TEST_F(GrinderRewardCuts, HalvedOnlyWhenThePainLandsOn0Point83AndDividedBy3OnEveryFrameAbove0Point89) {
    constexpr float kStep = 3.0f / 64.0f;
    struct Case {
        const char* name;
        float startPain;
        std::vector<int> rewards; // after each grinding frame, from 729
    };
    const Case cases[] = {
        {"lands on 0.83: halved once, then thirds above 0.89", 0.83f - kStep, {364, 364, 121, 40}},
        {"passes 0.83 without landing on it: no halving", 0.79f, {729, 729, 243, 81}},
        {"lands on 0.89: not above it yet", 0.89f - kStep, {729, 243, 81, 27}},
        {"held at a full meter: a third on every frame", 1.0f, {243, 81, 27, 9}},
    };
    GameManager& gm = load();
    engine::Scene& scene = *engine::LoadedScenes().front();
    UIHandler& ui = *UIHandler::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A grindable piece far from the mouth, under a base of the same size (no ShapeProgress: it never
        // goes).
        engine::GameObject& base = scene.createObject("GrindBase");
        base.transform().setPosition({100.0f, 100.0f, 100.0f});
        base.addComponent<engine::MeshFilter>(QuadStack(50));
        ErasableCopy(scene, base, "piece", QuadStack(50), "Shape", 13);
        engine::GameObject& tip = scene.createObject("GrinderTip");
        tip.transform().setPosition(base.transform().position() + glm::vec3(0.25f, -0.1f, 0.2f));
        tip.addComponent<ShapeToolScript>();
        runtime->frame(1.0 / 64.0);

        gm.levelReward = 729;
        ui.painBar->setFillAmount(c.startPain);
        engine::ScriptedInput input;
        input.load(std::to_string(engine::Time::frameCount() + 1) + " pointer-down 10 10\n");
        runtime->setInputSource(&input);
        std::vector<int> rewards;
        for (std::size_t i = 0; i < c.rewards.size(); ++i) {
            runtime->frame(1.0 / 64.0);
            rewards.push_back(gm.levelReward);
        }
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(ui.damage, gm.levelReward) << "each cut goes through the screen controller's damage";
        input.load(std::to_string(engine::Time::frameCount() + 1) + " pointer-up\n");
        engine::Destroy(tip);
        engine::Destroy(base);
        runtime->frame(1.0 / 64.0);
        runtime->setInputSource(nullptr);
    }
}

} // namespace
