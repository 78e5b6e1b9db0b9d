// The clinic camera rig's yaw rules and level-complete view, and the level-end reaction triggers, on small
// fixtures and on the authored game scene.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/CatalogueJson.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "flow/AnimatorState.h"
#include "flow/CameraRotate.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/clinic/CamerasAuthoring.h"

using engine::GameObject;

namespace {

constexpr double kFrame = 0.1;
constexpr int kUntouched = 7; // a "State" no rule writes

engine::AnimatorGraph stateGraph() {
    engine::AnimatorGraph g;
    g.parameters = {{"State", engine::AnimatorParameterType::Int, 0}};
    g.states = {{"Any", {}, nullptr, 0.0f, 1.0f}};
    return g;
}

float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// A rig with its two reference orientations and a camera with a "State" state machine.
class CameraRig : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Scene& scene = runtime.scenes().createScene("Rig");
        GameObject& fromObject = scene.createObject("From");
        GameObject& toObject = scene.createObject("To");
        GameObject& camObject = scene.createObject("Cam");
        machine = &camObject.addComponent<engine::AnimatorStateMachine>(stateGraph());
        GameObject& rigObject = scene.createObject("Rig");
        rigObject.transform().setEulerAngles(kRigStart);
        rig = &rigObject.addComponent<CameraRotate>();
        rig->from = fromObject;
        rig->to = toObject;
        rig->cam = camObject;
        runtime.frame(kFrame);
    }

    void pose(float fromYaw, float toYaw, bool camActive) {
        rig->from->transform().setEulerAngles({0.0f, fromYaw, 0.0f});
        rig->to->transform().setEulerAngles({0.0f, toYaw, 0.0f});
        rig->cam->setActive(camActive);
        rig->transform().setEulerAngles(kRigStart);
        machine->SetInteger("State", kUntouched);
    }

    static constexpr glm::vec3 kRigStart{0.0f, 180.0f, 0.0f};
    engine::Runtime runtime;
    CameraRotate* rig = nullptr;
    engine::AnimatorStateMachine* machine = nullptr;
};

struct YawCase {
    float fromYaw, toYaw;
    bool camActive;
    bool turns;        // the rig is set toward `to`
    int expectedState; // kUntouched: "State" not written
};

TEST_F(CameraRig, YawRulesPickTheTurnAndTheCameraState) {
    const YawCase cases[] = {
        {100, 100, true, false, kUntouched}, // both in the band, away from its edges
        {332, 200, true, true, 2},           // from by the high edge
        {332, 200, false, true, kUntouched}, // the state waits for an active camera
        {27, 100, true, true, 3},            // from by the low edge
        {27, 333, true, true, 3},            // to near the front also turns the rig
        {10, 100, true, true, 0},            // from outside the band
        {100, 350, true, true, 0},           // to outside the band
        {100, 10, false, true, kUntouched},  // outside, camera inactive
        {35, 100, true, true, kUntouched},   // near the front but inside the band, not at an edge
        {25, 100, true, true, kUntouched},   // 25 is inside the band but not at the low edge
        {335, 100, true, true, kUntouched},  // 335 likewise at the top
        {30, 100, true, true, kUntouched},   // the low edge is open at 30
        {330, 100, true, true, kUntouched},  // the high edge is open at 330
        {200, 300, true, false, kUntouched}, // wide of the front, inside the band
        {100, 336, true, true, 0},           // just past the band's top
    };
    for (const YawCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.fromYaw << ", to " << c.toYaw << (c.camActive ? "" : ", cam inactive"));
        pose(c.fromYaw, c.toYaw, c.camActive);
        const glm::quat start = rig->transform().rotation();
        const glm::quat expected =
            glm::slerp(rig->from->transform().rotation(), rig->to->transform().rotation(),
                       static_cast<float>(kFrame) * rig->speed);
        runtime.frame(kFrame);
        const glm::quat now = rig->transform().rotation();
        if (c.turns)
            EXPECT_LT(angleBetween(now, expected), 0.01f);
        else
            EXPECT_LT(angleBetween(now, start), 0.01f);
        EXPECT_EQ(machine->GetInteger("State"), c.expectedState);
    }
}

TEST_F(CameraRig, HighEdgeStateIsWrittenEveryFrame) {
    pose(332, 200, true);
    for (int i = 0; i < 3; ++i) {
        machine->SetInteger("State", kUntouched);
        runtime.frame(kFrame);
        EXPECT_EQ(machine->GetInteger("State"), 2) << "frame " << i;
    }
}

TEST_F(CameraRig, LevelCompleteViewStopsTheSwingAndMovesToTheEndPosition) {
    pose(332, 200, true);
    rig->transform().setLocalPosition({1.5f, 2.0f, 9.0f});
    rig->LevelCompleteView();
    EXPECT_FALSE(rig->_bCameraRotation);

    // Each frame now eases from `from` toward no rotation, and leaves the camera's state alone.
    const glm::quat expected = glm::slerp(rig->from->transform().rotation(), glm::quat(1, 0, 0, 0),
                                          static_cast<float>(kFrame) * rig->speed);
    runtime.frame(kFrame);
    EXPECT_LT(angleBetween(rig->transform().rotation(), expected), 0.01f);
    EXPECT_EQ(machine->GetInteger("State"), kUntouched);

    for (int i = 0; i < 12; ++i) runtime.frame(kFrame);
    const glm::vec3 end = rig->transform().localPosition();
    EXPECT_NEAR(end.x, 1.5f, 1e-4f); // its world x when the view was asked for
    EXPECT_NEAR(end.y, 4.0f, 1e-4f);
    EXPECT_NEAR(end.z, 4.5f, 1e-4f);
}

