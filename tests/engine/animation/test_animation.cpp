/*
 * Runs keyframed clips and a parameter-driven state graph through whole runtime frames and checks
 * the poses that end up on the child objects. A test adds the component to the fixture's root
 * object, plays a clip or sets parameters, steps some frames, and only then reads time, state and
 * transforms. Clip events travel as named messages to a probe on the same object, whose callback
 * may change the player or the object in the middle of a frame. The state machine tests count
 * frames closely, because entering a state uses up a frame before time starts to run in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using engine::AnimationClip;
using engine::AnimationPlayer;
using engine::AnimatorConditionMode;
using engine::AnimatorGraph;
using engine::AnimatorStateMachine;
using engine::GameObject;
using engine::PoseTarget;
using engine::WrapMode;

namespace {

// Ten such frames cover the one-second clip, so frame counts in the tests read as tenths of a
// second.
constexpr double kFrame = 0.1;

// Records the animation events it receives, with the clip time at which each arrived.
struct EventProbe : engine::Behaviour {
    std::vector<std::string> calls;
    AnimationPlayer* player = nullptr;
    // Runs after the name has been recorded, so a callback that stops playback still leaves its
    // own event in the list.
    std::function<void(const std::string&)> onCall;
    void onCreate() override {
        // The lambda copies the pointer, not the text. That holds because the names are string
        // literals, which outlive the probe.
        for (const char* name : {"OnStop", "OnChange", "ChangeTeeth", "OnAnimComplete"})
            DefineMessage(name, [this, name] {
                calls.push_back(name);
                if (onCall) onCall(name);
            });
    }
};

// Builds Plier > Jaw > Arm in a new runtime for each test. The pointers refer to objects that the
// scene holds; the fixture does not delete them.
struct Fixture : ::testing::Test {
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    GameObject* object = nullptr;
    GameObject* arm = nullptr;
    void SetUp() override {
        scene = &runtime.scenes().createScene("S");
        object = &scene->createObject("Plier");
        GameObject& jaw = scene->createObject("Jaw", object);
        arm = &scene->createObject("Arm", &jaw);
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }
};

// A one-second extraction clip moving Jaw/Arm along x, with its events.
AnimationClip extractionClip(WrapMode wrap = WrapMode::Once) {
    AnimationClip clip;
    clip.name = "plier5";
    clip.length = 1.0f;
    clip.wrap = wrap;
    engine::AnimationTrack track;
    // The path starts below the object that carries the player, so it names Jaw and then Arm
    // without Plier.
    track.path = "Jaw/Arm";
    // Ten units in one second: x reads as ten times the clip time, which lets the tests check the
    // pose and the time against each other, as 0.3 s against x = 3.
    track.position = {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}};
    track.euler = {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}};
    clip.tracks.push_back(track);
    // Listed out of time order, so the expected order in the tests shows that events are delivered
    // by time and not by position in the list. The last one sits exactly on the clip's end and
    // must still fire.
    clip.events = {{0.75f, "ChangeTeeth"}, {0.25f, "OnStop"}, {0.5f, "OnChange"}, {1.0f, "OnAnimComplete"}};
    return clip;
}

using AnimationPlayers = Fixture;
using StateMachines = Fixture;

} // namespace

TEST_F(AnimationPlayers, EventsFireOnceEachInOrderAtTheirTimes) {
    auto& probe = object->addComponent<EventProbe>();
    auto& player = object->addComponent<AnimationPlayer>();
    player.AddClip(extractionClip());
    std::vector<float> times;
    // Reads the clip time from inside the handler. The event at 0.25 arrives in the frame that
    // goes from 0.2 to 0.3, yet the time must read 0.25. The exact comparison below works because
    // quarters have exact float values.
    probe.onCall = [&](const std::string&) { times.push_back(player.time("plier5")); };
    // Adding the first clip made it the default, which is what Play without a name starts.
    EXPECT_EQ(player.defaultClip, "plier5");
    ASSERT_TRUE(player.Play());
    frames(3); // 0.3 s
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnStop"}));
    EXPECT_NEAR(arm->transform().localPosition().x, 3.0f, 1e-3f);
    // Eleven frames in total, one more than the clip's length needs, so rounding in the sum of 0.1
    // steps cannot leave it just short of the end.
    frames(8);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnStop", "OnChange", "ChangeTeeth", "OnAnimComplete"}));
    EXPECT_EQ(times, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FALSE(player.isPlaying("plier5"));
    // A clip that has played once leaves the object at its last key; it does not return to the
    // start.
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(10, 0, 0));
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(AnimationPlayers, OneLongFrameFiresEverythingItPassesInOrder) {
    auto& probe = object->addComponent<EventProbe>();
    auto& player = object->addComponent<AnimationPlayer>();
    player.AddClip(extractionClip());
    player.Play("plier5");
    frames(1, 0.3); // game time per frame is capped at 1/3 s
    // The first frame passes 0.25, the second ends at 0.6 and passes 0.5. ChangeTeeth at 0.75 is
    // not reached.
    frames(1, 0.3);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnStop", "OnChange"}));
}

TEST_F(AnimationPlayers, SpeedZeroHoldsWithoutEventsAndAHandlerCanHoldAtItsEvent) {
    auto& probe = object->addComponent<EventProbe>();
    auto& player = object->addComponent<AnimationPlayer>();
    player.AddClip(extractionClip());
    // As the pliers do: OnStop holds the clip until the player drags again.
    probe.onCall = [&](const std::string& name) {
        if (name == "OnStop") player.setSpeed("plier5", 0);
    };
    player.Play();
    frames(1, 0.3); // passes 0.25 and would reach 0.3
    // The speed change takes effect at the event itself: the remaining 0.05 s of the frame is not
    // played, so the pose below is x = 2.5 and not 3.
    EXPECT_EQ(player.time("plier5"), 0.25f);
    frames(10);
    EXPECT_EQ(player.time("plier5"), 0.25f);
    EXPECT_TRUE(player.isPlaying("plier5"));
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnStop"}));
    EXPECT_NEAR(arm->transform().localPosition().x, 2.5f, 1e-3f);
    // Three frames take the clip from 0.25 to 0.55. It starts exactly on OnStop, which must not
    // fire a second time, or the handler would hold it again.
    player.setSpeed("plier5", 1);
    frames(3);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnStop", "OnChange"}));
}

TEST_F(AnimationPlayers, ALoopWrapsAndFiresItsEventsEachTimeRound) {
    auto& probe = object->addComponent<EventProbe>();
    auto& player = object->addComponent<AnimationPlayer>();
    AnimationClip clip = extractionClip(WrapMode::Loop);
    // An event at time 0 fires when the clip starts and again at each wrap: here at 0, 1 and 2
    // seconds, with the other at 0.5, 1.5 and 2.5.
    clip.events = {{0.0f, "OnStop"}, {0.5f, "OnChange"}};
    player.AddClip(clip);
    player.Play();
    frames(25); // 2.5 s: three starts, three halves
    EXPECT_EQ(probe.calls,
              (std::vector<std::string>{"OnStop", "OnChange", "OnStop", "OnChange", "OnStop", "OnChange"}));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time("plier5"), 0.5f, 1e-4f);
    EXPECT_NEAR(arm->transform().localPosition().x, 5.0f, 1e-3f);
}

TEST_F(AnimationPlayers, AHandlerThatDeactivatesTheObjectStopsTheRest) {
    auto& probe = object->addComponent<EventProbe>();
    auto& player = object->addComponent<AnimationPlayer>();
    player.AddClip(extractionClip());
    probe.onCall = [&](const std::string& name) {
        // Deactivates the object from inside the player's own event delivery, in the frame that
        // runs from 0.3 to 0.6.
        if (name == "OnChange") object->setActive(false);
    };
    player.Play();
    frames(1, 0.3);
    frames(1, 0.3);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnStop", "OnChange"}));
    // Activation continues the clip where it was and does not restart it: OnStop is not repeated,
    // and five more frames are enough to reach the end.
    object->setActive(true);
    frames(5);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnStop", "OnChange", "ChangeTeeth", "OnAnimComplete"}));
}

TEST_F(AnimationPlayers, UnknownClipsAndEventsWithoutReceiversAreLogged) {
    engine::LogCapture log;
    auto& player = object->addComponent<AnimationPlayer>();
    EXPECT_FALSE(player.Play("nothing"));
    AnimationClip clip = extractionClip();
    // The object has no probe, so nothing receives this message. Two frames reach 0.2 s and pass
    // it.
    clip.events = {{0.1f, "Nobody"}};
    player.AddClip(clip);
    player.Play();
    frames(2);
    EXPECT_TRUE(log.contains("no clip 'nothing'"));
    EXPECT_TRUE(log.contains("'Nobody'"));
}

namespace {

// The tool tilt: bools choose a side, an int the height band.
AnimatorGraph tiltGraph() {
    AnimatorGraph g;
    // The third value is what each parameter starts with: unset, or 0 for the int.
    g.parameters = {{"isRight", engine::AnimatorParameterType::Bool, 0},
                    {"OnChange", engine::AnimatorParameterType::Trigger, 0},
                    {"State", engine::AnimatorParameterType::Int, 0}};
    // The 0.5 is the blend time in seconds that the tilt test measures; Change and High have 0 and
    // take their pose at once.
    g.states = {{"Idle", {PoseTarget::of("Jaw").withEuler({0, 0, 0})}, nullptr, 0.5f, 1.0f},
                {"Right", {PoseTarget::of("Jaw").withEuler({0, 0, 30})}, nullptr, 0.5f, 1.0f},
                {"Change", {PoseTarget::of("Jaw").withPosition({0, -1, 0})}, nullptr, 0.0f, 1.0f},
                {"High", {PoseTarget::of("Jaw").withScale({2, 2, 2})}, nullptr, 0.0f, 1.0f}};
    // The first row names no source state, and the trigger tests leave Idle through it. Change has
    // no condition and leaves after 0.3 s. The two State rows split the integers without overlap,
    // 2 and up against 1 and below, so no value makes the machine flip between Idle and High.
    g.transitions = {
        {"", "Change", {{"OnChange", AnimatorConditionMode::If, 0}}, false, 0, -1, false},
        {"Change", "Idle", {}, true, 0.3f, 0.0f, false},
        {"Idle", "Right", {{"isRight", AnimatorConditionMode::If, 0}}, false, 0, -1, false},
        {"Right", "Idle", {{"isRight", AnimatorConditionMode::IfNot, 0}}, false, 0, -1, false},
        {"Idle", "High", {{"State", AnimatorConditionMode::Greater, 1}}, false, 0, -1, false},
        {"High", "Idle", {{"State", AnimatorConditionMode::Less, 2}}, false, 0, -1, false},
    };
    return g;
}

} // namespace

TEST_F(StateMachines, ATriggerIsConsumedByOneTransition) {
    auto& animator = object->addComponent<AnimatorStateMachine>(tiltGraph());
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.SetTrigger("OnChange");
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Change");
    // Taking the transition clears the trigger; left set, it would send the machine back to Change
    // after the exit below.
    EXPECT_FALSE(animator.isTriggerSet("OnChange"));
    frames(1);
    EXPECT_EQ(object->findChild("Jaw")->transform().localPosition(), glm::vec3(0, -1, 0));
    frames(3); // the exit time of 0.3 s takes it back, and no second trigger brings it again
    EXPECT_EQ(animator.currentStateName(), "Idle");
    frames(5);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(StateMachines, ATriggerNoTransitionUsesWaitsAndResetClearsIt) {
    auto& animator = object->addComponent<AnimatorStateMachine>(tiltGraph());
    // A disabled machine takes no transitions, so the trigger stays set instead of being used.
    animator.setEnabled(false);
    animator.SetTrigger("OnChange");
    frames(3);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_TRUE(animator.isTriggerSet("OnChange"));
    // Reset before enabling: otherwise the first enabled frame would use the trigger, and Change,
    // with its 0.3 s, would still be current after the two frames.
    animator.ResetTrigger("OnChange");
    animator.setEnabled(true);
    frames(2);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(StateMachines, BoolAndIntConditionsAndTheBlendReachesThePose) {
    auto& animator = object->addComponent<AnimatorStateMachine>(tiltGraph());
    GameObject* jaw = object->findChild("Jaw");
    animator.SetBool("isRight", true);
    EXPECT_TRUE(animator.GetBool("isRight"));
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Right");
    EXPECT_TRUE(animator.isInTransition());
    // The frame that entered Right added nothing to the blend. Three more give 0.3 / 0.5 = 0.6 of
    // the way, and 0.6 of 30 degrees is 18.
    frames(3); // 0.3 of 0.5 s
    EXPECT_NEAR(jaw->transform().localEulerAngles().z, 18.0f, 0.01f);
    frames(3);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_NEAR(jaw->transform().localEulerAngles().z, 30.0f, 1e-3f);

    animator.SetBool("isRight", false);
    // No transition leads from Right to High, so the machine goes through Idle, one transition per
    // frame. The second is taken although the blend back to Idle has hardly begun.
    animator.SetInteger("State", 3);
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "High");
    EXPECT_EQ(animator.GetInteger("State"), 3);
    frames(1);
    EXPECT_EQ(jaw->transform().localScale(), glm::vec3(2));
    animator.SetInteger("State", 1);
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(StateMachines, DisabledMachinesHoldAndUndeclaredParametersReadAsUnset) {
    auto& animator = object->addComponent<AnimatorStateMachine>(tiltGraph());
    // Neither name is declared in the graph; reading them gives false and 0.
    EXPECT_FALSE(animator.GetBool("isCorner"));
    EXPECT_EQ(animator.GetInteger("Missing"), 0);
    animator.setEnabled(false);
    // Parameters can be set while the machine is disabled. The value is kept and moves it on the
    // first frame after enabling.
    animator.SetBool("isRight", true);
    frames(3);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.setEnabled(true);
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Right");
}

TEST_F(StateMachines, AClipStatePosesOnItsOwnTime) {
    AnimatorGraph g;
    auto clip = std::make_shared<AnimationClip>(extractionClip());
    // Wait has neither pose targets nor a clip, so the arm's movement comes from Walk alone.
    g.states = {{"Wait", {}, nullptr, 0.0f, 1.0f}, {"Walk", {}, clip, 0.0f, 1.0f}};
    // The graph declares no parameters, yet a trigger set by this name still satisfies the
    // condition.
    g.transitions = {{"Wait", "Walk", {{"Entered", AnimatorConditionMode::If, 0}}, false, 0, -1, false}};
    auto& animator = object->addComponent<AnimatorStateMachine>(g);
    animator.SetTrigger("Entered");
    frames(6); // entered on the first frame, then 0.5 s in the walk
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_NEAR(arm->transform().localPosition().x, 5.0f, 1e-3f);
    // Well past the clip's one second; since it plays once, the arm stays on the last key.
    frames(10);
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(10, 0, 0));
}
