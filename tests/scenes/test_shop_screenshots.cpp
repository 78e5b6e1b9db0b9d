// The shop over the real menu, drawn offscreen and opened and browsed by taps: one picture per tab
// (/tmp/shop_teeth.png, /tmp/shop_bling.png, /tmp/shop_avatar.png, /tmp/shop_chair.png), the gem preview's
// last look (/tmp/shop_bling_molar.png), the video offer (/tmp/shop_video_offer.png), its video playing and
// closed early (/tmp/shop_video_playing.png, /tmp/shop_video_not_available.png) and the help card
// (/tmp/shop_help.png), with the run's house banner along the bottom edge.
#include <gtest/gtest.h>

#include "app/HouseAdTexts.h"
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
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "screens/UIHandler.h"
#include "support/OffscreenTestSupport.h"
#include "support/ScreenInputSupport.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

class ShopScreenshots : public offscreen_test::OffscreenFixture {
  protected:
    void SetUp() override {
        engine::AudioSystem::openLoopback();
        SavedProgress::use(store.get());
        GameManager::ResetStatics();
        UIHandler::ResetStatics();
        // A player some way in: a few designs unlocked, a chair and a tooth design chosen.
        store->SetInt(SaveKeys::coins, 480);
        store->SetInt("TeethUnlock1", 1);
        store->SetInt("TeethUnlock4", 1);
        store->SetInt(SaveKeys::TeethDesign, 4);
        store->SetInt(SaveKeys::TeethPrice, 1);
        store->SetInt("ChairUnlock2", 1);
        store->SetInt(SaveKeys::ChairDesign, 2);
        store->SetString(SaveKeys::username, "Tester");
        openWindow(kWidth, kHeight);
        if (IsSkipped()) return;
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        ASSERT_TRUE(loaded.ok());
        catalogue = *loaded.catalogue;
        runtime = std::make_unique<engine::Runtime>();
        runtime->setInputSource(&input);
        // The run's ads as the app sets them up: the banner along the bottom edge stays over the shop.
        ads = std::make_unique<engine::LocalAdProvider>(engine::LocalAdSettings{.rewardedSeconds = 30.0});
        houseAds = std::make_unique<engine::HouseAds>(*ads, runtime->inputCapture(), GameHouseAdTexts());
        engine::Services::setAds(ads.get());
        GameScenes::RegisterAll(runtime->registry(), catalogue);
        ASSERT_TRUE(runtime->scenes().LoadScene(GameScenes::kGameSceneIndex));
        startRenderer();
        if (HasFatalFailure()) return;
        renderer->setTopOverlay([this] { return houseAds->view().refresh(); });
        run(6.0);
        ASSERT_TRUE(UIHandler::instance);
    }
    void TearDown() override {
        engine::Services::setAds(nullptr);
        if (renderer) renderer->setTopOverlay({});
        houseAds.reset();
        ads.reset();
        OffscreenFixture::TearDown();
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) runtime->frame(1.0 / 60.0);
    }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = UIHandler::instance->mycanvas->gameObject().findChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    void tap(const std::string& path) {
        screen_input::tap(input, object(path));
        run(0.6);
    }
    std::vector<std::uint8_t> draw(const std::string& png) {
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        auto rgba = engine::readPixels(kWidth, kHeight);
        engine::writePng(png, kWidth, kHeight, rgba);
        return rgba;
    }
    static std::array<int, 3> pixelAt(const std::vector<std::uint8_t>& rgba, int canvasX, int canvasY) {
        const std::size_t i = (static_cast<std::size_t>(canvasY / 2) * kWidth + canvasX / 2) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::openInMemory();
    LevelManager catalogue;
    engine::ScriptedInput input;
    std::unique_ptr<engine::LocalAdProvider> ads;
    std::unique_ptr<engine::HouseAds> houseAds;
};

constexpr const char* kPopup = "ShopPanel/popUp/";

} // namespace

TEST_F(ShopScreenshots, EveryTabOfTheShopIsDrawn) {
    ASSERT_TRUE(ads->isBannerShowing());
    tap(clinic_authoring::kStoreButtonPath);
    const auto teeth = draw("/tmp/shop_teeth.png");
    EXPECT_GT(pixelAt(teeth, 360, 200)[1], 150) << "the shop's light popup, not the dimmed room";

    tap(std::string(kPopup) + "BlingTab");
    const auto bling = draw("/tmp/shop_bling.png");
    // The middle of the preview picture is the stage's lilac background or the blue stone, not a white
    // rectangle: the preview camera drew into it.
    const auto middle = pixelAt(bling, 360, 600);
    EXPECT_FALSE(middle[0] > 250 && middle[1] > 250 && middle[2] > 250) << "the preview shows the stage";
    for (int i = 0; i < 3; ++i) tap(std::string(kPopup) + "BlingPanel/NextLook");
    draw("/tmp/shop_bling_molar.png");

    tap(std::string(kPopup) + "AvatarTab");
    draw("/tmp/shop_avatar.png");
    tap(std::string(kPopup) + "ChairTab");
    draw("/tmp/shop_chair.png");

    // A locked chair from 3 up offers its video.
    tap(std::string(kPopup) + "ChairPanel/ChairItem_5");
    draw("/tmp/shop_video_offer.png");
    // Watched: the house ad's rewarded video over the shop.
    tap("RewardedVideoPopup/Card/WatchButton");
    run(1.0);
    ASSERT_TRUE(ads->isRewardedVideoPlaying());
    draw("/tmp/shop_video_playing.png");
    ads->CloseRewardedVideo();
    run(0.5);
    draw("/tmp/shop_video_not_available.png");
    tap("VideoNotAvailablePopup/Card/OkButton");
    tap(std::string(kPopup) + "HelpButton");
    draw("/tmp/shop_help.png");
}
