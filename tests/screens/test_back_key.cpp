// The system back key on the real game scene: in the menu it opens the exit dialog, with the dialog open it
// closes it, over a popup of the menu it closes that popup, and during a level it does nothing yet.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/tween/PanelAnimation.h"
#include "flow/DevShortcuts.h"
#include "screens/BackButton.h"
#include "support/MenuTestSupport.h"

namespace {

using menu_test::MenuFixture;

// Puts the game scene into one situation after another, presses the back key once and checks what
// closed, opened or paused. A table pairs the set-up of each situation with its checks, and a
// single loop loads the menu, runs the set-up, presses, checks and cleans up. Cleaning up matters
// because the game state, the time scale and the exit dialog outlive a scene load and would leak
// into the next case.
class BackKey : public MenuFixture {
  protected:
    // A popup has two separately animated parts, Overlay and popUp. Only popUp is read here, so
    // the settings case checks Overlay itself.
    bool halfOpen(const engine::Ref<engine::GameObject>& popup) {
        return popup->findChild("popUp")->getComponent<engine::PanelAnimation>()->isOpen();
    }
    bool dialogShown() { return BackButton::instance && BackButton::instance->panelShowed(); }
};

} // namespace

TEST_F(BackKey, ClosesWhatIsOnTopOrOpensTheExitDialogFromTheMenu) {
    struct Case {
        const char* name;
        std::function<void(UIHandler&)> before;
        std::function<void(UIHandler&)> after; // what one press of the back key did
    };
    const Case cases[] = {
        {"menu: opens the exit dialog", [](UIHandler&) {},
         [this](UIHandler&) {
             EXPECT_TRUE(dialogShown());
             EXPECT_EQ(engine::Time::timeScale(), 0.0f);
         }},
        {"exit dialog open: closes it as stay does",
         [this](UIHandler&) {
             // This press opens the dialog; the loop's own press is then the second one, which has
             // to close it.
             pressBack();
             ASSERT_TRUE(dialogShown());
         },
         [this](UIHandler&) {
             EXPECT_FALSE(dialogShown());
             // Game time resumes a second of real time after the dialog closes, so 1.1 s is just
             // enough to see it.
             run(1.1);
             EXPECT_EQ(engine::Time::timeScale(), 1.0f);
         }},
        {"settings open: closes them, no dialog",
         [this](UIHandler& ui) {
             openSettings();
             ASSERT_TRUE(halfOpen(ui.SettingsPanel));
         },
         [this](UIHandler& ui) {
             EXPECT_FALSE(halfOpen(ui.SettingsPanel));
             EXPECT_FALSE(
                 ui.SettingsPanel->findChild("Overlay")->getComponent<engine::PanelAnimation>()->isOpen());
             EXPECT_FALSE(dialogShown());
         }},
        {"shop open: closes it",
         [this](UIHandler& ui) {
             // As the shop button's two plays open it.
             ui.ShopPanel->findChild("Overlay")->getComponent<engine::PanelAnimation>()->Play();
             ui.ShopPanel->findChild("popUp")->getComponent<engine::PanelAnimation>()->Play();
             run(0.4);
         },
         [this](UIHandler& ui) {
             EXPECT_FALSE(halfOpen(ui.ShopPanel));
             EXPECT_FALSE(dialogShown());
         }},
        {"buy popup over the shop: closes only the buy popup",
         [this](UIHandler& ui) {
             ui.ShopPanel->findChild("Overlay")->getComponent<engine::PanelAnimation>()->Play();
             ui.ShopPanel->findChild("popUp")->getComponent<engine::PanelAnimation>()->Play();
             // This popup is shown by its active flag and not by an animation, hence the
             // activeSelf check afterwards. The shop below it must stay open.
             GameManager::instance->buyTeethpopoup->setActive(true);
             run(0.4);
         },
         [this](UIHandler& ui) {
             EXPECT_FALSE(GameManager::instance->buyTeethpopoup->activeSelf());
             EXPECT_TRUE(halfOpen(ui.ShopPanel));
             EXPECT_FALSE(dialogShown());
         }},
        {"new-tool announcement up: closes it",
         [this](UIHandler& ui) {
             ui.newTool_panel->setActive(true);
             frame();
         },
         [this](UIHandler& ui) {
             EXPECT_FALSE(ui.newTool_panel->activeSelf());
             EXPECT_FALSE(dialogShown());
         }},
        {"during a level: pauses it",
         [this](UIHandler&) {
             DevShortcuts::StartLevel();
             frame();
         },
         [this](UIHandler& ui) {
             EXPECT_FALSE(dialogShown());
             EXPECT_TRUE(ui.isPausePanelOpen());
             EXPECT_EQ(engine::Time::timeScale(), 0.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIHandler& ui = menu();
        c.before(ui);
        // A failed ASSERT inside a lambda leaves only the lambda, so the test has to be ended
        // here.
        if (HasFatalFailure()) return;
        pressBack();
        c.after(ui);
        // The next case starts from a fresh menu with no dialog left open.
        if (dialogShown()) BackButton::instance->Btn_No();
        // The state is static, so the level started by the last case would otherwise still be in
        // force after a load.
        GameManager::state = GameState::Menu;
        // Outlasts the second that Btn_No needs before game time runs again.
        run(1.1);
    }
}
