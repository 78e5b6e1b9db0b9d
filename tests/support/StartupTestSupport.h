// The game scene from its start-up: a first launch or a reload, a finger for the menu's buttons, the
// analytics reports recorded, and a clock from the scene's first frame.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenPosition.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "support/LevelFlowTestSupport.h"
#include "support/UiTestSupport.h"

namespace startup_test {

class StartupFixture : public level_flow_test::LevelFlowFixture {
  protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        engine::Services::setAnalytics(&analytics);
    }
    void TearDown() override {
        engine::Services::setAnalytics(nullptr);
        LevelFlowFixture::TearDown();
    }

    // The game scene as the program's first load of it (splash image and loading bar) or as after a reload.
    GameManager& launch(bool firstLaunch) {
        UIHandler::isRestart = !firstLaunch;
        if (!runtime) {
            runtime = std::make_unique<engine::Runtime>();
            GameScenes::RegisterAll(runtime->registry(), catalogue);
            runtime->setInputSource(&finger);
        }
        EXPECT_TRUE(runtime->scenes().LoadScene(GameScenes::kGameSceneIndex));
        startedAt = engine::Time::time();
        frame();
        return *GameManager::instance;
    }
    // Game seconds since the scene's first frame began.
    double sinceStart() const { return engine::Time::time() - startedAt; }
    // Frames until the condition holds; the game time it first held, or none within the limit.
    std::optional<double> runUntil(const std::function<bool()>& condition, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0) && !condition(); ++i) frame();
        if (!condition()) return std::nullopt;
        return sinceStart();
    }

    UIHandler& ui() const { return *UIHandler::instance; }
    engine::GameObject& playButton() const {
        return *ui().mycanvas->gameObject().findChild(clinic_authoring::kPlayButtonPath);
    }
    // A finger tap at the play button's rectangle, with the two frames it takes.
    void tapPlay() {
        ui_test::tapOn(finger, playButton());
        frame();
        frame();
    }
    // The clinic view in place: what a player waits for before tapping.
    void waitForMenu() {
        ASSERT_TRUE(runUntil(
            [this] {
                auto* slide = ui().clinic->getComponent<engine::TweenPosition>();
                return ui().clinic->activeInHierarchy() && !slide->enabled();
            },
            6.0));
    }

    engine::ScriptedInput finger;
    engine::RecordingAnalytics analytics;
    double startedAt = 0.0;
};

} // namespace startup_test
