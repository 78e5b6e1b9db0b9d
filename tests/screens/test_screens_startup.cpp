// The screen controller's start-up and the play button's loading sequence on the real game scene, pressed
// through input events: a first launch and a reload on their times, the play button's guard, the loading
// table with its four fade toggles, the menu hints, the new-tool announcement, the attention pulse and the
// analytics reports.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRaycaster.h"
#include "screens/AnalyticsCalls.h"
#include "support/StartupTestSupport.h"

using startup_test::StartupFixture;

namespace {

// One frame at 60 a second, and the most a chain of waits can add (each resumes on the frame after its time).
constexpr double kFrame = 1.0 / 60.0;
constexpr double kSlack = 0.12;

class Startup : public StartupFixture {
  protected:
    void TearDown() override {
        engine::Services::setAds(nullptr);
        StartupFixture::TearDown();
    }
    engine::PanelAnimation& fade() const { return *ui().FadePanel->getComponent<engine::PanelAnimation>(); }
    int rows(const std::string& value) const {
        int n = 0;
        for (const auto& e : analytics.events()) n += e.value == value;
        return n;
    }
};

TEST_F(Startup, AFirstLaunchUncoversTheSplashFillsTheBarAndBringsTheClinicInOnItsTimes) {
    engine::LogCapture log;
    launch(true);
    engine::LocalAdProvider ads;
    engine::Services::setAds(&ads);

    EXPECT_GT(ui().FadePanel->getComponent<engine::Image>()->alpha(), 0.9f)
        << "covering when the scene loads";
    EXPECT_FALSE(fade().isOpen()) << "the first toggle uncovers the splash image";
    EXPECT_TRUE(ui().splashimg->activeSelf());
    EXPECT_FALSE(ui().clinic->activeSelf());
    EXPECT_FALSE(ui().loading->activeSelf()) << "the loading screen is the play button's";

    const auto barFull = runUntil([this] { return ui().loadingbarfill->fillAmount() >= 1.0f; }, 2.0);
    const auto banner = runUntil([&] { return ads.isBannerShowing(); }, 2.0);
    const auto covered = runUntil([this] { return fade().isOpen(); }, 2.0);
    const auto profile = runUntil([&] { return log.contains("UIHandler: profile check"); }, 3.0);
    const auto uncovered = runUntil([this] { return !fade().isOpen(); }, 2.0);
    EXPECT_FALSE(ui().splashimg->activeSelf()) << "gone under the cover";
    EXPECT_EQ(ui().loadingbarfill->fillAmount(), 0.0f);
    const auto clinic = runUntil([this] { return ui().clinic->activeSelf(); }, 1.0);

    ASSERT_TRUE(barFull && banner && covered && profile && uncovered && clinic);
    EXPECT_NEAR(*barFull, 1.0, kSlack);
    EXPECT_NEAR(*banner, 1.5, kSlack);
    EXPECT_NEAR(*covered, 2.0, kSlack);
    EXPECT_NEAR(*profile, 3.7, kSlack);
    EXPECT_NEAR(*uncovered, 4.0, kSlack);
    EXPECT_NEAR(*clinic, 4.2, kSlack);
    EXPECT_TRUE(ui().clinic->getComponent<engine::TweenPosition>()->enabled()) << "sliding in";
}

TEST_F(Startup, AfterAReloadTheClinicComesAtOnceAtTimeScaleOneWhateverTheScaleWas) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "reloaded at time scale " << scale);
        engine::LogCapture log;
        launch(true);
        // As the pause panel leaves it before its restart button reloads the scene.
        engine::Time::setTimeScale(scale);
        launch(false);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(UIHandler::isRestart) << "consumed";
        EXPECT_FALSE(ui().splashimg->activeSelf());
        EXPECT_FALSE(ui().FadePanel->activeSelf());
        EXPECT_FALSE(fade().isOpen());
        EXPECT_EQ(ui().FadePanel->getComponent<engine::Image>()->alpha(), 0.0f);

        const auto clinic = runUntil([this] { return ui().clinic->activeSelf(); }, 1.0);
        const auto profile = runUntil([&] { return log.contains("UIHandler: profile check"); }, 1.0);
        ASSERT_TRUE(clinic && profile);
        EXPECT_NEAR(*clinic, 0.15, 2 * kFrame);
        EXPECT_NEAR(*profile, 0.2, 2 * kFrame);
        run(2.0);
        EXPECT_EQ(ui().loadingbarfill->fillAmount(), 0.0f) << "no loading bar";
        EXPECT_FALSE(ui().FadePanel->activeSelf());
    }
}

