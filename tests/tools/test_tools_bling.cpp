// The gem wand: a short press on a marked tooth sets its jewel and reports the tooth once; sliding off or
// lifting restarts the press. And the pliers' rest pose: resting, they touch no tooth, yet turning and the
// Change band bring them onto every one.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"
#include "flow/TeethRef.h"
#include "support/LevelFlowTestSupport.h"
#include "support/ToolTipTestSupport.h"
#include "tools/BlingToolScript.h"
#include "tools/ToolRotate.h"

using namespace tool_tip_test;

namespace {

// Two tooth positions side by side, each with its inactive gem and its "Bling_Tooth" copy (a quad facing
// +z at z = 0), and the wand's tip 0.2 in front of the first.
struct BlingRig {
    // The tag goes onto both copies, so a test can build teeth the wand must ignore by passing
    // something other than "Bling". The rig keeps a reference to the scene passed in, which
    // therefore has to outlive it.
    explicit BlingRig(TipScene& s, const std::string& tag = "Bling") : scene(s) {
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& tooth = s.scene.createObject("Tooth_0" + std::to_string(i + 1));
            tooth.transform().setPosition({2.0f * static_cast<float>(i), 0.0f, 0.0f});
            TeethRef& ref = tooth.addComponent<TeethRef>();
            // Positions count from 1 here while the rig's own indices count from 0: index 0 is
            // position 1, named Tooth_01, and that is the name the log check looks for.
            ref.teethPos = i + 1;
            engine::GameObject& gem = s.scene.createObject("gem", &tooth);
            gem.setActive(false);
            ref.gem = gem;
            copies[static_cast<std::size_t>(i)] =
                &ErasableCopy(s.scene, tooth, "Bling_Tooth", QuadStack(1), tag, 0);
        }
        wand = &tip.addComponent<BlingToolScript>();
        wand->particle = &s.scene.createObject("Sparkles", &tip).addComponent<engine::ParticleEffect>();
        circle = &s.scene.createObject("circle", &tip);
        wand->circle = *circle;
        aimAt(0);
    }
    // Tooth i stands at x = 2i, so the tip goes to x = 0.25 or 2.25, off the quad's centre but in
    // front of it. With the quad at z = 0, the tip's z is also the hit distance of 0.2.
    void aimAt(int i) { tip.transform().setPosition({2.0f * static_cast<float>(i) + 0.25f, -0.1f, 0.2f}); }
    // The pointer held from the next frame for `frames` frames, then lifted.
    void hold(int frames) {
        // With 10 frames already counted, hold(19) scripts the press for frame 11 and the lift for
        // frame 30, while the loop runs 11 to 29. The finger is thus still down on return, and a
        // caller that wants the lift has to run one more frame.
        const int f = engine::Time::frameCount();
        scene.input.load(std::to_string(f + 1) + " pointer-down 10 10\n" + std::to_string(f + frames + 1) +
                         " pointer-up\n");
        for (int i = 0; i < frames; ++i) scene.frame();
    }
    bool gemShown(int i) const { return tooth(i).getComponent<TeethRef>()->gem->activeSelf(); }
    // The tooth is found through its copy's parent, so the copies must stay attached to their
    // teeth for gemShown to work.
    engine::GameObject& tooth(int i) const { return *copies[static_cast<std::size_t>(i)]->parent(); }
    engine::GameObject& copy(int i) const { return *copies[static_cast<std::size_t>(i)]; }
    bool sparkling() const { return wand->particle->isPlaying(); }

