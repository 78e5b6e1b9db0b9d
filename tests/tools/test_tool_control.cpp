// The tool control on the game scene: the swipe's torque, the heading limits, the drag's height bands, the
// tilt flags and the tool hand-over on a task change; and the desktop helpers on small scenes.
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>
#include <vector>

#include "content/CatalogueJson.h"
#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "tools/MoveToClickPoint.h"
#include "tools/ToolMovement.h"
#include "tools/ToolRotate.h"
#include "tools/TouchManager.h"

using engine::GameObject;

namespace {

// Drives the tool control with scripted touches, keys and pointer moves and checks the resulting
// torque, heading, tool height and animator flags. The fixture loads the real game scene, then
// StartTask and SwapTool bring up a tool, SetHeading places the holder and Script queues input for
// the frames that Frame runs. The physics callback notes the holder's torque before each step, so
// a test can look at single frames. The tests at the end build small scenes of their own and need
// neither the catalogue nor the game manager.
constexpr double kStep = 0.02; // one frame of this length runs one physics step

LevelManager ShippedCatalogue() {
    auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
    // A failed load is reported but does not stop here, because ASSERT macros cannot be used in a
    // function that returns a value; the caller then gets an empty catalogue.
    EXPECT_TRUE(loaded.ok());
    return loaded.ok() ? *loaded.catalogue : LevelManager{};
}

// Input lines for the coming frames: "+1 touch-down 0 360 640" runs on the next frame.
void Script(engine::ScriptedInput& input, const std::vector<std::pair<int, std::string>>& lines) {
    // Frame numbers are made absolute from the current count, so a script can be queued at any
    // point of a test. With the count at 40, {2, "touch-up 0"} becomes "42 touch-up 0".
    std::string text;
    for (const auto& [ahead, line] : lines)
        text += std::to_string(engine::Time::frameCount() + ahead) + " " + line + "\n";
    ASSERT_TRUE(input.load(text).ok);
}

class ToolControlOnGameScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // The saved progress must point at this test's store before the scene loads and runs.
        SavedProgress::use(store.get());
        // The band is static and survives from one test to the next, so it is set back to the wide
        // values before anything reads it.
        ToolRotate::minUp = 2.2f;
        ToolRotate::maxUp = 4.2f;
        catalogue = ShippedCatalogue();
        GameScenes::RegisterAll(runtime.registry(), catalogue);
        ASSERT_TRUE(runtime.scenes().LoadScene(GameScenes::kGameSceneIndex));
        runtime.setInputSource(&input);
        // Replaces the physics step with one that first notes the torque gathered on the holder,
        // then steps the world as usual. The body is still null during the set-up frame below,
        // hence the check.
        runtime.setPhysicsStep([this](float dt) {
            if (body) torques.push_back(body->state().accumulatedTorque());
            runtime.physics().step(dt);
        });
        // The scene runs one frame before its objects are looked up, so their start-up has been
        // through once.
        runtime.frame(1.0 / 60.0);
        gm = engine::FindObjectOfType<GameManager>(true);
        ASSERT_NE(gm, nullptr);
        if (!GameManager::instance) GameManager::instance = gm;
        holder = gm->toolParent.get();
        ASSERT_NE(holder, nullptr);
        rotate = holder->getComponent<ToolRotate>();
        body = holder->getComponent<engine::Rigidbody>();
        ASSERT_TRUE(rotate && body);
        gm->GamePlayCam->setActive(true);
    }
    // The store is a member and dies after this call, so the global pointer to it has to be
    // cleared first.
    void TearDown() override { SavedProgress::use(nullptr); }

    // The task's tool comes up as the level set-up and the task change bring it: the first task of that kind
    // in the catalogue, saved as the level being played.
    GameObject& StartTask(GPType kind) {
        // Takes the first match in level order, then task order. The saved level and the manager's
        // level are set to the same index, as the control looks at both;
        // BandStaysWhenNoTaskOfTheLevelIsRunning sets them apart on purpose.
        const auto& levels = catalogue._LevelsData._Levels;
        for (int l = 0; l < static_cast<int>(levels.size()); ++l)
            for (int t = 0; t < static_cast<int>(levels[l]._gamePlays.size()); ++t)
                if (levels[l]._gamePlays[t].type == kind) {
                    store->SetInt(SaveKeys::level, l);
                    gm->currentLevel = l;
                    gm->currentGamePlay = t;
                    return SwapTool(kind);
                }
        // The function must still return a reference, so a missing kind marks the test as failed
        // and hands back the tool without starting it.
        ADD_FAILURE() << "no task of kind " << kind;
        return *gm->tools[kind];
    }
    GameObject& SwapTool(GPType kind) {
        // The order matters: the old tool goes off, the new one becomes current and active, and
        // only then is the change raised, so listeners find the new tool in place. The frame after
        // it lets the behaviours act on the change before the test goes on.
        if (gm->currentTool) gm->currentTool->setActive(false);
        gm->currentTool = gm->tools[kind];
        gm->currentTool->setActive(true);
        GameManager::onGamePlayChange.raise();
        Frame();
        return *gm->currentTool;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.frame(kStep);
    }
    void SetHeading(float y, float x = 0.0f, float z = 0.0f) {
        // Spin left over from an earlier case would carry the holder away from the heading being
        // set, so it is stopped first.
        body->setAngularVelocity(glm::vec3(0.0f));
        holder->transform().setEulerAngles(glm::vec3(x, y, z));
    }
    // In degrees from 0 up to 360, so a turn to the negative side reads as a large value: -10
    // comes back as 350.
    float Heading() const { return holder->transform().eulerAngles().y; }
    engine::AnimatorStateMachine& Tilt(GameObject& tool) {
        return *tool.getComponent<engine::AnimatorStateMachine>();
    }
    // Touch 0 goes down at height `from`, then moves to height `to` (pixels from the bottom).
    void Drag(float from, float to) {
        // The three events fall on the next three frames, and the fourth frame runs with the
        // finger already lifted. The x stays at 360 throughout, so a drag gives no sideways
        // movement and no turn.
        Script(input, {{1, "touch-down 0 360 " + std::to_string(from)},
                       {2, "touch-move 0 360 " + std::to_string(to)},
                       {3, "touch-up 0"}});
        Frame(4);
    }

    // The store and the catalogue are declared before the runtime, so they are destroyed after it
    // and outlive the scene that uses them.
    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::openInMemory();
    LevelManager catalogue;
    engine::Runtime runtime;
    engine::ScriptedInput input;
    GameManager* gm = nullptr;
    GameObject* holder = nullptr;
    ToolRotate* rotate = nullptr;
    engine::Rigidbody* body = nullptr;
    // One entry for each physics step since the last clear. With frames of kStep that is one for
    // each frame.
    std::vector<glm::vec3> torques;
};

