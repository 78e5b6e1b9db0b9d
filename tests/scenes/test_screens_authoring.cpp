// The game screens authored into a test scene: every controller field points at its object in the state the
// flow expects at scene start, the shop items and task icons have their parts, and the menu and the
// level-complete panel render as real pictures.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/CatalogueJson.h"
#include "engine/core/Screen.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "presentation/PlayUIAnim.h"
#include "scenes/SplashAuthoring.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "screens/TasksIcon.h"
#include "screens/UIHandler.h"
#include "support/OffscreenTestSupport.h"

namespace {

// A load failure is recorded with EXPECT because ASSERT can only be used in functions returning
// void. The caller then gets an empty catalogue, so the run goes on to report the failure instead
// of dereferencing a missing result.
LevelManager shippedCatalogue() {
    auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
    EXPECT_TRUE(loaded.ok());
    return loaded.ok() ? *loaded.catalogue : LevelManager{};
}

// Lets the field table treat components and plain objects alike: a component reference leads to
// the object it sits on, and an empty one gives null instead of being dereferenced.
template <class T> engine::GameObject* objectOf(const engine::Ref<T>& ref) {
    return ref ? &ref->gameObject() : nullptr;
}
// For references to game objects the compiler prefers this overload to the template, so the object
// is returned directly.
engine::GameObject* objectOf(const engine::Ref<engine::GameObject>& ref) { return ref.get(); }

// Builds the screens without a window or renderer, so these tests check structure and state only.
// The member order matters: the scene is made from the runtime when the fixture is constructed, so
// the runtime has to be declared first.
struct ScreensFixture : ::testing::Test {
    engine::Runtime runtime;
    LevelManager catalogue = shippedCatalogue();
    engine::Scene& scene = runtime.scenes().createScene("Screens");
    UIHandler* ui = nullptr;

    void SetUp() override { ui = &clinic_authoring::BuildScreens(scene, catalogue); }
};

enum class AtStart { Active, Inactive };

// The getter takes the controller as an argument, so the table can be constant and exist before
// any UIHandler does. Each test passes in its own.
struct FieldCase {
    const char* field;
    std::function<engine::GameObject*(const UIHandler&)> object;
    AtStart state;
};

// Writes the field name once and uses it both as text and as code. FIELD(MenuPanel, Active) gives
// the string "MenuPanel", a getter for u.MenuPanel and AtStart::Active, so a renamed field fails
// to compile instead of leaving a stale label.
#define FIELD(f, s)                                                                                          \
    FieldCase {                                                                                              \
#f, [](const UIHandler& u) { return objectOf(u.f); }, AtStart::s                                     \
    }

// The states are those in the hierarchy, not the objects' own flags. An object under a hidden
// panel is listed as Inactive even if it is itself switched on, so moving a field to another
// parent can change its entry here.
const FieldCase kFields[] = {
    FIELD(MainScreenPanel, Active),
    FIELD(MenuPanel, Active),
    FIELD(gamePlayPanel, Inactive),
    FIELD(pausebutton, Inactive),
    FIELD(levelText, Active),
    FIELD(_levelNoIngame, Inactive),
    FIELD(levelNumComplete, Inactive),
    FIELD(levelNumFailed, Inactive),
    FIELD(taskLine, Inactive),
    FIELD(painBar, Inactive),
    FIELD(rewardProgressionBarFill, Active),
    FIELD(rewardBarPercentageText, Active),
    FIELD(_trForButtonAnimation, Inactive),
    FIELD(FadePanel, Active),
    FIELD(splashimg, Active),
    FIELD(loading, Inactive),
    FIELD(loadingbarfill, Inactive),
    FIELD(clinic, Inactive),
    FIELD(ClinicRender, Active),
    FIELD(camera_Tool, Inactive),
    FIELD(newTool_panel, Inactive),
    FIELD(_goBigBannerBG, Inactive),
    FIELD(storeOpenHint, Inactive),
    FIELD(coinText, Active),
    FIELD(studioPanel, Inactive),
    FIELD(LevelCompletePanel, Inactive),
    FIELD(LevelFailedPanel, Inactive),
    FIELD(bottombar, Inactive),
    FIELD(claim, Inactive),
    FIELD(bonustxt, Inactive),
    FIELD(coinsReward2x, Inactive),
    FIELD(coinsReward3x, Inactive),
    FIELD(levelReward, Inactive),
    FIELD(nothanksbtn, Inactive),
    FIELD(nextbutton, Inactive),
    FIELD(confettiPart, Inactive),
    FIELD(ShopPanel, Active),
    FIELD(TeethPanel, Active),
    FIELD(ChairPanel, Active),
    FIELD(BlingPanel, Inactive),
    FIELD(AvatarPanel, Inactive),
    FIELD(TeethUnlockButton, Active),
    FIELD(ChairUnlockButton, Active),
    FIELD(TeethUnlockDisabledBtn, Inactive),
    FIELD(ChairUnlockDisabledBtn, Inactive),
    FIELD(TeethUnlockText, Active),
    FIELD(ChairUnlockText, Active),
};

#undef FIELD

} // namespace