    // Must stay declared above tip, whose initializer already creates an object through this
    // reference; members are initialized in declaration order.
    TipScene& scene;
    std::array<engine::GameObject*, 2> copies{};
    engine::GameObject& tip = scene.scene.createObject("Tip");
    engine::GameObject* circle = nullptr;
    BlingToolScript* wand = nullptr;
};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa". The log phrases counted here cannot overlap themselves.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(Bling, AShortPressOfGameTimeSetsTheGemAndFinishesTheTooth) {
    struct Case {
        float timeScale;
        // Both limits keep two frames clear of the exact duration, 19 and 23 around 21 and 40 and
        // 44 around 42, so rounding in the summed frame times cannot decide the result.
        int framesTooFew; // held this long, the gem is not set yet
        int framesEnough;
    };
    // 0.35 s of game time: 21 frames at full speed, twice as many at half speed.
    for (const Case c : {Case{1.0f, 19, 23}, Case{0.5f, 40, 44}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        TipScene s;
        BlingRig rig(s);
        // The scale is global and would leak into later tests, so the end of the loop body puts it
        // back to 1. The checks in between are EXPECTs, which do not return early, so a failed one
        // does not skip that.
        engine::Time::setTimeScale(c.timeScale);
        engine::LogCapture log;
        rig.hold(c.framesTooFew);
        EXPECT_TRUE(rig.sparkling()) << "the wand twinkles while it presses";
        EXPECT_FALSE(rig.gemShown(0));
        EXPECT_EQ(rig.copy(0).tag(), "Bling");
        // This frame delivers the lift that hold left pending. Without it the next hold would
        // carry on the same press, and its frame count would prove nothing about a fresh one.
        s.frame();
        EXPECT_FALSE(rig.sparkling()) << "lifting the finger stops the twinkles";

        rig.hold(c.framesEnough);
        EXPECT_TRUE(rig.gemShown(0));
        // A finished tooth is closed in two ways: it loses the tag the wand looks for and its
        // collider is switched off.
        EXPECT_EQ(rig.copy(0).tag(), "Untagged");
        EXPECT_FALSE(rig.copy(0).getComponent<engine::Collider>()->enabled());
        EXPECT_EQ(Count(log.text(), "gem set on Tooth_01"), 1);
        EXPECT_FALSE(rig.gemShown(1));
        // The ring is the tip's child, so its local z is the marker lift less the hit distance of
        // 0.2.
        EXPECT_NEAR(rig.circle->transform().localPosition().z, BlingToolScript::kMarkerLift - 0.2f, 1e-4f)
            << "the ring lies on the tooth";
        engine::Time::setTimeScale(1.0f);
    }
}

TEST(Bling, ASetGemMakesThePatientHappy) {
    TipScene s;
    PatientFace face(s.scene);
    BlingRig rig(s);
    // Starting from a sad face makes the happy one evidence of a change, not of whatever the face
    // showed at first.
    face.expressions->SadFace();
    rig.hold(23);
    ASSERT_TRUE(rig.gemShown(0));
    EXPECT_TRUE(face.happy());
    EXPECT_FALSE(face.sad());
}

TEST(Bling, SlidingToAnotherToothOrLiftingRestartsThePress) {
    TipScene s;
    BlingRig rig(s);
    engine::LogCapture log;
    const int f = engine::Time::frameCount();
    // No lift is scripted, so the finger stays down through the slide and the change of tooth
    // alone has to restart the press.
    s.input.load(std::to_string(f + 1) + " pointer-down 10 10\n");
    for (int i = 0; i < 15; ++i) s.frame();
    rig.aimAt(1);
    // Together the two stretches make 30 held frames, more than the 21 a press needs, so a timer
    // carried over from the first tooth would already have set the second gem.
    for (int i = 0; i < 15; ++i) s.frame();
    EXPECT_FALSE(rig.gemShown(0));
    EXPECT_FALSE(rig.gemShown(1)) << "half a press on each tooth sets neither";
    // These bring the second tooth to 23 frames of its own, just past the 21 needed.
    for (int i = 0; i < 8; ++i) s.frame();
    EXPECT_TRUE(rig.gemShown(1)) << "the second tooth's own press ran out";
    EXPECT_FALSE(rig.gemShown(0));

    rig.aimAt(0);
    rig.hold(15);
    // The pending lift takes effect here, splitting the 30 held frames into two presses of 15,
    // each too short.
    s.frame();
    rig.hold(15);
    EXPECT_FALSE(rig.gemShown(0)) << "a lifted finger starts the press again";
    EXPECT_EQ(Count(log.text(), "gem set"), 1);
}

