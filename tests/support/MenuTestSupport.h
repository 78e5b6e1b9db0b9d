// The real game scene's menu, pressed by a scripted finger and keyboard: the level-flow fixture with input,
// the path of each menu object and the start-up given time to settle.
#pragma once

#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "screens/UIHandler.h"
#include "support/LevelFlowTestSupport.h"
#include "support/ScreenInputSupport.h"

namespace menu_test {

inline constexpr const char* kSettingsPopup = "SettingsPanel/popUp";

class MenuFixture : public level_flow_test::LevelFlowFixture {
  protected:
    // The game scene loaded (again) and its start-up over, so the menu answers taps.
    UIHandler& menu() {
        load();
        runtime->setInputSource(&input);
        run(kStartUpSeconds);
        EXPECT_TRUE(UIHandler::instance);
        return *UIHandler::instance;
    }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = UIHandler::instance->mycanvas->gameObject().findChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    engine::GameObject& settingsObject(const std::string& path) {
        return object(std::string(kSettingsPopup) + "/" + path);
    }
    // A tap and the frames for the panel animations it starts to end.
    void tap(const engine::GameObject& target) {
        screen_input::tap(input, target);
        run(kSettleSeconds);
    }
    void tap(const std::string& path) { tap(object(path)); }
    // Only the two frames of the touch: what the release did is still under way.
    void tapNow(const engine::GameObject& target) {
        screen_input::tap(input, target);
        run(2.0 / 60.0);
    }
    void pressBack() {
        screen_input::pressKey(input, engine::kBackKey);
        run(kSettleSeconds);
    }
    void openSettings() { tap(clinic_authoring::kSettingsButtonPath); }

    // Long enough for the first launch's splash and loading bar to hand over to the menu.
    static constexpr double kStartUpSeconds = 5.0;
    // A panel opens or closes in a quarter of a second.
    static constexpr double kSettleSeconds = 0.4;
    engine::ScriptedInput input;
};

} // namespace menu_test