TEST_F(ScreensFixture, TheControllerIsTheInstanceAndASecondOneDoesNotTakeOver) {
    EXPECT_EQ(UIHandler::instance.get(), ui);
    engine::GameObject& other = scene.createObject("SecondUIHandler");
    // The second controller lives in the same scene, and the instance must still be the first one
    // afterwards.
    other.addComponent<UIHandler>();
    EXPECT_EQ(UIHandler::instance.get(), ui);
    ASSERT_NE(ui->mycanvas.get(), nullptr);
    EXPECT_EQ(ui->mycanvas->gameObject().name(), clinic_authoring::kScreensCanvas);
}

TEST_F(ScreensFixture, EveryAuthoredFieldPointsAtItsObjectInItsStartingState) {
    for (const FieldCase& c : kFields) {
        SCOPED_TRACE(c.field);
        engine::GameObject* object = c.object(*ui);
        // A null field ends the test at that entry, with its name in the trace; a wrong state is
        // only noted, and the loop goes on to the rest.
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->activeInHierarchy(), c.state == AtStart::Active);
    }
}

TEST_F(ScreensFixture, TheLevelEndPiecesCarryTheirAnimations) {
    auto* rewardAnimation = ui->levelReward->gameObject().getComponent<engine::PanelAnimation>();
    ASSERT_NE(rewardAnimation, nullptr);
    EXPECT_FALSE(rewardAnimation->isOpen()) << "the flow's first play opens the reward label";
    EXPECT_NE(ui->levelReward->gameObject().getComponent<PlayUIAnim>(), nullptr);
    // These two start closed, so something has to open them before they are seen. The coin rewards
    // in the next loop are the opposite case and start open.
    for (engine::GameObject* o : {&ui->bonustxt->gameObject(), ui->nothanksbtn.get()}) {
        SCOPED_TRACE(o->name());
        ASSERT_NE(o->getComponent<engine::PanelAnimation>(), nullptr);
        EXPECT_FALSE(o->getComponent<engine::PanelAnimation>()->isOpen());
    }
    for (engine::GameObject* o : {ui->coinsReward2x.get(), ui->coinsReward3x.get()}) {
        SCOPED_TRACE(o->name());
        ASSERT_NE(o->getComponent<engine::PanelAnimation>(), nullptr);
        EXPECT_TRUE(o->getComponent<engine::PanelAnimation>()->isOpen()) << "shown as soon as activated";
    }
    EXPECT_EQ(ui->rewardProgressionBarFill->fillMethod(), engine::ImageFillMethod::Horizontal);
    // Both bars start empty. Comparing floats exactly is fine here, because zero is set and not
    // computed.
    EXPECT_EQ(ui->rewardProgressionBarFill->fillAmount(), 0.0f);
    EXPECT_EQ(ui->painBar->fillMethod(), engine::ImageFillMethod::Horizontal);
    EXPECT_EQ(ui->painBar->fillAmount(), 0.0f);
    // Checked with ASSERT because the next line takes the first child.
    ASSERT_GT(ui->studioPanel->childCount(), 0);
    EXPECT_NE(ui->studioPanel->child(0)->getComponent<engine::TweenPosition>(), nullptr);
    // The bonus callback sets the bar's height; its bottom stays put.
    EXPECT_EQ(ui->bottombar->getComponent<engine::RectTransform>()->pivot().y, 0.0f);
}