TEST_F(ToolControlOnGameScene, HolderStartsWeightlessAboutItsPivot) {
    EXPECT_EQ(body->mass(), engine::RigidBodyState::kMinMass);
    // With the centre of mass on the holder's own origin, torque turns it in place instead of
    // swinging it round another point.
    EXPECT_EQ(body->centerOfMass(), glm::vec3(0.0f));
}

TEST_F(ToolControlOnGameScene, SwipeTorqueFollowsTheSidewaysMovement) {
    StartTask(GPType::Dirt);
    struct Case {
        float dx;
    };
    // The factor 50 and the 0.02 s step cancel out, so the expected torque is simply -dx: a move
    // of 40 pixels gives -40, and one of -3 gives 3. The finger also rises 15 pixels each time,
    // which must add nothing.
    for (const Case c : {Case{40.0f}, Case{-40.0f}, Case{10.0f}, Case{-3.0f}}) {
        SCOPED_TRACE("dx " + std::to_string(c.dx));
        SetHeading(0.0f);
        Script(input, {{1, "touch-down 0 300 640"},
                       {2, "touch-move 0 " + std::to_string(300.0f + c.dx) + " 655"},
                       {3, "touch-up 0"}});
        Frame();
        // The frame just run held only the touch-down. Its entry is dropped so that the single one
        // left belongs to the move.
        torques.clear();
        Frame();
        ASSERT_EQ(torques.size(), 1u);
        // Only the sideways part turns, about the vertical, against the finger.
        EXPECT_NEAR(torques[0].y, -c.dx * 50.0f * kStep, 1e-4f);
        EXPECT_EQ(torques[0].x, 0.0f);
        EXPECT_EQ(torques[0].z, 0.0f);
        // Runs the touch-up and one idle frame, so the next case begins with no finger down.
        Frame(2);
    }
}

