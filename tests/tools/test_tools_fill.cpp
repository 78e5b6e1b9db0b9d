// The filler: the filling's alpha rises with contact, a filled tooth is finished once, and the pain that
// grows with the level fails it once when the meter is full.
#include <gtest/gtest.h>

#include "content/SaveKeys.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"
#include "flow/TeethIndicator.h"
#include "flow/TeethRef.h"
#include "support/LevelFlowTestSupport.h"
#include "support/ToolTipTestSupport.h"
#include "tools/HoleFillScript.h"

using namespace tool_tip_test;

namespace {

// A tooth with its blinking cavity and its clear "Fill_Tooth" copy, and the filler's tip 0.2 in front.
struct FillRig {
    explicit FillRig(engine::Scene& scene)
        : tooth(scene.createObject("Tooth_08")), tip(scene.createObject("Tip")) {
        auto mesh = QuadStack(2);
        tooth.addComponent<engine::MeshFilter>(mesh);
        TeethRef& ref = tooth.addComponent<TeethRef>();
        ref.teethPos = 8;
        engine::GameObject& hole = scene.createObject("hole", &tooth);
        hole.addComponent<TeethIndicator>().enable = true;
        ref.hole = hole;
        fill = &ErasableCopy(scene, tooth, "Fill_Tooth", mesh, "Fill", 8);
        fill->addComponent<engine::MeshRenderer>(engine::Material("Mat_Fill", glm::vec4(1, 1, 1, 0)));
        tip.transform().setPosition({0.25f, -0.1f, 0.2f});
        filler = &tip.addComponent<HoleFillScript>();
        filler->particle = &scene.createObject("Foam", &tip).addComponent<engine::ParticleEffect>();
    }
    float alpha() const { return fill->getComponent<engine::MeshRenderer>()->material().color.a; }
    engine::GameObject& hole() const { return *tooth.getComponent<TeethRef>()->hole; }

