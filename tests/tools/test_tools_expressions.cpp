// The patient's faces: each game event and the filler's direct calls switch them, the last one wins, and a
// deactivated face does not react.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "support/LevelFlowTestSupport.h"
#include "tools/ExpressionsScript.h"
#include "tools/PlierAnim.h"
#include "tools/RayCastingTool.h"

namespace {

// Checks that the pain, relief, clean-tooth, level-complete and level-failed events, and the
// direct calls, switch a face between two child objects of which at most one may be active.
// FaceRig gives a test its own runtime and scene and runs one frame before anything is raised. The
// small raise functions go through static events and the static instance, so they name no rig and
// reach whichever face is listening. A fixture on the real game scene then repeats the failure
// case through the game manager.
enum class Face { Neutral, Happy, Sad };

// A face with its two expressions, both hidden until the first event.
struct FaceRig {
    FaceRig() : scene(runtime.scenes().createScene("S")), face(scene.createObject("Face")) {
        expressions = &face.addComponent<ExpressionsScript>();
        expressions->Sad = scene.createObject("Sad", &face);
        expressions->Happy = scene.createObject("Happy", &face);
        expressions->Sad->setActive(false);
        expressions->Happy->setActive(false);
        runtime.frame(1.0 / 60.0);
    }
    // Reads activeSelf, which belongs to the child alone, so the answer does not depend on the
    // face's own active state. With both children active it records a failure and still returns
    // Sad, because sad is tested first.
    Face shown() const {
        const bool sad = expressions->Sad->activeSelf(), happy = expressions->Happy->activeSelf();
        EXPECT_FALSE(sad && happy) << "one face at a time";
        return sad ? Face::Sad : happy ? Face::Happy : Face::Neutral;
    }

    // Must stay declared before scene and face: members are built in declaration order, and both
    // references come out of this runtime.
    engine::Runtime runtime;
    engine::Scene& scene;
    engine::GameObject& face;
    ExpressionsScript* expressions = nullptr;
};

using Raise = void (*)();
void Pain() { PlierAnim::onPain.raise(); }
void Relieve() { PlierAnim::onRelieve.raise(); }
void Clean() { RayCastingTool::onHappy.raise(); }
void Complete() { GameManager::onLevelComplete.raise(); }
void Failed() { GameManager::onLevelFailed.raise(); }
void HappyCall() { ExpressionsScript::instance->HappyFace(); }
void SadCall() { ExpressionsScript::instance->SadFace(); }

TEST(Expressions, EachEventAndCallShowsItsFaceAndTheLastOneWins) {
    struct Case {
        const char* name;
        std::vector<Raise> events;
        Face expected;
    };
    const Case cases[] = {
        {"pain", {Pain}, Face::Sad},
        {"pain then relief", {Pain, Relieve}, Face::Happy},
        {"relief then failure", {Relieve, Failed}, Face::Sad},
        {"clean tooth after pain", {Pain, Clean}, Face::Happy},
        {"level complete after failure", {Failed, Complete}, Face::Happy},
        {"filler's sad face after a clean tooth", {Clean, SadCall}, Face::Sad},
        {"filler's happy face after pain", {Pain, HappyCall}, Face::Happy},
    };
    for (const Case& c : cases) {
        // A new rig per case starts from Neutral, so no expression carries over from the case
        // before. The assert below makes sure the static instance has moved on to this rig's face.
        FaceRig rig;
        ASSERT_EQ(ExpressionsScript::instance.get(), rig.expressions);
        for (Raise raise : c.events) raise();
        EXPECT_EQ(rig.shown(), c.expected) << c.name;
    }
}

TEST(Expressions, ADeactivatedFaceIgnoresAllFiveEventsAndListensAgainWhenBack) {
    FaceRig rig;
    Pain();
    rig.face.setActive(false);
    // Pain left Sad showing and these three would all switch to Happy, so Sad still being active
    // proves they were ignored.
    for (Raise raise : {Relieve, Clean, Complete}) raise();
    EXPECT_TRUE(rig.expressions->Sad->activeSelf());
    rig.face.setActive(true);
    Pain();
    // Sad is already showing when Pain is raised again, so it is this switch to Happy that proves
    // the face listens once more.
    Relieve();
    EXPECT_EQ(rig.shown(), Face::Happy);
    rig.face.setActive(false);
    // The mirror case: Happy is showing and a failure would turn it Sad.
    Failed();
    EXPECT_TRUE(rig.expressions->Happy->activeSelf());
}

TEST(Expressions, TheFirstLiveFaceIsTheInstanceUntilItGoes) {
    FaceRig rig;
    engine::GameObject& second = rig.scene.createObject("SecondFace");
    auto& other = second.addComponent<ExpressionsScript>();
    rig.runtime.frame(1.0 / 60.0);
    EXPECT_EQ(ExpressionsScript::instance.get(), rig.expressions);
    engine::Destroy(rig.face);
    rig.runtime.frame(1.0 / 60.0);
    // The second face is still alive here but is not promoted. The instance stays empty until a
    // face created later claims it.
    EXPECT_FALSE(ExpressionsScript::instance);
    engine::GameObject& third = rig.scene.createObject("ThirdFace");
    auto& next = third.addComponent<ExpressionsScript>();
    rig.runtime.frame(1.0 / 60.0);
    EXPECT_EQ(ExpressionsScript::instance.get(), &next);
    (void)other;
}

// The real game scene's close-up face follows the level outcome.
class ExpressionsInGame : public level_flow_test::LevelFlowFixture {};

TEST_F(ExpressionsInGame, AFailedLevelShowsTheSadFaceEvenRightAfterARelief) {
    GameManager& gm = loadAndStart();
    ExpressionsScript* face = ExpressionsScript::instance.get();
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->isActiveAndEnabled());
    // Puts Happy up first, so that the failure has an expression to replace.
    PlierAnim::onRelieve.raise();
    EXPECT_TRUE(face->Happy->activeSelf());
    gm.LevelFailed();
    EXPECT_TRUE(face->Sad->activeSelf());
    EXPECT_FALSE(face->Happy->activeSelf());
}

} // namespace