TEST_F(ToolControlOnGameScene, SwipeRightTurnsTowardTheRightLimitAndLeftTowardTheLeft) {
    StartTask(GPType::Dirt);
    for (const float dx : {60.0f, -60.0f}) {
        SCOPED_TRACE("dx " + std::to_string(dx));
        SetHeading(0.0f);
        std::vector<std::pair<int, std::string>> swipe{{1, "touch-down 0 360 640"}};
        // Ten moves of 6 pixels on frames 2 to 11 make up the 60, so the torque builds up over
        // several steps and carries the holder to its limit.
        for (int i = 1; i <= 10; ++i)
            swipe.push_back({i + 1, "touch-move 0 " + std::to_string(360.0f + dx * i / 10.0f) + " 640"});
        swipe.push_back({12, "touch-up 0"});
        Script(input, swipe);
        Frame(13);
        if (dx > 0) {
            // A swipe to the right gives negative torque, so the heading drops below 0 and reads
            // as just under 360, falling toward 290. A swipe to the left climbs from 0 toward 65.
            // Comparing with 180 tells the two sides apart.
            EXPECT_GT(Heading(), 180.0f);
            EXPECT_GE(Heading(), 290.0f - 10.0f); // put back a step late at most
        } else {
            EXPECT_LT(Heading(), 180.0f);
            EXPECT_LE(Heading(), 65.0f + 10.0f);
        }
    }
}