TEST_F(ScreensFixture, TaskIconsAreIndexedByKindWithTickCounterAndTween) {
    for (int kind = 0; kind < kGPTypeCount; ++kind) {
        const std::string kindName(GPTypeName(static_cast<GPType>(kind)));
        SCOPED_TRACE(kindName);
        // The position in TasksImages is the numeric value of the kind, so the array and the
        // GPType enum have to keep the same order. The name check below catches an icon that has
        // landed in the wrong slot.
        engine::GameObject* icon = ui->TasksImages[static_cast<std::size_t>(kind)].get();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->name(), "TaskIcon_" + kindName);
        EXPECT_FALSE(icon->activeSelf()) << "the level's set-up shows its kinds";
        auto* tasksIcon = icon->getComponent<TasksIcon>();
        ASSERT_NE(tasksIcon, nullptr);
        ASSERT_NE(tasksIcon->Tick.get(), nullptr);
        // The tick and the counter must be children of this very icon. A reference to another
        // icon's parts would pass the null checks but mark the wrong task.
        EXPECT_EQ(tasksIcon->Tick->parent(), icon);
        EXPECT_FALSE(tasksIcon->Tick->activeSelf());
        ASSERT_NE(tasksIcon->teethNoX.get(), nullptr);
        EXPECT_EQ(tasksIcon->teethNoX->gameObject().parent(), icon);
        EXPECT_TRUE(tasksIcon->teethNoX->gameObject().activeSelf());
        auto* pulse = icon->getComponent<engine::TweenScale>();
        ASSERT_NE(pulse, nullptr);
        EXPECT_FALSE(pulse->enabled()) << "enabled only while its task runs";
        // The tween has to grow the icon; equal or swapped ends would give no pulse or a shrinking
        // one.
        EXPECT_GT(pulse->to.x, pulse->from.x);
    }
}

TEST_F(ScreensFixture, ShopItemsHavePictureLockHoverAndSelectionMark) {
    struct ListCase {
        const char* list;
        // Refers to the controller's own list and does not copy it, so a case must not outlive ui.
        const std::vector<engine::Ref<engine::GameObject>>& items;
        std::size_t count;
    };
    // One tooth item is expected for each design in the catalogue, so that count follows the data.
    // The chairs are a fixed nine, the same number as the chair objects in the ScreensChairs test.
    const ListCase lists[] = {
        {"teethDesignsShop", ui->teethDesignsShop, catalogue._teethDesigns.teethDesigns.size()},
        {"ChairDesignsShop", ui->ChairDesignsShop, 9},
    };
    for (const ListCase& list : lists) {
        SCOPED_TRACE(list.list);
        ASSERT_EQ(list.items.size(), list.count);
        for (const auto& item : list.items) {
            SCOPED_TRACE(item->name());
            // The exact count and the positions are part of the contract: child 1 is the lock and
            // child 2 the hover mark. Adding a child in front of them would shift both.
            ASSERT_EQ(item->childCount(), 4);
            EXPECT_EQ(item->child(1)->name(), "lock");
            EXPECT_EQ(item->child(2)->name(), "hover");
            // Looking up by name and by index must reach the same object, so code may use either
            // way.
            EXPECT_EQ(item->findChild("lock"), item->child(1));
            EXPECT_EQ(item->findChild("hover"), item->child(2));
            // Starts at 1 because child 0 is not among the parts that begin hidden.
            for (int i = 1; i <= 3; ++i)
                EXPECT_FALSE(item->child(i)->activeSelf()) << "only the list refresh shows child " << i;
            EXPECT_NE(item->getComponent<engine::Button>(), nullptr);
        }
    }
    // The shop is there but closed: opening it plays these two.
    for (const char* half : {"Overlay", "popUp"}) {
        engine::GameObject* part = ui->ShopPanel->findChild(half);
        ASSERT_NE(part, nullptr) << half;
        ASSERT_NE(part->getComponent<engine::PanelAnimation>(), nullptr);
        EXPECT_FALSE(part->getComponent<engine::PanelAnimation>()->isOpen());
        // The two halves are closed by a scale of zero and not by being inactive, which is why
        // ShopPanel can be listed as Active in kFields while nothing of them shows.
        EXPECT_EQ(part->transform().localScale().x, 0.0f);
    }
    // The label is built from the first entry of the price list: a first price of 500 would read
    // "UNLOCK $500".
    EXPECT_EQ(ui->TeethUnlockText->text(),
              "UNLOCK $" + std::to_string(catalogue._EconomyData.teethPrices[0]));
}

