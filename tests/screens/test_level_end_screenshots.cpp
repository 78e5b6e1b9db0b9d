// The level screens drawn offscreen over the real game scene, reached by taps as a player reaches them, with
// the house ads drawn on top: /tmp/level_pause.png, /tmp/level_complete_interstitial.png,
// /tmp/level_complete_offer.png, /tmp/level_rewarded_video.png, /tmp/level_complete_next.png and
// /tmp/level_failed.png.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "content/CatalogueJson.h"
#include "content/SaveKeys.h"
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
#include "engine/tween/PanelAnimation.h"
#include "flow/DevShortcuts.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "screens/UIHandler.h"
#include "support/OffscreenTestSupport.h"
#include "support/ScreenInputSupport.h"

namespace {

// Half the 720x1280 canvas each way; pixelAt's division by two relies on this, so the sizes and
// that division must change together.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// Each test loads the game scene into one runtime and drives it by scripted taps and fixed frames
// of 1/60 second. Nothing moves between calls unless run is called, so every wait is an exact
// number of frames and a drawn picture shows the state at that moment.
class LevelEndScreenshots : public offscreen_test::OffscreenFixture {
  protected:
    void SetUp() override {
        engine::AudioSystem::openLoopback();
        SavedProgress::use(store.get());
        // Statics outlive a test, so what an earlier test left in them is cleared before the scene
        // loads.
        GameManager::ResetStatics();
        UIHandler::ResetStatics();
        DevShortcuts::playOnLoad = false;
        openWindow(kWidth, kHeight);
        // A skip raised inside openWindow leaves only that function, so SetUp has to look for it
        // and stop by itself. The check after startRenderer does the same for a failed assertion.
        if (IsSkipped()) return;
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        ASSERT_TRUE(loaded.ok());
        catalogue = *loaded.catalogue;
        runtime = std::make_unique<engine::Runtime>();
        runtime->setInputSource(&input);
        GameScenes::RegisterAll(runtime->registry(), catalogue);
        provider = std::make_unique<engine::LocalAdProvider>(engine::LocalAdSettings{0.0, 5.0});
        houseAds.emplace(*provider, runtime->inputCapture());
        engine::Services::setAds(provider.get());
        startRenderer();
        if (HasFatalFailure()) return;
        // The overlay reads houseAds on each drawn frame, which is why TearDown takes it off the
        // renderer before resetting houseAds.
        renderer->setTopOverlay([this] { return houseAds->view().refresh(); });
    }
    void TearDown() override {
        engine::Services::setAds(nullptr);
        // TearDown also runs after a skipped or failed SetUp, when there may be no renderer yet.
        // The resets that follow go from user to used: houseAds refers to the provider and to the
        // runtime's input capture, so it goes first.
        if (renderer) renderer->setTopOverlay({});
        houseAds.reset();
        renderer.reset();
        runtime.reset();
        provider.reset();
        OffscreenFixture::TearDown();
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
    }
    void run(double seconds) {
        // The frame count is cut to a whole number: 0.5 gives 30 frames, and anything shorter than
        // one frame runs none.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) runtime->frame(1.0 / 60.0);
    }
    void tap(const engine::GameObject& object) {
        // A failed assertion leaves only tap, so the test is marked failed and goes on without the
        // tap.
        ASSERT_TRUE(object.activeInHierarchy()) << object.name();
        screen_input::tap(input, object);
        run(0.1);
    }
    void closeAd() {
        screen_input::tapAt(input, houseAds->view().closeButtonRect().center());
        run(0.1);
    }
    UIHandler& ui() { return *UIHandler::instance; }
    // The level at `index` started from the menu by the play button, and played on to its view.
    GameManager& playLevel(int index) {
        // The index counts from zero, so 1 is the second level. It is stored before the load
        // because the scene's start-up reads it.
        store->SetInt(SaveKeys::level, index);
        EXPECT_TRUE(runtime->scenes().LoadScene(GameScenes::kGameSceneIndex));
        // On a first launch the clinic comes in after about 4.2 seconds, and the loading sequence
        // after the play tap ends at about 6, so each wait covers its sequence. The returned
        // manager belongs to this scene and must not be used after the next load.
        run(6.0);
        tap(*ui()._trForButtonAnimation);
        run(6.0);
        return *GameManager::instance;
    }
    void finishLevel() {
        // A pass that finishes no tooth runs one frame instead, so a stuck level ends after at
        // most 300 passes. Running out raises no failure here; the caller's checks on what follows
        // catch it.
        for (int guard = 0; guard < 300 && GameManager::state == GamePlay; ++guard)
            if (!DevShortcuts::FinishNextTooth()) run(1.0 / 60.0);
    }
    std::vector<std::uint8_t> draw(const std::string& png) {
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        auto rgba = engine::readPixels(kWidth, kHeight);
        engine::writePng(png, kWidth, kHeight, rgba);
        return rgba;
    }
    // Pixel at a canvas point of the 720x1280 layout, (0, 0) at the top left.
    static std::array<int, 3> pixelAt(const std::vector<std::uint8_t>& rgba, int canvasX, int canvasY) {
        // Four bytes a pixel, rows from the top: canvas point (100, 300) is pixel (50, 150), so i
        // = (150 * 360 + 50) * 4 = 216200. Alpha is left out.
        const std::size_t i = (static_cast<std::size_t>(canvasY / 2) * kWidth + canvasX / 2) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // The sum runs from 0 to 765, so the tests' limit of 600 means an average above 200 a channel,
    // which a near-white card passes and a dimmed scene does not.
    static int brightness(const std::array<int, 3>& p) { return p[0] + p[1] + p[2]; }

    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::openInMemory();
    LevelManager catalogue;
    engine::ScriptedInput input;
    std::unique_ptr<engine::LocalAdProvider> provider;
    std::optional<engine::HouseAds> houseAds;
};

} // namespace

TEST_F(LevelEndScreenshots, PauseTheLevelCompletePanelItsVideoAndTheFailedPanel) {
    playLevel(1);
    tap(*ui().pausebutton);
    run(0.6);
    const auto paused = draw("/tmp/level_pause.png");
    EXPECT_GT(brightness(pixelAt(paused, 100, 300)), 600)
        << "the pause dialog's card, above the large banner";
    tap(*ui().PausePanel->findChild("popUp/ResumeButton"));

    finishLevel();
    // The complete panel opens 6 seconds after the level ends and its interstitial 2 seconds
    // later, so 8.1 stops just after the ad appears.
    run(8.1);
    ASSERT_TRUE(provider->isInterstitialShowing());
    draw("/tmp/level_complete_interstitial.png");
    closeAd();
    run(1.6);
    const auto offer = draw("/tmp/level_complete_offer.png");
    EXPECT_GT(brightness(pixelAt(offer, 360, 200)), 600) << "the card's top";

    tap(*ui().coinsReward2x);
    run(1.5);
    ASSERT_TRUE(provider->isRewardedVideoPlaying());
    draw("/tmp/level_rewarded_video.png");
    // Long enough for the video to end and the next button to come up without a tap.
    run(8.0);
    draw("/tmp/level_complete_next.png");
    EXPECT_TRUE(ui().nextbutton->activeInHierarchy());
    EXPECT_FALSE(ui().coinsReward3x->getComponent<engine::PanelAnimation>()->isOpen())
        << "no second multiplier after the double";

    // Loads the scene again over the finished level, so gm is the new scene's manager.
    GameManager& gm = playLevel(7);
    run(0.5);
    gm.LevelFailed();
    // The failed panel and its interstitial come together one second after the failure.
    run(1.2);
    ASSERT_TRUE(provider->isInterstitialShowing());
    closeAd();
    run(0.5);
    const auto failed = draw("/tmp/level_failed.png");
    EXPECT_GT(brightness(pixelAt(failed, 360, 640)), 600) << "the failed card";
}

TEST_F(LevelEndScreenshots, TheStudioPanelAndTheClinicsStudioDecorationsInTheMenu) {
    // The tenth level's start-up with a full bar: the studio panel opens on its first item.
    store->SetInt(SaveKeys::level, 10);
    store->SetInt(SaveKeys::RewarProgressText, 100);
    // The smallest float above 1, so a bar a rounding step past full must still open the panel.
    store->SetFloat(SaveKeys::RewarProgressBar, 1.0000001f);
    ASSERT_TRUE(runtime->scenes().LoadScene(GameScenes::kGameSceneIndex));
    run(6.0);
    ASSERT_TRUE(ui().studioPanel->activeInHierarchy());
    const auto studio = draw("/tmp/studio_panel.png");
    EXPECT_GT(brightness(pixelAt(studio, 74, 400)), 600) << "the studio card";
    tap(*ui().studioPanel->findChild("Popup/Card/ClaimButton"));
    run(0.5);
    const auto claimed = draw("/tmp/menu_studio_claimed.png");

    // Every decoration at once, to see where each stands in the room.
    for (const auto& decoration : ui().studioReward) decoration->setActive(true);
    const auto all = draw("/tmp/menu_studio_all.png");
    // No frame runs between the two drawings, so a difference comes from the decorations and not
    // from movement in the scene.
    EXPECT_NE(all, claimed) << "the decorations show in the menu's clinic";
}
