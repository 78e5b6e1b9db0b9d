// The patients, the profile and the tool panels over the real menu at 720x1280, drawn offscreen and reached
// by taps and typing: the name popup with a typed name and its caret (/tmp/characters_name_popup.png), the
// menu once named (/tmp/characters_menu.png), the character screen (/tmp/characters_screen.png), the shop's
// avatar page (/tmp/characters_avatar_page.png), the profile (/tmp/characters_profile.png), the tool panel
// (/tmp/characters_tools.png) and the new-tool announcement (/tmp/characters_new_tool.png).
#include <gtest/gtest.h>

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
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "screens/UIHandler.h"
#include "support/OffscreenTestSupport.h"
#include "support/ScreenInputSupport.h"

namespace {

// The width is also the row stride that pixelAt() uses to index the pixels read back, so window,
// readback and lookup must share these two values.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Runs the real game scene against an in-memory save and scripted input. A test calls load(),
// steers with tap() and type(), which also advance time, and calls draw() to capture what is on
// screen at that moment.
class CharactersScreenshots : public offscreen_test::OffscreenFixture {
  protected:
    void SetUp() override {
        engine::AudioSystem::openLoopback();
        SavedProgress::use(store.get());
        // Both classes keep static state that outlives a scene, so it is cleared here to stop one
        // test in the process from colouring the next.
        GameManager::ResetStatics();
        UIHandler::ResetStatics();
        store->SetInt(SaveKeys::coins, 640);
        openWindow(kWidth, kHeight);
        // A skip raised inside openWindow() only returns from that function, so SetUp has to leave
        // by itself before it builds a renderer without a window.
        if (IsSkipped()) return;
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        ASSERT_TRUE(loaded.ok());
        catalogue = *loaded.catalogue;
        runtime = std::make_unique<engine::Runtime>();
        runtime->setInputSource(&input);
        GameScenes::RegisterAll(runtime->registry(), catalogue);
        startRenderer();
    }
    void TearDown() override {
        OffscreenFixture::TearDown();
        // The save store belongs to this fixture and dies with it, so the global pointer to it is
        // cleared after the base class has torn down.
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
    }
    // The game scene as after a reload: the menu in 0.15 s, the profile check at 0.2 s.
    void load() {
        UIHandler::isRestart = true;
        ASSERT_TRUE(runtime->scenes().LoadScene(GameScenes::kGameSceneIndex));
        // One second is 60 frames, well past both the menu and the profile check, so tests start
        // from a settled scene.
        run(1.0);
        ASSERT_TRUE(UIHandler::instance);
    }
    // Advances in fixed steps of a sixtieth, independent of the real clock. A partial frame is
    // dropped: 0.8 s runs 48 frames.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) runtime->frame(1.0 / 60.0);
    }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = UIHandler::instance->mycanvas->gameObject().findChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Frames have to pass before the scene can react, so the wait is part of the tap. Callers pass
    // a longer one where more has to play out before the next step.
    void tap(const std::string& path, double wait = 0.6) {
        screen_input::tap(input, object(path));
        run(wait);
    }
    void type(const std::string& text) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Text;
        e.text = text;
        // Stamped for the next frame because the current one has already been counted; the six
        // frames run below then deliver it.
        input.push(engine::Time::frameCount() + 1, e);
        run(0.1);
    }
    // Returns the same pixels it writes to the PNG, so a colour check and the saved picture cannot
    // disagree.
    std::vector<std::uint8_t> draw(const std::string& png) {
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        auto rgba = engine::readPixels(kWidth, kHeight);
        engine::writePng(png, kWidth, kHeight, rgba);
        return rgba;
    }
    // Pixel at a canvas point, (0, 0) at the top left.
    static std::array<int, 3> pixelAt(const std::vector<std::uint8_t>& rgba, int x, int y) {
        // Rows are stored from the top with four bytes per pixel: point (140, 410) gives (410 *
        // 720 + 140) * 4 = 1181360. Alpha is left out of the result.
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::openInMemory();
    LevelManager catalogue;
    engine::ScriptedInput input;
};

} // namespace

TEST_F(CharactersScreenshots, TheNameProfilePatientsAndToolsScreens) {
    load();
    ASSERT_TRUE(UIHandler::instance->InputNamePopup->activeInHierarchy())
        << "a fresh player is asked the name";
    tap("InputNamePopup/Card/NameField", 0.1);
    type("Dr Ada");
    // Read just before drawing, so that the one frame drawn by draw() accounts for the whole
    // difference.
    const long long carets = renderer->ui().caretsDrawn();
    draw("/tmp/characters_name_popup.png");
    EXPECT_EQ(renderer->ui().caretsDrawn(), carets + 1) << "the caret shows after the typed name";

    tap("InputNamePopup/Card/OkButton", 1.6);
    EXPECT_EQ(store->GetString(SaveKeys::username), "Dr Ada");
    const auto menu = draw("/tmp/characters_menu.png");
    EXPECT_GT(pixelAt(menu, 140, 410)[0], 200) << "the coral PATIENTS button came in";

    // Six seconds is 360 frames, by far the longest wait here, and the character screen is
    // asserted only after it.
    tap("MainScreenPanel/MenuPanel/PatientsButton", 6.0);
    ASSERT_TRUE(UIHandler::instance->charSelection->activeInHierarchy());
    draw("/tmp/characters_screen.png");
    // Each screen is closed again before the next menu button is tapped, so that the tap finds the
    // menu rather than an open panel.
    tap("CharacterScreen/BackButton");

    tap("MainScreenPanel/MenuPanel/ProfileButton");
    draw("/tmp/characters_profile.png");
    tap("ProfilePanel/Card/CloseButton");

    tap("MainScreenPanel/MenuPanel/ToolsButton", 0.8);
    draw("/tmp/characters_tools.png");
    tap("AllToolPanel/Card/CloseButton", 0.8);

    tap(clinic_authoring::kStoreButtonPath);
    tap("ShopPanel/popUp/AvatarTab");
    draw("/tmp/characters_avatar_page.png");
}

TEST_F(CharactersScreenshots, TheNewToolAnnouncementShowsTheToolIn3D) {
    // Name, level and the new-tool flag are all set before load(), so the scene comes up with
    // them. A stored name also means this player is not the fresh one who is asked for it.
    store->SetString(SaveKeys::username, "Dr Ada");
    store->SetInt(SaveKeys::level, 2);
    UIHandler::isNewtool = true;
    load();
    run(1.5);
    ASSERT_TRUE(UIHandler::instance->newTool_panel->activeInHierarchy());
    const auto shot = draw("/tmp/characters_new_tool.png");
    // The filler's mint barrel lies over the badge, in the middle of the card.
    const auto middle = pixelAt(shot, 360, 640 - 80);
    // Fails only when all three conditions hold, which is the badge's yellow: (255, 210, 60)
    // fails, while a mint such as (150, 230, 200) passes on its red value alone.
    EXPECT_FALSE(middle[0] > 240 && middle[1] > 190 && middle[2] < 120) << "the tool covers the sun badge";
}