TEST_F(CameraRig, MissingOrientationsLeaveTheRigAlone) {
    pose(332, 200, true);
    rig->to = nullptr;
    const glm::quat start = rig->transform().rotation();
    runtime.frame(kFrame);
    EXPECT_LT(angleBetween(rig->transform().rotation(), start), 0.01f);
    EXPECT_EQ(machine->GetInteger("State"), kUntouched);
}

// Two reaction objects: the calls act on the newest one's state machine, whichever is called.
class Reactions : public ::testing::Test {
  protected:
    GameObject& reactionObject(const char* name) {
        GameObject& o = scene.createObject(name);
        o.addComponent<engine::AnimatorStateMachine>(stateGraph());
        o.addComponent<AnimatorState>();
        return o;
    }
    static engine::AnimatorStateMachine& machineOf(GameObject& o) {
        return *o.getComponent<engine::AnimatorStateMachine>();
    }
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scenes().createScene("Reactions");
};

TEST_F(Reactions, EachCallFiresItsTriggerOnTheNewestInstance) {
    GameObject& older = reactionObject("Older");
    GameObject& newer = reactionObject("Newer");
    ASSERT_EQ(AnimatorState::instance.get(), newer.getComponent<AnimatorState>());

    struct Call {
        void (AnimatorState::*op)();
        const char* trigger;
    };
    const Call calls[] = {{&AnimatorState::Jhatka, "Entered"},
                          {&AnimatorState::CompleteTrigger, "Complete"},
                          {&AnimatorState::FailTrigger, "Fail"}};
    for (const Call& c : calls) {
        SCOPED_TRACE(c.trigger);
        (older.getComponent<AnimatorState>()->*c.op)();
        EXPECT_TRUE(machineOf(newer).isTriggerSet(c.trigger));
        EXPECT_FALSE(machineOf(older).isTriggerSet(c.trigger));
    }
}

TEST_F(Reactions, CallsAfterTheInstanceIsGoneOnlyLog) {
    // Never activated, so it never took the instance: it calls on the one that is destroyed.
    GameObject& caller = scene.createObject("Caller");
    caller.setActive(false);
    auto& callerState = caller.addComponent<AnimatorState>();
    GameObject& o = reactionObject("Gone");
    engine::Destroy(o);
    runtime.frame(kFrame);
    ASSERT_FALSE(AnimatorState::instance);
    engine::LogCapture log;
    callerState.CompleteTrigger();
    EXPECT_TRUE(log.contains("Complete"));
    EXPECT_EQ(log.errorCount(), 1);
}

// The authored game scene: the rig holds the clinic camera and its view stays inside the room.
class ClinicCameraRig : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        ASSERT_TRUE(loaded.ok());
        catalogue = *loaded.catalogue;
        GameScenes::RegisterAll(runtime.registry(), catalogue);
        ASSERT_TRUE(runtime.scenes().LoadScene(GameScenes::kGameSceneIndex));
        runtime.frame(1.0 / 60.0);
        gm = engine::FindObjectOfType<GameManager>(true);
        rig = engine::FindObjectOfType<CameraRotate>(true);
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(rig, nullptr);
    }
    LevelManager catalogue;
    engine::Runtime runtime;
    GameManager* gm = nullptr;
    CameraRotate* rig = nullptr;
};

TEST_F(ClinicCameraRig, RigCarriesTheClinicCameraAndItsState) {
    EXPECT_EQ(gm->ClinicCam->parent(), &rig->gameObject());
    EXPECT_EQ(rig->cam.get(), gm->ClinicCam.get());
    ASSERT_TRUE(rig->from && rig->to);
    EXPECT_TRUE(rig->_bCameraRotation);
    auto* camState = gm->ClinicCam->getComponent<engine::AnimatorStateMachine>();
    ASSERT_NE(camState, nullptr);
    // Both orientations face the front, so the camera state is the front one.
    EXPECT_EQ(camState->GetInteger("State"), 0);
    // The rig turns about the chair, so the menu view is where it was authored.
    const glm::vec3 camAt = gm->ClinicCam->transform().position();
    EXPECT_LT(glm::length(camAt - clinic_authoring::kClinicCamMenuPosition), 0.01f);
}

TEST_F(ClinicCameraRig, LevelCompleteViewBringsTheCameraCloserInsideTheRoom) {
    rig->LevelCompleteView();
    for (int i = 0; i < 80; ++i) runtime.frame(1.0 / 60.0);
    const glm::vec3 camAt = gm->ClinicCam->transform().position();
    const glm::vec3 expected =
        clinic_authoring::kClinicCamMenuPosition + clinic_authoring::kClinicCamCompleteShift;
    EXPECT_LT(glm::length(camAt - expected), 0.02f) << camAt.x << " " << camAt.y << " " << camAt.z;
}

TEST_F(ClinicCameraRig, ReactionTriggersEnterTheirStates) {
    ASSERT_TRUE(AnimatorState::instance);
    GameObject& reactions = AnimatorState::instance->gameObject();
    EXPECT_EQ(reactions.name(), "ClinicReactions");
    auto* machine = reactions.getComponent<engine::AnimatorStateMachine>();
    ASSERT_NE(machine, nullptr);
    const std::pair<void (AnimatorState::*)(), const char*> calls[] = {
        {&AnimatorState::CompleteTrigger, "Complete"},
        {&AnimatorState::FailTrigger, "Fail"},
        {&AnimatorState::Jhatka, "Entered"}};
    for (const auto& [op, state] : calls) {
        (AnimatorState::instance.get()->*op)();
        runtime.frame(1.0 / 60.0);
        EXPECT_EQ(machine->currentStateName(), state);
    }
}

} // namespace
