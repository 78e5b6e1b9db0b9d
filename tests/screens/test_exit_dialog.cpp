// The exit dialog on the real game scene, reached by the menu's exit button and the back key: it freezes
// game time, resumes at exactly 1 a second of real time after "stay", quits on "quit", and stays one dialog
// across scene loads.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/Services.h"
#include "engine/tween/PanelAnimation.h"
#include "screens/AdsWrapper.h"
#include "screens/BackButton.h"
#include "support/MenuTestSupport.h"

namespace {

using menu_test::MenuFixture;

// Opens and closes the exit dialog through taps and the back key, then checks the time scale, the
// analytics events, the quit request and the number of dialogs alive. Two clocks matter: game time
// stops while the dialog is up, and real time measures the second between "stay" and the
// resumption. The dialog survives scene loads, so tests reach it through its static instance.
// Analytics are installed during set-up, whereas ads are added only after the menu has loaded.
class ExitDialog : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::Services::setAnalytics(&analytics);
    }
    // The services hold raw pointers, so both are cleared before the ad provider is destroyed and
    // before the base class takes down the rest.
    void TearDown() override {
        engine::Services::setAnalytics(nullptr);
        engine::Services::setAds(nullptr);
        ads.reset();
        MenuFixture::TearDown();
    }
    // The ad service of a run, installed once the runtime it counts on exists.
    engine::LocalAdProvider& installAds() {
        ads = std::make_unique<engine::LocalAdProvider>();
        engine::Services::setAds(ads.get());
        return *ads;
    }
    BackButton& dialog() { return *BackButton::instance; }
    engine::GameObject& dialogObject(const char* path) {
        engine::GameObject* found = dialog().PanelBg->findChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Reads the animation of the dialog itself, the first child. PanelBg stays active after a
    // close, so its active flag cannot tell open from closed.
    bool dialogOpen() { return dialog().PanelBg->child(0)->getComponent<engine::PanelAnimation>()->isOpen(); }
    // The way a player reaches it from the menu: SETTINGS, then "Quit game".
    void pressExitButton() {
        openSettings();
        tap(std::string(menu_test::kSettingsPopup) + "/ExitButton");
    }
    // Searches the loaded scenes instead of trusting the static instance, so a duplicate that
    // never became the instance is counted too.
    static int dialogsAlive() {
        int n = 0;
        for (engine::Scene* scene : engine::LoadedScenes())
            for (engine::GameObject* root : scene->roots())
                n += static_cast<int>(root->getComponentsInChildren<BackButton>(true).size());
        return n;
    }

    engine::RecordingAnalytics analytics;
    std::unique_ptr<engine::LocalAdProvider> ads;
};

} // namespace

TEST_F(ExitDialog, TheExitButtonFreezesGameTimeAndStayResumesAtOneASecondLater) {
    menu();
    engine::LocalAdProvider& service = installAds();
    AdsWrapper::Instance->ShowBigBanner();
    engine::Time::setTimeScale(0.5f); // resuming sets 1 whatever was in force before
    pressExitButton();
    ASSERT_TRUE(dialog().panelShowed());
    EXPECT_TRUE(dialog().PanelBg->activeSelf());
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(service.isLargeBannerShowing()) << "the dialog hides the large banner";
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].event, "MainMenuEvents");
    EXPECT_EQ(analytics.events()[0].parameter, "ButtonClicked");
    EXPECT_EQ(analytics.events()[0].value, "Exit");

    // Frozen: no game time passes and a game-time call does not come.
    bool called = false;
    // Due after 0.1 s of game time, so it must stay pending through the 2 s of real time below and
    // come once the clock runs again.
    UIHandler::instance->Invoke("probe", 0.1f, [&called] { called = true; });
    const double frozenAt = engine::Time::time();
    run(2.0);
    EXPECT_EQ(engine::Time::time(), frozenAt);
    EXPECT_FALSE(called);

    screen_input::tap(input, dialogObject("Dialog/Card/NoButton"));
    // Only two frames pass after the tap, which keeps releasedAt close to the moment the closing
    // starts.
    run(2.0 / 60.0);
    const double releasedAt = engine::Time::realtimeSinceStartup();
    EXPECT_FALSE(dialog().panelShowed());
    EXPECT_FALSE(dialogOpen()) << "closing at once";
    double resumedAt = -1.0;
    // The limit of 120 frames, about 2 s, ends the loop if game time never resumes; resumedAt then
    // stays negative and the assertion below reports it.
    for (int i = 0; i < 120 && resumedAt < 0.0; ++i) {
        frame();
        if (engine::Time::timeScale() != 0.0f) resumedAt = engine::Time::realtimeSinceStartup();
    }
    ASSERT_GE(resumedAt, 0.0) << "game time never resumed";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GE(resumedAt - releasedAt, 1.0 - 1e-6);
    // The resumption is only noticed after a whole frame, so one and a half frames of delay are
    // allowed.
    EXPECT_LE(resumedAt - releasedAt, 1.0 + 1.5 / 60.0);
    EXPECT_TRUE(dialog().PanelBg->activeSelf()) << "only the dialog itself is hidden";
    run(0.2);
    EXPECT_TRUE(called);
    EXPECT_EQ(analytics.events().size(), 1u) << "closing reports nothing";
}