TEST_F(Startup, ASecondTapOnPlayIsIgnoredUntilSixSecondsAfterTheFirst) {
    launch(false);
    waitForMenu();
    tapPlay();
    const double first = sinceStart();
    EXPECT_EQ(rows("Play"), 1);

    // The fade cover takes a tap while it covers the menu.
    run(0.4);
    ASSERT_TRUE(ui().MainScreenPanel->activeInHierarchy());
    tapPlay();
    EXPECT_EQ(rows("Play"), 1);
    EXPECT_EQ(engine::UIRaycaster::hit(ui_test::middleOf(playButton())), ui().FadePanel.get());

    // The menu shown again (as the level-end panels' way home will) before and after the guard lifts.
    struct Case {
        double after;
        int plays;
    };
    for (const Case& c : {Case{5.85, 1}, Case{6.1, 2}}) {
        SCOPED_TRACE(c.after);
        runUntil([&] { return sinceStart() >= first + c.after; }, 7.0);
        ui().MainScreenPanel->setActive(true);
        tapPlay();
        EXPECT_EQ(rows("Play"), c.plays);
    }
    EXPECT_EQ(rows("Level1"), 1) << "one loading sequence from the first tap";
}

TEST_F(Startup, TheLoadingSequenceRunsItsTableWithFourFadeTogglesAndTheCameraSwitchAtFive) {
    GameManager& gm = launch(false);
    waitForMenu();
    tapPlay();
    const double tap = sinceStart() - kFrame; // the release frame ran the tap

    EXPECT_EQ(GameManager::state, GamePlay);
    EXPECT_GT(gm.totalGamePlays, 0) << "LevelInit ran at the tap";
    EXPECT_TRUE(gm.currentTool->activeSelf());
    EXPECT_FALSE(GameManager::isBarprogress);

    // Every change of the watched objects, with its time from the tap.
    struct Watch {
        const char* what;
        std::function<bool()> state;
        std::vector<double> changes;
        bool last = false;
    };
    std::vector<Watch> watches = {
        {"fade covering", [this] { return fade().isOpen(); }, {}, false},
        {"loading", [this] { return ui().loading->activeSelf(); }, {}, false},
        {"started row", [this] { return rows("Level1") > 0; }, {}, false},
        {"close-up", [&] { return gm.GamePlayCam->activeSelf(); }, {}, false},
        {"clinic camera", [&] { return gm.ClinicCam->activeSelf(); }, {}, true},
        {"menu", [this] { return ui().MainScreenPanel->activeSelf(); }, {}, true},
        {"in-level bar", [this] { return ui().gamePlayPanel->activeSelf(); }, {}, false},
        {"pause button", [this] { return ui().pausebutton->activeSelf(); }, {}, false},
        {"clinic preview", [this] { return ui().ClinicRender->activeSelf(); }, {}, true},
        {"fade camera", [&] { return gm.clinicFadeCam->activeSelf(); }, {}, true},
    };
    for (Watch& w : watches) {
        const bool now = w.state();
        if (now != w.last) w.changes.push_back(0.0);
        w.last = now;
    }
    while (sinceStart() < tap + 6.5) {
        frame();
        for (Watch& w : watches) {
            const bool now = w.state();
            if (now != w.last) w.changes.push_back(sinceStart() - tap);
            w.last = now;
        }
    }
    const std::vector<std::vector<double>> expected = {
        {0.0, 1.0, 3.0, 5.0}, // cover the menu, uncover the loading screen, cover it, uncover the level
        {1.0, 4.5},           {1.5}, {5.0}, {5.0}, {5.0}, {5.0}, {5.0}, {6.0}, {6.0},
    };
    for (std::size_t i = 0; i < watches.size(); ++i) {
        SCOPED_TRACE(watches[i].what);
        ASSERT_EQ(watches[i].changes.size(), expected[i].size());
        for (std::size_t k = 0; k < expected[i].size(); ++k)
            EXPECT_NEAR(watches[i].changes[k], expected[i][k], kSlack) << "change " << k;
    }
    // The level is uncovered after the cameras changed, not before.
    EXPECT_GT(watches[0].changes[3], watches[3].changes[0]);
}

// An edited or damaged save reaches the menu clamped: no negative balance for the payouts to add to, no bar
// past full, and the studio count at int's top stays there instead of overflowing.
TEST_F(Startup, StoredValuesOutOfRangeReachTheMenuClamped) {
    store->SetInt(SaveKeys::coins, -5);
    store->SetInt(SaveKeys::RewarProgressText, std::numeric_limits<int>::max());
    store->SetFloat(SaveKeys::RewarProgressBar, std::numeric_limits<float>::infinity());
    store->SetInt(SaveKeys::studioReward, std::numeric_limits<int>::max());
    store->SetInt(SaveKeys::level, 10); // a studio level
    engine::LogCapture log;
    launch(false);
    EXPECT_EQ(ui().coinText->text(), "0");
    for (const char* key : {"'coins'", "'RewarProgressText'", "'RewarProgressBar'"})
        EXPECT_TRUE(log.contains(key)) << key << "\n" << log.text();
    // Once the bar has counted up, and the studio level has added its reward.
    runUntil([] { return false; }, 1.5);
    EXPECT_EQ(ui().rewardBarPercentageText->text(), "100%");
    EXPECT_FLOAT_EQ(ui().rewardProgressionBarFill->fillAmount(), 1.0f) << "shown full";
    EXPECT_EQ(store->GetInt(SaveKeys::studioReward), std::numeric_limits<int>::max());
}