TEST(Bling, AFinishedToothIsNeverSetAgain) {
    TipScene s;
    BlingRig rig(s);
    engine::LogCapture log;
    rig.hold(30);
    ASSERT_TRUE(rig.gemShown(0));
    // No frame runs between the two holds, so the finger is not lifted. Ninety frames would be
    // enough for four more presses of 21.
    rig.hold(90);
    EXPECT_EQ(Count(log.text(), "gem set"), 1) << "held on, it is not reported again";
    // The scripted lift is still one frame away, so the sparkle has stopped because of the tooth
    // and not because the finger went up.
    EXPECT_FALSE(rig.sparkling()) << "an untagged tooth is not pressed on";
    // Even tagged again by mistake, its collider stays off and no ray reaches it.
    rig.copy(0).setTag("Bling");
    rig.hold(30);
    EXPECT_EQ(Count(log.text(), "gem set"), 1);
}

TEST(Bling, AnotherTagDoesNothing) {
    TipScene s;
    BlingRig rig(s, "Fill");
    engine::LogCapture log;
    // Nearly three full presses long, and the finger is still down at the checks below, so the
    // missing sparkle cannot be put down to a lift.
    rig.hold(60);
    EXPECT_FALSE(rig.gemShown(0));
    EXPECT_EQ(rig.copy(0).tag(), "Fill");
    EXPECT_TRUE(rig.copy(0).getComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(rig.sparkling());
    EXPECT_FALSE(log.contains("gem set"));
}

TEST(Bling, ItDoesNotHurtAndLetsEarlierPainFall) {
    TipScene s;
    BlingRig rig(s);
    s.setPain(0.5f);
    // One frame short of the 21 that set the gem, so the fall is measured purely while pressing:
    // 0.5 - 20/60 leaves about 0.167.
    rig.hold(20);
    EXPECT_NEAR(s.pain(), 0.5f - 20.0f / 60.0f, 1e-5f) << "falling by 1 per second while pressing";
    // The remaining 0.167 is gone after 10 frames; the other 30 show that the meter stops at
    // exactly 0 and does not go below.
    rig.hold(40);
    EXPECT_FLOAT_EQ(s.pain(), 0.0f);
}

// The real game scene with its wand.
class BlingInGame : public level_flow_test::LevelFlowFixture {
  protected:
    // Puts the wand so its tip sits 0.3 in front of tooth p's jewel spot, its ray running onto it.
    void aimAt(GameManager& gm, engine::GameObject& tool, engine::GameObject& tip, int p) {
        const glm::vec3 spot = gm.teethPositions[static_cast<std::size_t>(p)]
                                   ->getComponent<TeethRef>()
                                   ->gem->transform()
                                   .position();
        const glm::vec3 want = spot + tip.transform().forward() * 0.3f;
        // The whole tool is shifted by the tip's error, which keeps the tip's place within the
        // tool. If the tip sits 0.5 above the tool's origin, the tool ends 0.5 below the wanted
        // point.
        tool.transform().setPosition(tool.transform().position() + want - tip.transform().position());
    }
};

TEST_F(BlingInGame, HoldingTheWandOnEachMarkedToothSetsItsGemReportsItOnceAndCompletesTheLevel) {
    const std::array<int, 3> teeth{1, 4, 8};
    firstLevelIs({level_flow_test::taskOf(GPType::Bling, {teeth.begin(), teeth.end()})});
    GameManager& gm = loadAndStart();
    run(0.5);
    engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(GPType::Bling)];
    ASSERT_TRUE(tool.activeInHierarchy());
    BlingToolScript* wand = tool.getComponentInChildren<BlingToolScript>();
    ASSERT_NE(wand, nullptr);
    engine::GameObject& tip = wand->gameObject();
    level_flow_test::EventCount complete(GameManager::onLevelComplete);
    engine::ScriptedInput input;
    // One press serves all three teeth, so from the second on it is the slide to a new tooth that
    // begins each press.
    input.load(std::to_string(engine::Time::frameCount() + 1) + " pointer-down 10 10\n");
    runtime->setInputSource(&input);

    for (std::size_t i = 0; i < teeth.size(); ++i) {
        const int p = teeth[i];
        SCOPED_TRACE("tooth " + std::to_string(p));
        const TeethRef& ref = *gm.teethPositions[static_cast<std::size_t>(p)]->getComponent<TeethRef>();
        ASSERT_FALSE(ref.gem->activeSelf());
        aimAt(gm, tool, tip, p);
        // 0.2 s is short of the 0.35 s press; the 0.3 s that follow bring it to 0.5 s, safely past
        // it.
        run(0.2);
        EXPECT_FALSE(ref.gem->activeSelf()) << "not before the press is long enough";
        EXPECT_TRUE(wand->particle->isPlaying());
        run(0.3);
        EXPECT_TRUE(ref.gem->activeSelf());
        EXPECT_TRUE(ref.particle->isPlaying()) << "the tooth's sparkle burst";
        // The wait is longer than another full press, so a second report would show in the count.
        // The last tooth is left out because it ends the level, which is checked through the
        // completion event.
        if (i + 1 < teeth.size()) {
            run(0.5);
            EXPECT_EQ(gm.teeth, static_cast<int>(i) + 1) << "held on the finished tooth, it is counted once";
        }
    }
    EXPECT_EQ(complete.count, 1);
    run(1.0);
    EXPECT_EQ(complete.count, 1);
    // The input is a local object, so the runtime must let go of its pointer before the test
    // returns.
    runtime->setInputSource(nullptr);
}

