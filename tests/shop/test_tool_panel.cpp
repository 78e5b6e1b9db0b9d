// The tool panels on the real game scene: the all-tools popup on the third level, its in-out back scale and
// its close, and the new-tool announcement, which comes only after leaving the second level with Next.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/CharactersTestSupport.h"

using characters_test::CharactersFixture;

namespace {

class ToolPanelTest : public CharactersFixture {
  protected:
    toolIdsAndAvailibilty* entryWithLevel(int levelNo) {
        for (const auto& entry : ui()._toolIDs)
            if (entry->levelNo == levelNo) return entry.get();
        return nullptr;
    }
    static bool available(const toolIdsAndAvailibilty& entry) {
        const bool shown = entry._goAvailable->activeSelf();
        EXPECT_EQ(entry._goThumbAvailable->activeSelf(), shown);
        EXPECT_EQ(entry._goNotAvailable->activeSelf(), !shown);
        EXPECT_EQ(entry._goThumbNotAvailable->activeSelf(), !shown);
        return shown;
    }
    float panelScale() { return ui()._goAllToolPanel->transform().localScale().x; }
};

} // namespace

TEST_F(ToolPanelTest, OnTheThirdLevelTheToolsUpToLevel3AreReadyAndTheLaterOnesNot) {
    store->SetInt(SaveKeys::level, 2);
    menu();
    // One entry per tool the catalogue uses, at its first level.
    const std::pair<GPType, int> firstLevels[] = {
        {GPType::Dirt, 1},   {GPType::Fill, 3},   {GPType::Color, 5}, {GPType::Shape, 7},
        {GPType::Change, 8}, {GPType::Braces, 9}, {GPType::Bling, 10}};
    ASSERT_EQ(ui()._toolIDs.size(), std::size(firstLevels));
    for (std::size_t i = 0; i < std::size(firstLevels); ++i) {
        EXPECT_EQ(ui()._toolIDs[i]->levelNo, firstLevels[i].second);
        EXPECT_EQ(ui()._toolIDs[i]->gameObject().name(),
                  "Tool_" + std::string(GPTypeName(firstLevels[i].first)));
    }

    tapPath("MainScreenPanel/MenuPanel/ToolsButton", 0.0);
    ASSERT_TRUE(ui()._goAllToolPanel->activeSelf());
    // In-out back: a small dip below 0 at the start, a peak over 1 near the end, then exactly 1.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 36; ++i) {
        frame();
        lowest = std::min(lowest, panelScale());
        highest = std::max(highest, panelScale());
    }
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(panelScale(), 1.0f);

    EXPECT_TRUE(available(*entryWithLevel(1)));
    EXPECT_TRUE(available(*entryWithLevel(3)));
    EXPECT_FALSE(available(*entryWithLevel(5)));
    EXPECT_FALSE(available(*entryWithLevel(10)));

    tapPath("AllToolPanel/Card/CloseButton", 0.3);
    EXPECT_TRUE(ui()._goAllToolPanel->activeSelf()) << "still shrinking";
    run(0.3);
    EXPECT_FALSE(ui()._goAllToolPanel->activeSelf());
}

TEST_F(ToolPanelTest, TheNewToolIsAnnouncedOnlyAfterNextFromTheSecondLevel) {
    // A restart or a plain start of the third level: no announcement.
    store->SetInt(SaveKeys::level, 2);
    menu();
    EXPECT_FALSE(ui().newTool_panel->activeSelf());
    EXPECT_EQ(ui().mycanvas->renderMode(), engine::CanvasRenderMode::Overlay);

    // The second level played and left with Next.
    store->SetInt(SaveKeys::level, 1);
    GameManager& gm = startLevel();
    finishLevel(gm);
    ASSERT_TRUE(runUntil([&] { return ui().LevelCompletePanel->activeInHierarchy(); }, 8.0));
    toOffer();
    tap(ui().nothanksbtn);
    ASSERT_TRUE(runUntil([&] { return ui().nextbutton->activeInHierarchy(); }, 3.0));
    run(0.5);
    tap(ui().nextbutton);
    ASSERT_TRUE(
        runUntil([&] { return GameManager::instance && GameManager::instance->currentLevel == 2; }, 10.0));
    run(0.3);

    EXPECT_TRUE(ui().newTool_panel->activeSelf());
    EXPECT_TRUE(ui().camera_Tool->activeSelf());
    EXPECT_EQ(ui().mycanvas->renderMode(), engine::CanvasRenderMode::Camera);
    EXPECT_FALSE(UIHandler::isNewtool);
    // The new tool, the filler, turns before the camera on its own layer.
    engine::GameObject* tool = ui().camera_Tool->findChild("NewToolTurntable/Fill");
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(ui().camera_Tool->getComponent<engine::Camera>()->drawsLayer(tool->layer()));
    const float before = tool->parent()->transform().localEulerAngles().y;
    run(0.5);
    EXPECT_NE(tool->parent()->transform().localEulerAngles().y, before);

    tapPath("NewToolPanel/Card/GotItButton");
    EXPECT_FALSE(ui().newTool_panel->activeSelf());
    EXPECT_FALSE(ui().camera_Tool->activeSelf());
    EXPECT_EQ(ui().mycanvas->renderMode(), engine::CanvasRenderMode::Overlay);
}

TEST_F(ToolPanelTest, AQuickTapOnPlayWhileThePanelGrowsInOrThePKeyUnderTheShopStartsNoLevel) {
    menu();
    // The panel's dim grows from nothing: at first a tap at the play button still reaches it.
    tap(object("MainScreenPanel/MenuPanel/ToolsButton"));
    ASSERT_LT(panelScale(), 0.5f);
    tap(object(clinic_authoring::kPlayButtonPath));
    run(0.5);
    EXPECT_EQ(GameManager::state, Menu) << "the level would start under the tools";
    EXPECT_TRUE(ui()._goAllToolPanel->activeSelf());
    tapPath("AllToolPanel/Card/CloseButton", 0.6);

    tapPath(clinic_authoring::kStoreButtonPath);
    screen_input::pressKey(input, engine::Key::P);
    run(0.5);
    EXPECT_EQ(GameManager::state, Menu) << "the level would start under the shop";
}