TEST_F(ScreensFixture, ConnectingHandsTheGameManagerItsScreenObjectsAndBindsTheArrows) {
    // Made inactive so the manager's own creation does not run in this small scene.
    engine::GameObject& managerObject = scene.createObject("GameManager");
    // Has to come before addComponent, since the component is created on an object that is already
    // inactive.
    managerObject.setActive(false);
    GameManager& gm = managerObject.addComponent<GameManager>();
    clinic_authoring::ConnectScreens(*ui, gm);

    engine::GameObject& canvas = ui->mycanvas->gameObject();
    ASSERT_NE(gm.coins.get(), nullptr);
    EXPECT_EQ(gm.coins->name(), "CoinIcon");
    ASSERT_NE(gm._all_coins.get(), nullptr);
    EXPECT_FALSE(gm._all_coins->activeSelf()) << "the template is only cloned";
    // The template belongs to the level-complete panel, so it stays with the place where the coins
    // appear.
    EXPECT_EQ(gm._all_coins->parent(), ui->LevelCompletePanel.get());
    for (GameManager* g : {&gm}) {
        ASSERT_NE(g->buyTeethpopoup.get(), nullptr);
        ASSERT_NE(g->buyChairpopup.get(), nullptr);
        EXPECT_FALSE(g->buyTeethpopoup->activeSelf());
        EXPECT_FALSE(g->buyChairpopup->activeSelf());
    }
    // The paths are resolved from the canvas, so this also fails when an arrow is moved or renamed
    // without its constant being updated.
    for (const char* arrow :
         {clinic_authoring::kNextCharacterPath, clinic_authoring::kPreviousCharacterPath}) {
        engine::GameObject* o = canvas.findChild(arrow);
        ASSERT_NE(o, nullptr) << arrow;
        EXPECT_EQ(o->parent(), ui->clinic.get()) << "in the clinic view that slides in after the start-up";
        // Exactly one handler: none would leave the arrow dead, and two would answer one press
        // twice.
        EXPECT_EQ(o->getComponent<engine::Button>()->namedHandlerCount(), 1);
    }
}

// Does not use ScreensFixture, whose SetUp builds the screens at once. Here the chairs must be in
// the scene first, because BuildScreens is expected to find them.
TEST(ScreensChairs, TheClinicChairObjectsAreListedByDesign) {
    engine::Runtime runtime;
    const LevelManager catalogue = shippedCatalogue();
    engine::Scene& scene = runtime.scenes().createScene("Screens");
    // The inner call makes "Clinic" and passes it as the parent, so the chairs end up under
    // Clinic/Chairs.
    engine::GameObject& chairs = scene.createObject("Chairs", &scene.createObject("Clinic"));
    for (int n = 0; n < 9; ++n) scene.createObject("Chair_" + std::to_string(n), &chairs);
    UIHandler& ui = clinic_authoring::BuildScreens(scene, catalogue);
    ASSERT_EQ(ui.chairopen.size(), 9u);
    // Entry n must be Chair_n, so that a design number can be used directly as an index into
    // chairopen.
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(ui.chairopen[static_cast<std::size_t>(n)]->name(), "Chair_" + std::to_string(n));
}