// The mouse, a still finger and a second finger never turn the holder nor move the tool.
TEST_F(ToolControlOnGameScene, OnlyTouchZeroMovingTurnsOrDrags) {
    GameObject& tool = StartTask(GPType::Dirt);
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> script;
    };
    const std::vector<Case> cases = {
        {"mouse drag",
         {{1, "pointer-down 360 640"},
          {2, "pointer-move 500 900"},
          {3, "pointer-move 200 100"},
          {4, "pointer-up"}}},
        {"still finger", {{1, "touch-down 0 360 640"}, {4, "touch-up 0"}}},
        {"second finger",
         {{1, "touch-down 0 360 640"},
          {1, "touch-down 1 100 100"},
          {2, "touch-move 1 500 900"},
          {3, "touch-move 1 200 100"},
          {4, "touch-up 1"},
          {4, "touch-up 0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 10 degrees lies inside the limits, so the correction of the heading has nothing to do
        // and any change would come from the input.
        SetHeading(10.0f);
        const glm::vec3 before = tool.transform().position();
        torques.clear();
        Script(input, c.script);
        // The longest script ends on frame 4, so six frames cover all its events and two idle
        // frames.
        Frame(6);
        for (const glm::vec3& t : torques) EXPECT_EQ(t, glm::vec3(0.0f));
        EXPECT_NEAR(Heading(), 10.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(tool.transform().position(), before), 0.0f, 1e-5f);
    }
}

TEST_F(ToolControlOnGameScene, HeadingOutsideTheLimitsIsPutBackOnTheNextStep) {
    StartTask(GPType::Dirt);
    struct Case {
        float from, to;
    };
    // Headings strictly between 65 and 290 are not allowed. Those from 66 to 270 go back to 64.99,
    // while 280 and 289 go to 290.01, so the change of side lies between 270 and 280 and not
    // halfway. The values put back are 0.01 inside the limits, and 65 and 290 themselves are left
    // alone.
    const Case cases[] = {{100, 64.99f}, {280, 290.01f}, {270, 64.99f}, {66, 64.99f}, {289, 290.01f},
                          {180, 64.99f}, {30, 30},       {65, 65},      {290, 290},   {330, 330}};
    for (const Case c : cases) {
        SCOPED_TRACE("heading " + std::to_string(c.from));
        SetHeading(c.from);
        Frame();
        EXPECT_NEAR(Heading(), c.to, 2e-3f);
    }
    // The tilt of the holder stays while its heading is put back.
    SetHeading(100.0f, 5.0f, 3.0f);
    Frame();
    const glm::vec3 e = holder->transform().eulerAngles();
    EXPECT_NEAR(e.x, 5.0f, 1e-3f);
    EXPECT_NEAR(e.y, 64.99f, 1e-3f);
    EXPECT_NEAR(e.z, 3.0f, 1e-3f);
}

TEST_F(ToolControlOnGameScene, DragKeepsTheToolInsideItsTaskBand) {
    struct Case {
        GPType kind;
        float minUp, maxUp;
    };
    // Change has the only narrow band and comes first. The band starts out wide from SetUp, so the
    // Color case after it proves that a new task really replaces the values.
    const Case cases[] = {{GPType::Change, 2.93f, 3.6f}, {GPType::Color, 2.2f, 4.2f},
                          {GPType::Dirt, 2.2f, 4.2f},    {GPType::Fill, 2.2f, 4.2f},
                          {GPType::Shape, 2.2f, 4.2f},   {GPType::Bling, 2.2f, 4.2f},
                          {GPType::Braces, 2.2f, 4.2f}};
    for (const Case c : cases) {
        SCOPED_TRACE(GPTypeName(c.kind));
        GameObject& tool = StartTask(c.kind);
        const glm::vec3 start = tool.transform().position();
        // The finger crosses the whole 1280 pixels of the screen, more than the band needs, so the
        // tool ends on the clamp: 4.2 for Dirt and 3.6 for Change.
        Drag(0.0f, 1280.0f);
        EXPECT_NEAR(tool.transform().position().y, c.maxUp, 1e-5f);
        Drag(1280.0f, 0.0f);
        EXPECT_NEAR(tool.transform().position().y, c.minUp, 1e-5f);
        // Only the height follows the finger.
        EXPECT_NEAR(tool.transform().position().x, start.x, 1e-4f);
        EXPECT_NEAR(tool.transform().position().z, start.z, 1e-4f);
        EXPECT_EQ(ToolRotate::minUp, c.minUp);
        EXPECT_EQ(ToolRotate::maxUp, c.maxUp);
    }
}

TEST_F(ToolControlOnGameScene, ToolHeightIsNotClampedUntilDragged) {
    GameObject& tool = StartTask(GPType::Change);
    glm::vec3 p = tool.transform().position();
    // 4.0 is above the 3.6 that Change allows, so a clamp applied without a touch would pull the
    // tool down.
    p.y = 4.0f;
    tool.transform().setPosition(p);
    Frame(3);
    EXPECT_NEAR(tool.transform().position().y, 4.0f, 1e-5f);
}

// A small drag moves the tool by the finger's movement, not to the finger.
TEST_F(ToolControlOnGameScene, DragKeepsTheOffsetFromTheTouchThatBegan) {
    GameObject& tool = StartTask(GPType::Dirt);
    const float before = tool.transform().position().y;
    Script(input, {{1, "touch-down 0 360 200"}, {2, "touch-move 0 360 210"}, {3, "touch-up 0"}});
    Frame(4);
    const float rise = tool.transform().position().y - before;
    // The finger moves 10 of 1280 pixels, so the tool must rise, but by less than 0.1, a twentieth
    // of the 2.0 units between 2.2 and 4.2.
    EXPECT_GT(rise, 0.0f);
    EXPECT_LT(rise, 0.1f);
}

TEST_F(ToolControlOnGameScene, TiltFlagsFollowTheHeading) {
    struct BoolCase {
        GPType kind;
        float heading;
        const char* flag;
        bool value;
    };
    // isRight is set on the side below 360 and isLeft, for Color, on the side above 0. isCorner is
    // set close to either limit: 61, 64.99 and 295 count as corners, while 30, 300.5 and 330 do
    // not. Each heading is an allowed one, so it is not put back before the flag is read.
    const BoolCase boolCases[] = {
        {GPType::Dirt, 30, "isRight", false},     {GPType::Dirt, 30, "isCorner", false},
        {GPType::Dirt, 61, "isRight", false},     {GPType::Dirt, 61, "isCorner", true},
        {GPType::Fill, 64.99f, "isCorner", true}, {GPType::Shape, 295, "isRight", true},
        {GPType::Shape, 295, "isCorner", true},   {GPType::Dirt, 300.5f, "isCorner", false},
        {GPType::Dirt, 330, "isRight", true},     {GPType::Dirt, 330, "isCorner", false},
        {GPType::Color, 30, "isLeft", true},      {GPType::Color, 330, "isLeft", false},
    };
    for (const BoolCase c : boolCases) {
        SCOPED_TRACE(std::string(GPTypeName(c.kind)) + " at " + std::to_string(c.heading) + " " + c.flag);
        GameObject& tool = StartTask(c.kind);
        SetHeading(c.heading);
        Frame();
        EXPECT_EQ(Tilt(tool).GetBool(c.flag), c.value);
    }

    struct StateCase {
        float heading, localHeight;
        int state;
    };
    // The state joins the side of the heading with the sign of the tool's local height: at 30
    // degrees it is 0 below and 1 above, at 330 degrees 2 above and 3 below.
    const StateCase stateCases[] = {{30, -0.3f, 0}, {30, 0.3f, 1}, {330, 0.3f, 2}, {330, -0.3f, 3}};
    GameObject& pliers = StartTask(GPType::Change);
    for (const StateCase c : stateCases) {
        SCOPED_TRACE("pliers at " + std::to_string(c.heading) + " height " + std::to_string(c.localHeight));
        // The height is set directly and no finger is down, so the band does not clamp it.
        glm::vec3 p = pliers.transform().localPosition();
        p.y = c.localHeight;
        pliers.transform().setLocalPosition(p);
        SetHeading(c.heading);
        Frame();
        EXPECT_EQ(Tilt(pliers).GetInteger("State"), c.state);
    }
}

TEST_F(ToolControlOnGameScene, HeadingZeroAndAnInactiveToolLeaveTheFlags) {
    GameObject& tool = StartTask(GPType::Dirt);
    // Coming from 330 the flag is true and from 30 it is false. Trying both shows that heading 0
    // keeps the last value and does not write a fixed one.
    for (const float side : {330.0f, 30.0f}) {
        SetHeading(side);
        Frame();
        const bool right = Tilt(tool).GetBool("isRight");
        SetHeading(0.0f);
        Frame();
        EXPECT_EQ(Tilt(tool).GetBool("isRight"), right) << "from " << side;
    }
    // The flag is false at 30 and would become true at 330 if the control still wrote to a tool
    // that is switched off.
    SetHeading(30.0f);
    Frame();
    tool.setActive(false);
    SetHeading(330.0f);
    Frame();
    EXPECT_FALSE(Tilt(tool).GetBool("isRight"));
}

TEST_F(ToolControlOnGameScene, TaskChangeHandsTheDragToTheNextTool) {
    GameObject& dirt = StartTask(GPType::Dirt);
    GameObject& fill = SwapTool(GPType::Fill);
    // Read after the swap, so the exact comparison below covers just the drag, which must reach
    // the new tool alone.
    const float dirtBefore = dirt.transform().position().y;
    Drag(0.0f, 1280.0f);
    EXPECT_NEAR(fill.transform().position().y, 4.2f, 1e-5f);
    EXPECT_EQ(dirt.transform().position().y, dirtBefore);
}

// While the pliers hold the tool control off, swipes and drags do nothing.
TEST_F(ToolControlOnGameScene, DisabledControlNeitherTurnsNorDrags) {
    GameObject& tool = StartTask(GPType::Change);
    rotate->setEnabled(false);
    // Inside the limits, so the heading would stay at 10 even with the correction running; only a
    // swipe could change it.
    SetHeading(10.0f);
    const glm::vec3 before = tool.transform().position();
    torques.clear();
    // The moves go both sideways and up and down, so one script tries the turn and the drag
    // together.
    Script(input, {{1, "touch-down 0 360 640"},
                   {2, "touch-move 0 500 1200"},
                   {3, "touch-move 0 100 0"},
                   {4, "touch-up 0"}});
    Frame(5);
    for (const glm::vec3& t : torques) EXPECT_EQ(t, glm::vec3(0.0f));
    EXPECT_NEAR(Heading(), 10.0f, 1e-3f);
    EXPECT_EQ(tool.transform().position(), before);
}

// The band is read from the level being played; the saved level only says whether a task is still running.
// A saved level that names another level must never make it read a task that is not there, and one outside
// the catalogue is read as the nearest level, as the game manager reads it.
TEST_F(ToolControlOnGameScene, BandStaysWhenNoTaskOfTheLevelIsRunning) {
    StartTask(GPType::Dirt);
    struct Case {
        const char* what;
        int saved, level, task;
        bool banded; // the Dirt task's band replaces the one set before
    };
    const int last = static_cast<int>(catalogue._LevelsData._Levels.size()) - 1;
    // The last three rows name a saved level outside the catalogue but play task 0 of level 0,
    // which does exist, so the band is applied. In the first two rows the task index leaves
    // nothing to read and the band must stay.
    const Case cases[] = {
        {"past the saved level's tasks", 0, 0, 1, false},
        {"saved level longer than the one played", 23, 0, 2, false},
        {"saved level past the catalogue, read as the last", last + 5, 0, 0, true},
        {"negative saved level, read as the first", -1, 0, 0, true},
        {"saved level at the int's bottom", std::numeric_limits<int>::min(), 0, 0, true},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(c.what);
        // These values differ from the 2.2 and 4.2 of the Dirt task, so it shows whether the band
        // was written. No task change is raised here: the control has to pick the band up while
        // the frames run.
        ToolRotate::minUp = 2.93f;
        ToolRotate::maxUp = 3.6f;
        store->SetInt(SaveKeys::level, c.saved);
        gm->currentLevel = c.level;
        gm->currentGamePlay = c.task;
        Frame(2);
        EXPECT_EQ(ToolRotate::minUp, c.banded ? 2.2f : 2.93f);
        EXPECT_EQ(ToolRotate::maxUp, c.banded ? 4.2f : 3.6f);
    }
}

TEST_F(ToolControlOnGameScene, PointerDragsTheToolInsideTheDesktopBand) {
    GameObject& tool = StartTask(GPType::Dirt);
    // The touch control is off so that the pointer control alone can move the tool.
    rotate->setEnabled(false);
    gm->ClinicCam->setActive(false); // the gameplay camera is the main one in the play view
    holder->getComponent<TouchManager>()->setEnabled(true);
    Frame();
    // StartTask raised the change before TouchManager was enabled, so it is raised again with the
    // pointer control running.
    GameManager::onGamePlayChange.raise();
    const glm::vec3 start = tool.transform().position();
    Script(input, {{1, "pointer-down 360 640"}, {2, "pointer-move 360 1280"}});
    Frame(3);
    EXPECT_NEAR(tool.transform().position().y, TouchManager::maxUp, 1e-5f);
    // There is no new pointer-down: the pointer is still held from the first script, and this
    // continues the same drag down to the bottom of the screen.
    Script(input, {{1, "pointer-move 360 0"}, {2, "pointer-up"}});
    Frame(3);
    EXPECT_NEAR(tool.transform().position().y, TouchManager::minUp, 1e-5f);
    EXPECT_NEAR(tool.transform().position().x, start.x, 1e-4f);
    EXPECT_NEAR(tool.transform().position().z, start.z, 1e-4f);
}

// ---- Small scenes ----

struct TorqueCase {
    float fixedStep, dx;
};

class SwipeTorqueOnAHolder : public ::testing::TestWithParam<TorqueCase> {};

TEST_P(SwipeTorqueOnAHolder, IsProportionalToMovementAndStepTime) {
    const TorqueCase c = GetParam();
    engine::RuntimeOptions options;
    // The frames below last exactly one fixed step, so each runs the physics callback once
    // whatever the step length is.
    options.time.fixedStep = c.fixedStep;
    engine::Runtime runtime(options);
    engine::ScriptedInput input;
    runtime.setInputSource(&input);
    engine::Scene& scene = runtime.scenes().createScene("S");
    GameObject& holder = scene.createObject("ToolParent");
    auto& body = holder.addComponent<engine::Rigidbody>();
    holder.addComponent<ToolRotate>();
    std::vector<float> torques;
    // Only records and never steps the world, so the holder does not turn and the torque is the
    // sole result.
    runtime.setPhysicsStep([&](float) { torques.push_back(body.state().accumulatedTorque().y); });
    Script(input,
           {{1, "touch-down 0 100 100"}, {2, "touch-move 0 " + std::to_string(100.0f + c.dx) + " 100"}});
    runtime.frame(c.fixedStep);
    // Drops the entry of the touch-down frame, leaving only the one for the move.
    torques.clear();
    runtime.frame(c.fixedStep);
    ASSERT_EQ(torques.size(), 1u);
    EXPECT_NEAR(torques[0], -c.dx * 50.0f * c.fixedStep, 1e-4f);
}

// The expected torques are -20, -10 and -40 for the same 20 pixels at three step lengths, and 7
// for the move to the left.
INSTANTIATE_TEST_SUITE_P(StepsAndMoves, SwipeTorqueOnAHolder,
                         ::testing::Values(TorqueCase{0.02f, 20.0f}, TorqueCase{0.01f, 20.0f},
                                           TorqueCase{0.04f, 20.0f}, TorqueCase{0.02f, -7.0f}));

TEST(ToolMovementTilt, AxesTiltWithinTheAngleAndKeepTheHeading) {
    engine::Runtime runtime;
    engine::ScriptedInput input;
    runtime.setInputSource(&input);
    engine::Scene& scene = runtime.scenes().createScene("S");
    GameObject& o = scene.createObject("Tilted");
    o.transform().setEulerAngles(glm::vec3(10.0f, 40.0f, 5.0f));
    o.addComponent<ToolMovement>();
    ASSERT_TRUE(input.load("1 key-down Up\n1 key-down Left\n").ok);
    // Ten frames would give 30 degrees, but the tilt stops 20 away from where it began: x goes
    // from 10 to 30, z from 5 to -15, and the heading of 40 is kept.
    for (int i = 0; i < 10; ++i) runtime.frame(0.1); // 30 degrees a second: 3 a frame
    glm::vec3 e = o.transform().eulerAngles();
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.y, 40.0f, 1e-3f);
    EXPECT_NEAR(e.z, 345.0f, 1e-3f); // 5 - 20, reported in [0, 360)
}

TEST(MoveToClickPointStep, StepsAUnitTowardWhatThePressHits) {
    engine::Runtime runtime;
    engine::ScriptedInput input;
    runtime.setInputSource(&input);
    engine::Scene& scene = runtime.scenes().createScene("S");
    GameObject& cam = scene.createObject("Cam");
    // The tag makes this the main camera, through which the press is turned into a ray.
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    GameObject& wall = scene.createObject("Wall");
    wall.transform().setPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    // The box is 1 deep around z = 10, so the ray through the screen centre meets it at 9.5. The
    // mover at z = 5 must go one unit toward that point, to 6, and not all the way.
    wall.addComponent<engine::BoxCollider>(glm::vec3(20.0f, 20.0f, 1.0f));
    GameObject& mover = scene.createObject("Mover");
    mover.transform().setPosition(glm::vec3(0.0f, 0.0f, 5.0f));
    mover.addComponent<MoveToClickPoint>();
    const glm::vec2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    ASSERT_TRUE(input
                    .load("2 pointer-down " + std::to_string(centre.x) + " " + std::to_string(centre.y) +
                          "\n3 pointer-up\n")
                    .ok);
    // The first frame has no input; the press comes on the second.
    runtime.frame(kStep);
    runtime.frame(kStep);
    EXPECT_NEAR(mover.transform().position().z, 6.0f, 1e-4f);
    runtime.frame(kStep); // held or released: no step
    EXPECT_NEAR(mover.transform().position().z, 6.0f, 1e-4f);
}

} // namespace