    engine::GameObject& tooth;
    engine::GameObject& tip;
    engine::GameObject* fill = nullptr;
    HoleFillScript* filler = nullptr;
};

TEST(HoleFill, TwoSecondsOfContactFillTheToothAndAFilledToothTakesNoMore) {
    TipScene s;
    FillRig rig(s.scene);
    s.press(1);
    s.frame();
    EXPECT_FALSE(rig.hole().getComponent<TeethIndicator>()->enable) << "the first contact stops the blink";
    for (int i = 1; i < 118; ++i) s.frame();
    EXPECT_LT(rig.alpha(), 1.0f);
    EXPECT_TRUE(rig.hole().activeSelf());
    // Bounded steps land on exactly 1 (within a frame or two of rounding).
    for (int i = 0; i < 4 && rig.alpha() < 1.0f; ++i) s.frame();
    EXPECT_FLOAT_EQ(rig.alpha(), 1.0f);
    EXPECT_FALSE(rig.hole().activeSelf());
    EXPECT_EQ(rig.fill->tag(), "Untagged");
    EXPECT_FLOAT_EQ(s.pain(), 0.0f) << "filling does not hurt at level index 0";
    for (int i = 0; i < 30; ++i) s.frame();
    EXPECT_FLOAT_EQ(rig.alpha(), 1.0f);
    EXPECT_FALSE(rig.filler->particle->isPlaying()) << "an Untagged tooth is not filled again";
}

TEST(HoleFill, LiftingTheFingerKeepsThePartialFillAndLetsThePainFall) {
    TipScene s;
    FillRig rig(s.scene);
    s.setPain(0.5f);
    s.press(1, 61);
    for (int i = 0; i < 60; ++i) s.frame();
    EXPECT_NEAR(rig.alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(rig.filler->particle->isPlaying());
    for (int i = 0; i < 60; ++i) s.frame();
    EXPECT_NEAR(rig.alpha(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(s.pain(), 0.0f);
    EXPECT_FALSE(rig.filler->particle->isPlaying());
}

TEST(HoleFill, AFilledToothShowsTheHappyFaceAndPainAbove0Point8TheSadOne) {
    TipScene s;
    PatientFace face(s.scene);
    FillRig rig(s.scene);
    s.press(1);
    for (int i = 0; i < 125 && rig.alpha() < 1.0f; ++i) s.frame();
    ASSERT_FLOAT_EQ(rig.alpha(), 1.0f);
    EXPECT_TRUE(face.happy());
    EXPECT_FALSE(face.sad());
    // Off the filled tooth the pain falls, by 1/60 a frame: sad while it is above 0.8.
    s.setPain(0.83f);
    s.frame();
    EXPECT_TRUE(face.sad());
    EXPECT_FALSE(face.happy());
}

// The real game scene's pain meter and game manager, with a filler rig added to it.
class HoleFillInGame : public level_flow_test::LevelFlowFixture {};

TEST_F(HoleFillInGame, AtLevelIndex50OneSecondFillsTheMeterAndFailsTheLevelOnce) {
    GameManager& gm = load();
    gm.currentLevel = 50;
    engine::Image& pain = *UIHandler::instance->painBar;
    pain.setFillAmount(0.0f);
    FillRig rig(*engine::LoadedScenes().front());
    level_flow_test::EventCount failed(GameManager::onLevelFailed);
    engine::ScriptedInput input;
    input.load(std::to_string(engine::Time::frameCount() + 1) + " pointer-down 10 10\n");
    runtime->setInputSource(&input);

    for (int i = 0; i < 58; ++i) frame();
    EXPECT_LT(pain.fillAmount(), 1.0f);
    EXPECT_EQ(failed.count, 0);
    for (int i = 0; i < 4 && failed.count == 0; ++i) frame();
    EXPECT_FLOAT_EQ(pain.fillAmount(), 1.0f);
    EXPECT_EQ(failed.count, 1);
    EXPECT_FALSE(rig.filler->enabled());
    EXPECT_FALSE(AudioManager::instance->sounds[5]->enabled());
    const float filled = rig.alpha();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(failed.count, 1) << "the failure is raised once";
    EXPECT_FLOAT_EQ(rig.alpha(), filled) << "after the failure the tool no longer fills";
    runtime->setInputSource(nullptr);
}

// The last cavity filled on the frame the meter fills: the level is complete, and the failure that follows in
// the same frame is not raised on top of it.
TEST_F(HoleFillInGame, TheLastFillingOnTheFrameTheMeterFillsCompletesTheLevelOnly) {
    const int levelIndex = 26;
    catalogue._LevelsData._Levels[levelIndex]._gamePlays = {level_flow_test::taskOf(GPType::Fill, {8})};
    store->SetInt(SaveKeys::level, levelIndex);
    GameManager& gm = load();
    ASSERT_EQ(gm.currentLevel, levelIndex);
    FillRig rig(*engine::LoadedScenes().front());
    rig.fill->getComponent<engine::MeshRenderer>()->material().color.a = 0.9999f;
    UIHandler::instance->painBar->setFillAmount(0.9999f);
    level_flow_test::EventCount failed(GameManager::onLevelFailed);
    level_flow_test::EventCount complete(GameManager::onLevelComplete);
    engine::ScriptedInput input;
    input.load(std::to_string(engine::Time::frameCount() + 1) + " pointer-down 10 10\n");
    runtime->setInputSource(&input);
    frame();
    EXPECT_FLOAT_EQ(rig.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(UIHandler::instance->painBar->fillAmount(), 1.0f);
    run(1.0);
    runtime->setInputSource(nullptr);
    EXPECT_EQ(complete.count, 1);
    EXPECT_EQ(failed.count, 0) << "a level has one outcome";
    EXPECT_EQ(store->GetInt(SaveKeys::level), levelIndex + 1);
}

} // namespace