namespace {

constexpr int kShotWidth = 360;
constexpr int kShotHeight = 640;

class ScreensScreenshots : public offscreen_test::OffscreenFixture {
  protected:
    void SetUp() override {
        openWindow(kShotWidth, kShotHeight);
        if (IsSkipped()) return;
        catalogue = shippedCatalogue();
        runtime = std::make_unique<engine::Runtime>();
        engine::Scene& scene = runtime->scenes().createScene("Screens");
        // The scene made here starts out with no camera, so one is added for the drawing, with a
        // plain blue-grey background.
        splash_authoring::addCamera(scene, {0.55f, 0.74f, 0.80f, 1.0f});
        // The menu as after a reload: no splash image, the clinic view in place after its slide.
        UIHandler::isRestart = true;
        ui = &clinic_authoring::BuildScreens(scene, catalogue);
        startRenderer();
        if (HasFatalFailure()) return;
        // One second of frames lets the opening movement finish. A picture taken at once could
        // catch the menu halfway through its slide.
        for (int i = 0; i < 60; ++i) runtime->frame(1.0 / 60.0);
    }
    // Does not step the runtime itself, so a test that changes the screens runs a frame first to
    // let the change take effect.
    std::vector<std::uint8_t> shoot(const std::string& png) {
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        auto rgba = engine::readPixels(kShotWidth, kShotHeight);
        engine::writePng(png, kShotWidth, kShotHeight, rgba);
        return rgba;
    }
    static int distinctColours(const std::vector<std::uint8_t>& rgba) {
        std::set<int> colours;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
        return static_cast<int>(colours.size());
    }
    // Pixel at a canvas point of the 720x1280 layout, (0, 0) at the top left.
    static std::array<int, 3> pixelAt(const std::vector<std::uint8_t>& rgba, int canvasX, int canvasY) {
        // The picture is half the canvas size in both directions, so coordinates are halved. Both
        // count from the top left, so no flip is needed. Canvas point (360, 895) becomes column
        // 180 of row 447, which is pixel 161100 and byte 644400.
        const std::size_t i = (static_cast<std::size_t>(canvasY / 2) * kShotWidth + canvasX / 2) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    LevelManager catalogue;
    UIHandler* ui = nullptr;
};

} // namespace

TEST_F(ScreensScreenshots, TheMenuAndTheLevelCompletePanelAreDrawn) {
    const auto menu = shoot("/tmp/screens_menu.png");
    EXPECT_GT(distinctColours(menu), 12) << "panels and text, not a flat fill";
    // The point is 385 canvas units above the bottom edge, in the middle of the width. High red
    // with limited blue separates the coral button from a white or blue-grey surface.
    const auto play = pixelAt(menu, 360, 1280 - 385);
    EXPECT_GT(play[0], 200) << "the coral play button";
    EXPECT_LT(play[2], 160);

    // Puts the panel by hand into the state of a finished level. The menu is hidden first so that
    // it does not cover the panel.
    ui->MenuPanel->setActive(false);
    ui->LevelCompletePanel->setActive(true);
    ui->claim->setActive(false);
    ui->coinsReward2x->setActive(true);
    ui->bonustxt->gameObject().setActive(true);
    // Activating is not enough for the parts that start closed, so they are set to open directly
    // instead of waiting for an animation. coinsReward2x needs no such call, as its animation
    // starts open.
    ui->bonustxt->gameObject().getComponent<engine::PanelAnimation>()->SetOpened();
    ui->levelReward->gameObject().getComponent<engine::PanelAnimation>()->SetOpened();
    ui->nothanksbtn->setActive(true);
    ui->nothanksbtn->getComponent<engine::PanelAnimation>()->SetOpened();
    ui->levelReward->setText("Reward: $120");
    // As the bonus callback leaves it on the first levels.
    auto* bar = ui->bottombar->getComponent<engine::RectTransform>();
    // Only the height changes and the width is kept. With its pivot at the bottom edge, the bar
    // grows upwards.
    bar->setSizeDelta({bar->sizeDelta().x, 553.41f});
    runtime->frame(1.0 / 60.0);
    const auto complete = shoot("/tmp/screens_level_complete.png");
    EXPECT_GT(distinctColours(complete), 12);
    // Canvas point (80, 500) is column 40 of row 250. A sum above 600 of 765 needs a bright colour
    // such as cream.
    const auto card = pixelAt(complete, 80, 500);
    EXPECT_GT(card[0] + card[1] + card[2], 600) << "the cream card in the middle";
}

TEST_F(ScreensScreenshots, TheNewToolAnnouncementAndTheLoadingScreenAreDrawn) {
    ui->newTool_panel->setActive(true);
    runtime->frame(1.0 / 60.0);
    const auto announcement = shoot("/tmp/screens_new_tool.png");
    EXPECT_GT(distinctColours(announcement), 12);
    // The GOT IT button, 90 above the bottom of the card centred 40 above the middle.
    const auto gotIt = pixelAt(announcement, 230, 1280 - (640 + 40 - 310 + 90));
    // Compares green with red instead of testing brightness, because a pale card would also be
    // bright but would not lean towards green.
    EXPECT_GT(gotIt[1], gotIt[0] + 40) << "the mint button";

    // The announcement is hidden first, so that the loading picture shows the loading screen
    // alone.
    ui->newTool_panel->setActive(false);
    ui->loading->setActive(true);
    ui->loadingbarfill->setFillAmount(0.6f);
    runtime->frame(1.0 / 60.0);
    const auto loading = shoot("/tmp/screens_loading.png");
    // The threshold is higher than the 12 used for the flat panels, because a painted picture
    // should bring many more colours than plain shapes and text.
    EXPECT_GT(distinctColours(loading), 50) << "the title art behind the bar";
}
