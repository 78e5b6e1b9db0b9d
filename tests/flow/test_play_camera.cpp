// The play camera on the game scene: it eases toward the side the tool works on, within its limits and level,
// opens each level on the whole mouth, and moves slowly enough that a drag made while it moves puts the tool
// where the same drag puts it under a still camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "flow/PlayCamera.h"
#include "support/LevelFlowTestSupport.h"

using namespace level_flow_test;

namespace {

class PlayCameraInGame : public LevelFlowFixture {
  protected:
    PlayCamera& start() {
        firstLevelIs({taskOf(GPType::Dirt, {0, 5, 6, 11})});
        GameManager& gm = loadAndStart();
        gm.ClinicCam->setActive(false);
        gm.GamePlayCam->setActive(true);
        frame();
        return *gm.GamePlayCam->getComponent<PlayCamera>();
    }
    static void turnHolder(float heading) {
        GameManager::instance->toolParent->transform().setLocalEulerAngles({0.0f, heading, 0.0f});
    }
};

TEST_F(PlayCameraInGame, EasesTowardTheWorkedSideWithinItsLimitsAndStaysLevel) {
    PlayCamera& play = start();
    const engine::Transform& cam = play.transform();
    const glm::vec3 restForward = cam.forward();
    struct Case {
        float heading;
        int side; // +1 toward +x (the camera's left), -1 toward -x, 0 the middle
    };
    // From one side to the other through the middle, as a swipe turns the holder.
    const Case cases[] = {{0.0f, 0}, {40.0f, 1}, {64.0f, 1}, {0.0f, 0}, {320.0f, -1}, {291.0f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("heading " + std::to_string(c.heading));
        float largestStep = 0.0f;
        glm::vec3 last = cam.position();
        for (int i = 0; i < 240; ++i) {
            // Turned at 3 degrees a frame at most, as a brisk swipe turns the holder.
            const float now = GameManager::instance->toolParent->transform().localEulerAngles().y;
            const float left = std::remainder(c.heading - now, 360.0f);
            turnHolder(now + std::clamp(left, -3.0f, 3.0f));
            frame();
            largestStep = std::max(largestStep, glm::length(cam.position() - last));
            last = cam.position();
        }
        const float shift = cam.position().x - play.restPosition.x;
        EXPECT_LE(shift, play.maxShiftLeft + 1e-4f);
        EXPECT_GE(shift, -play.maxShift - 1e-4f);
        if (c.side == 0) {
            EXPECT_NEAR(shift, 0.0f, 0.2f) << "the tilt leans the tip a little off the middle";
        } else {
            EXPECT_GT(shift * static_cast<float>(c.side), 0.3f) << "toward the worked side";
        }
        EXPECT_LT(largestStep, 0.03f) << "an ease, not a jump";
        // Level: no roll, and the same downward look as at rest.
        EXPECT_NEAR(cam.right().y, 0.0f, 1e-4f);
        EXPECT_NEAR(cam.forward().y, restForward.y, 0.02f);
    }
}

TEST_F(PlayCameraInGame, EachLevelOpensOnTheWholeMouth) {
    PlayCamera& play = start();
    turnHolder(60.0f);
    run(3.0);
    ASSERT_GT(play.shift(), 0.3f);
    GameManager::instance->GamePlayCam->setActive(false);
    turnHolder(0.0f);
    GameManager::instance->GamePlayCam->setActive(true);
    EXPECT_FLOAT_EQ(play.shift(), 0.0f);
    EXPECT_NEAR(glm::length(play.transform().position() - play.restPosition), 0.0f, 1e-5f);
}

// The same vertical drag (with a sideways swipe in it, which sets the camera going) made twice: under the
// easing camera and under a camera held still. The tool ends at nearly the same height.
TEST_F(PlayCameraInGame, ADragWhileTheCameraEasesPutsTheToolWhereAStillCameraWould) {
    auto dragEndHeight = [this](bool cameraMoves) {
        PlayCamera& play = start();
        play.setEnabled(cameraMoves);
        run(0.5);
        engine::ScriptedInput input;
        std::string script;
        const int f = engine::Time::frameCount();
        script += std::to_string(f + 1) + " touch-down 0 360 700\n";
        for (int i = 1; i <= 60; ++i)
            script += std::to_string(f + 1 + i) + " touch-move 0 " + std::to_string(360 - 3 * i) + " " +
                      std::to_string(700 - 3 * i) + "\n";
        script += std::to_string(f + 62) + " touch-up 0\n";
        EXPECT_TRUE(input.load(script).ok);
        runtime->setInputSource(&input);
        run(1.2);
        runtime->setInputSource(nullptr);
        const float height = GameManager::instance->currentTool->transform().position().y;
        const float shift = play.shift();
        return std::pair<float, float>{height, shift};
    };
    const auto [still, noShift] = dragEndHeight(false);
    const auto [eased, shift] = dragEndHeight(true);
    ASSERT_GT(std::abs(shift), 0.05f) << "the swipe set the camera going";
    EXPECT_NEAR(noShift, 0.0f, 1e-3f);
    EXPECT_NEAR(eased, still, 0.05f);
}

} // namespace
