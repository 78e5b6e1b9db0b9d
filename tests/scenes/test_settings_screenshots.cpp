// The settings popup and the exit dialog over the real menu with its house banner, drawn offscreen and
// opened by taps and the back key: /tmp/settings_panel.png, /tmp/settings_panel_off.png and
// /tmp/exit_dialog.png.
#include <gtest/gtest.h>

#include <set>

#include "app/HouseAdTexts.h"
#include "content/CatalogueJson.h"
#include "content/SavedProgress.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/HouseAds.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/Services.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "screens/UIHandler.h"
#include "support/OffscreenTestSupport.h"
#include "support/ScreenInputSupport.h"

namespace {

// Half of the 720x1280 canvas layout in both directions, so pixelAt can turn a canvas coordinate
// into a window pixel by dividing it by two. A change here has to keep that ratio, or the checks
// look at other spots.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

class SettingsScreenshots : public offscreen_test::OffscreenFixture {
  protected:
    // The empty in-memory store goes in and the statics are reset before the scene loads, so the
    // menu starts without anything an earlier test left behind.
    void SetUp() override {
        engine::AudioSystem::openLoopback();
        SavedProgress::use(store.get());
        GameManager::ResetStatics();
        UIHandler::ResetStatics();
        openWindow(kWidth, kHeight);
        // A skip raised inside openWindow ends that helper and not SetUp, so it has to be asked
        // for here before anything needs the window.
        if (IsSkipped()) return;
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        ASSERT_TRUE(loaded.ok());
        catalogue = *loaded.catalogue;
        runtime = std::make_unique<engine::Runtime>();
        runtime->setInputSource(&input);
        // The run's ads as the app sets them up: the banner comes with the menu's start-up.
        ads = std::make_unique<engine::LocalAdProvider>();
        houseAds = std::make_unique<engine::HouseAds>(*ads, runtime->inputCapture(), GameHouseAdTexts());
        // Installed before LoadScene, so the menu's start-up already finds an ad service when it
        // asks for the banner.
        engine::Services::setAds(ads.get());
        GameScenes::RegisterAll(runtime->registry(), catalogue);
        ASSERT_TRUE(runtime->scenes().LoadScene(GameScenes::kGameSceneIndex));
        startRenderer();
        // A fatal assertion inside startRenderer also returns from that helper alone; without this
        // line the next one could use a renderer that was never made.
        if (HasFatalFailure()) return;
        renderer->setTopOverlay([this] { return houseAds->view().refresh(); });
        // The menu as a player meets it once the start-up is over.
        run(6.0);
        ASSERT_TRUE(UIHandler::instance);
    }
    // GoogleTest calls this even after SetUp was skipped or stopped early, hence the null check.
    // The overlay callback reads houseAds through this, so it is cleared before houseAds goes, and
    // houseAds goes before the provider it was built on.
    void TearDown() override {
        engine::Services::setAds(nullptr);
        if (renderer) renderer->setTopOverlay({});
        houseAds.reset();
        ads.reset();
        OffscreenFixture::TearDown();
        // SavedProgress was given a raw pointer to a store this fixture owns, so it is cleared
        // while the store still exists.
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
    }
    void run(double seconds) {
        // Fixed steps of a sixtieth of a second, independent of the machine's speed: 0.6 seconds
        // is 36 frames and 6.0 seconds is 360.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) runtime->frame(1.0 / 60.0);
    }
    engine::GameObject& object(const char* path) {
        engine::GameObject* found = UIHandler::instance->mycanvas->gameObject().findChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Draws the current state without advancing time, so callers run the frames an animation needs
    // first. The same pixels go to the PNG and to the caller's checks.
    std::vector<std::uint8_t> draw(const std::string& png) {
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        auto rgba = engine::readPixels(kWidth, kHeight);
        engine::writePng(png, kWidth, kHeight, rgba);
        return rgba;
    }
    // Pixel at a canvas point of the 720x1280 layout, (0, 0) at the top left.
    static std::array<int, 3> pixelAt(const std::vector<std::uint8_t>& rgba, int canvasX, int canvasY) {
        // Four bytes a pixel, row by row. Canvas point (360, 640) becomes column 180 of row 320,
        // so the index is (320 * 360 + 180) * 4 = 461520.
        const std::size_t i = (static_cast<std::size_t>(canvasY / 2) * kWidth + canvasX / 2) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::openInMemory();
    LevelManager catalogue;
    engine::ScriptedInput input;
    std::unique_ptr<engine::LocalAdProvider> ads;
    std::unique_ptr<engine::HouseAds> houseAds;
};

} // namespace

TEST_F(SettingsScreenshots, TheSettingsPopupAndTheExitDialogAreDrawnOverTheMenu) {
    // The test itself never asks for the banner, so this shows that the start-up did, and that the
    // pictures below include it.
    ASSERT_TRUE(ads->isBannerShowing());
    screen_input::tap(input, object(clinic_authoring::kSettingsButtonPath));
    run(0.6);
    const auto open = draw("/tmp/settings_panel.png");
    const auto card = pixelAt(open, 360, 640);
    // The three channels add up to 765 at most, so 600 means an average of 200, which a dark or
    // dimmed menu would not reach.
    EXPECT_GT(card[0] + card[1] + card[2], 600) << "the cream card in the middle";

    // Music and the bell switched off show their grey faces.
    screen_input::tap(input, *UIHandler::instance->MusicOffBtn->parent()->findChild("MusicOnBtn"));
    run(0.1);
    screen_input::tap(input, *UIHandler::instance->BellOffBtn->parent()->findChild("BellOnBtn"));
    run(0.1);
    draw("/tmp/settings_panel_off.png");

    // Back is pressed twice because the settings popup is still open: the first press deals with
    // the popup and the second brings up the exit dialog. Each gets 36 frames to finish.
    screen_input::pressKey(input, engine::kBackKey);
    run(0.6);
    screen_input::pressKey(input, engine::kBackKey);
    run(0.6);
    const auto exit = draw("/tmp/exit_dialog.png");
    const auto dialog = pixelAt(exit, 100, 700);
    EXPECT_GT(dialog[0] + dialog[1] + dialog[2], 600) << "the dialog's card";
}