// The pliers at rest touch no tooth; turned and raised or lowered inside the headings and the Change band,
// they close on each one. Heading, then the tool's world height, found by sweeping both for each tooth.
class PliersRestInGame : public level_flow_test::LevelFlowFixture {};

TEST_F(PliersRestInGame, AtRestNoToothIsGrabbedInTheFirstSecondYetEveryToothIsWithinReach) {
    struct Reach {
        int tooth;
        float heading;
        float height;
    };
    const Reach reaches[] = {{0, 41.25f, 3.46f},   {1, 27.5f, 3.265f},   {2, 357.5f, 3.52f},
                             {3, 341.25f, 3.385f}, {4, 332.5f, 3.52f},   {5, 310.0f, 3.22f},
                             {6, 45.0f, 2.95f},    {7, 28.75f, 2.95f},   {8, 13.75f, 2.935f},
                             {9, 346.25f, 2.935f}, {10, 331.25f, 2.95f}, {11, 310.0f, 3.04f}};
    for (const Reach& r : reaches) {
        SCOPED_TRACE("tooth " + std::to_string(r.tooth));
        // The level is loaded anew for each entry with a single marked tooth, so a grab on one
        // tooth cannot affect the next.
        firstLevelIs({level_flow_test::taskOf(GPType::Change, {r.tooth})});
        GameManager& gm = loadAndStart();
        engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(GPType::Change)];
        const TeethRef& ref = *gm.teethPositions[static_cast<std::size_t>(r.tooth)]->getComponent<TeethRef>();
        run(1.0);
        // A grab swaps objects: the held tool goes inactive and the tooth's own plier appears.
        // Both halves are checked at rest, and the plier again after the move.
        EXPECT_TRUE(tool.activeSelf()) << "the resting pliers grabbed the tooth";
        EXPECT_FALSE(ref.plier->activeSelf());
        EXPECT_TRUE(gm.toolParent->getComponent<ToolRotate>()->enabled());

        gm.toolParent->transform().setLocalEulerAngles({0.0f, r.heading, 0.0f});
        // Read after the parent has turned, so x and z belong to the new heading and just the
        // height is replaced. A position taken earlier would drag the pliers back to the old
        // heading.
        glm::vec3 at = tool.transform().position();
        at.y = r.height;
        tool.transform().setPosition(at);
        run(0.6);
        EXPECT_TRUE(ref.plier->activeSelf())
            << "out of reach at heading " << r.heading << ", height " << r.height;
    }
}

} // namespace