TEST_F(ExitDialog, ReopenedWhileClosingItKeepsGameTimeStopped) {
    menu();
    pressBack();
    screen_input::tap(input, dialogObject("Dialog/Card/NoButton"));
    // Half of the closing second, so the dialog is reopened while the first resumption is still
    // pending.
    run(0.5);
    pressBack();
    ASSERT_TRUE(dialog().panelShowed());
    // Runs to about 2 s after "stay", well past the moment at which the first close would have
    // resumed game time.
    run(1.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the first close must not resume under the open dialog";
    EXPECT_TRUE(dialogOpen());
}

TEST_F(ExitDialog, QuitEndsTheRun) {
    menu();
    pressBack();
    // Checked before the tap, so the request seen afterwards can only come from the button.
    ASSERT_FALSE(runtime->quitRequested());
    tap(dialogObject("Dialog/Card/YesButton"));
    EXPECT_TRUE(runtime->quitRequested());
}

TEST_F(ExitDialog, ASecondDialogFromALaterSceneRemovesItselfAndTheExitButtonReachesTheFirst) {
    menu();
    // Held across the loads to show that the same object lives on: it tests false once its dialog
    // is destroyed.
    const engine::Ref<BackButton> first = BackButton::instance;
    ASSERT_TRUE(first);
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        menu();
        EXPECT_TRUE(first) << "the first dialog survives the load";
        EXPECT_EQ(BackButton::instance.get(), first.get());
        EXPECT_EQ(dialogsAlive(), 1);
    }
    pressExitButton();
    EXPECT_TRUE(first->panelShowed());
    // The handler belongs to the newest scene, yet it has to point at the surviving dialog and not
    // at the one that removed itself.
    EXPECT_EQ(UIHandler::instance->_backButton.get(), first.get());
    tap(dialogObject("Dialog/Card/NoButton"));
    EXPECT_FALSE(first->panelShowed());
}

TEST_F(ExitDialog, ADoubleTapOpensOnceAndClosesOnce) {
    menu();
    openSettings();
    // Two quick taps on "Quit game": the second lands before the growing dialog covers the button.
    engine::GameObject& exit = settingsObject("ExitButton");
    screen_input::tap(input, exit);
    // Two frames let the first tap take effect while the dialog is still growing, so the second
    // still reaches the exit button. A second opening would also add a second event.
    run(2.0 / 60.0);
    screen_input::tap(input, exit);
    run(0.5);
    EXPECT_TRUE(dialog().panelShowed());
    EXPECT_TRUE(dialogOpen()) << "the second tap must not close what the first opened";
    EXPECT_EQ(analytics.events().size(), 1u);

    engine::GameObject& stay = dialogObject("Dialog/Card/NoButton");
    screen_input::tap(input, stay);
    run(2.0 / 60.0);
    screen_input::tap(input, stay);
    // Longer than the closing second, so a dialog reopened by the second tap would show up here as
    // open with time stopped.
    run(1.5);
    EXPECT_FALSE(dialogOpen()) << "the second tap must not open it again";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