TEST_F(Startup, TheShopHintShowsOnTheSecondLevelUntilASecondPatientIsBought) {
    struct Case {
        int level;
        int bought;
        bool shown;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", Buy2Character " << c.bought);
        store->SetInt(SaveKeys::level, c.level);
        store->SetInt(SaveKeys::Buy2Character, c.bought);
        launch(false);
        EXPECT_EQ(ui().storeOpenHint->activeSelf(), c.shown);
    }
}

TEST_F(Startup, TheNewToolIsAnnouncedOnceAtTheThirdLevelAfterNextAndClosedByItsButton) {
    struct Case {
        bool newTool;
        int level;
        bool shown;
        bool flagAfter;
    };
    // A start-up at another level keeps the flag for a later one.
    const Case cases[] = {{true, 2, true, false}, {false, 2, false, false}, {true, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "isNewtool " << c.newTool << ", level " << c.level);
        store->SetInt(SaveKeys::level, c.level);
        UIHandler::isNewtool = c.newTool;
        launch(false);
        EXPECT_EQ(ui().newTool_panel->activeSelf(), c.shown);
        EXPECT_EQ(ui().camera_Tool->activeSelf(), c.shown);
        EXPECT_EQ(ui().mycanvas->renderMode() == engine::CanvasRenderMode::Camera, c.shown);
        EXPECT_EQ(UIHandler::isNewtool, c.flagAfter);
    }

    store->SetInt(SaveKeys::level, 2);
    UIHandler::isNewtool = true;
    launch(false);
    ASSERT_TRUE(ui().newTool_panel->activeSelf());
    ui_test::tapOn(finger, *ui().mycanvas->gameObject().findChild(clinic_authoring::kNewToolClosePath));
    run(0.1);
    EXPECT_FALSE(ui().newTool_panel->activeSelf());
    EXPECT_FALSE(ui().camera_Tool->activeSelf());
    EXPECT_EQ(ui().mycanvas->renderMode(), engine::CanvasRenderMode::Overlay);

    launch(false);
    EXPECT_FALSE(ui().newTool_panel->activeSelf()) << "shown once until the next move to the next level";
}

TEST_F(Startup, TheAttentionPulseKeepsItsRhythmInRealTimeWhileTheGameIsPaused) {
    launch(false);
    // The pulse starts with the scene's first frame; its steps and its period count real time from there.
    const double start = engine::Time::realtimeSinceStartup();
    waitForMenu();
    engine::Time::setTimeScale(0.0f);
    const double step = ui()._fTimeInAnimation;
    const double period = 3.5;
    engine::GameObject& shop = *ui().MenuPanel->findChild("MenuBottomBar/StoreButton");
    auto scaleOf = [](const engine::GameObject& o) { return o.transform().localScale().x; };
    auto until = [&](double realSeconds) {
        while (engine::Time::realtimeSinceStartup() - start < realSeconds - 1e-6) frame();
    };
    // The second cycle, at the end of each step: down, up, down, up, then it holds until the period ends.
    struct Sample {
        double at;
        float scale;
    };
    const Sample samples[] = {{period + step - kFrame, 0.95f},
                              {period + 2 * step - kFrame, 1.2f},
                              {period + 3 * step - kFrame, 0.95f},
                              {period + 4 * step + kFrame, 1.2f},
                              {2 * period - kFrame, 1.2f}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        until(s.at);
        EXPECT_NEAR(scaleOf(playButton()), s.scale, 0.02f);
    }
    // Each cycle starts again on whatever _trForButtonAnimation names by then.
    ui()._trForButtonAnimation = &shop;
    until(2 * period + step - kFrame);
    EXPECT_NEAR(scaleOf(shop), 0.95f, 0.02f);
    EXPECT_NEAR(scaleOf(playButton()), 1.2f, 0.001f) << "its pulse did not start again";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(Startup, TheTapAndTheLevelStartAreReportedInOrderWithTheLevelAsThePlayerSeesIt) {
    struct Case {
        int level;
        const char* value;
    };
    for (const Case& c : {Case{0, "Level1"}, Case{4, "Level5"}}) {
        SCOPED_TRACE(c.value);
        analytics.clear();
        store->SetInt(SaveKeys::level, c.level);
        launch(false);
        waitForMenu();
        tapPlay();
        run(1.6);
        const std::vector<engine::AnalyticsEvent> events = analytics.events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].event, "MainMenuEvents");
        EXPECT_EQ(events[0].parameter, "ButtonClick");
        EXPECT_EQ(events[0].value, "Play");
        EXPECT_EQ(events[1].event, "LevelProgression");
        EXPECT_EQ(events[1].parameter, "Started");
        EXPECT_EQ(events[1].value, c.value);
    }
    // The authored event's report names the first level whatever level is played.
    analytics.clear();
    engine::FindObjectOfType<AnalyticsCalls>()->LevelStartCall();
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].value, "Level1");

    // Without an analytics service nothing is reported and nothing fails.
    engine::Services::setAnalytics(nullptr);
    launch(false);
    waitForMenu();
    tapPlay();
    run(1.6);
    EXPECT_EQ(GameManager::state, GamePlay);
}

} // namespace
