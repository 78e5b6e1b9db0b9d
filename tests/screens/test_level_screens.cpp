// The level screens on the real game scene, through taps at the buttons' rectangles and the back key: the
// task bar, pause and resume, restart and home, the level-complete and level-failed panels with their ads
// and reports at their times, and the move to the next level.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/RectTransform.h"
#include "flow/CharacterManager.h"
#include "support/LevelEndTestSupport.h"

using namespace level_end_test;
using level_flow_test::taskOf;

namespace {

// Tests note the length of the ad call log as a mark, act through a tap or the back key, then
// compare what was added since. The time scale kept with each call shows on which side of a pause
// or resume it was made.
class LevelScreens : public LevelEndFixture {
  protected:
    engine::GameObject& pauseChild(const char* path) { return *ui().PausePanel->findChild(path); }
    // Judged by the overlay alone, so the tests check the time scale separately.
    bool paused() { return pauseChild("Overlay").activeInHierarchy(); }
    // Calls of the ad service since the mark, with the time scale each was made at.
    std::vector<std::pair<std::string, float>> adCallsSince(std::size_t mark) const {
        // The two logs run in parallel: scales[i] is the time scale at calls[i].
        std::vector<std::pair<std::string, float>> calls;
        for (std::size_t i = mark; i < ads->calls.size(); ++i)
            calls.emplace_back(ads->calls[i], ads->scales[i]);
        return calls;
    }
    using Calls = std::vector<std::pair<std::string, float>>;
};

} // namespace

// Icons stand 100 apart around the middle, so icon i of n is at (i - (n - 1) / 2) * 100: for
// three, -100, 0 and 100. A single icon sits at 0 and leaves no row for the line to span, hence
// its scale of 0.
TEST_F(LevelScreens, TheTaskBarCentresItsIconsAndStretchesTheLineToTheRow) {
    struct Case {
        std::vector<GamePlays> tasks;
        std::vector<float> x;
        float lineScale;
    } cases[] = {
        {{taskOf(GPType::Dirt, {2})}, {0.0f}, 0.0f},
        {{taskOf(GPType::Dirt, {2}), taskOf(GPType::Fill, {3}), taskOf(GPType::Color, {4})},
         {-100.0f, 0.0f, 100.0f},
         0.6f},
    };
    for (const Case& c : cases) {
        // The tasks are replaced before the load, so each case gets a task bar built from its own
        // list.
        firstLevelIs(c.tasks);
        loadAndStart();
        for (std::size_t i = 0; i < c.tasks.size(); ++i) {
            // TasksImages is indexed by the task's type, not by its place in the row.
            const auto* rect = ui().TasksImages[c.tasks[i].type]->getComponent<engine::RectTransform>();
            EXPECT_FLOAT_EQ(rect->anchoredPosition().x, c.x[i]) << c.tasks.size() << " tasks, task " << i;
        }
        EXPECT_NEAR(ui().taskLine->transform().localScale().x, c.lineScale, 1e-6f) << c.tasks.size();
    }
}

TEST_F(LevelScreens, PauseStopsGameTimeBehindTheLargeBannerAndResumeBringsBothBack) {
    loadAndStart();
    EXPECT_FALSE(paused());
    std::size_t mark = ads->calls.size();
    tap(ui().pausebutton);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(pauseChild("popUp").getComponent<engine::PanelAnimation>()->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The scales fix the order: the small banner goes while time still runs, and the large one
    // comes once it has stopped.
    EXPECT_EQ(adCallsSince(mark), (Calls{{"HideBanner", 1.0f}, {"ShowLargeBanner", 0.0f}}));
    EXPECT_TRUE(provider->isLargeBannerShowing());

    // Game time stands still while paused; the dialog opens on real time.
    const double gameTime = engine::Time::time();
    run(0.5);
    // Exact equality is meant: at scale 0 the frames add nothing to game time, however many run.
    EXPECT_EQ(engine::Time::time(), gameTime);
    mark = ads->calls.size();
    tap(pauseChild("popUp/ResumeButton"));
    EXPECT_FALSE(paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Resume mirrors the pause: the large banner is hidden while time is still stopped, and the
    // small one returns after the scale is back at 1.
    EXPECT_EQ(adCallsSince(mark), (Calls{{"HideLargeBanner", 0.0f}, {"ShowBanner", 1.0f}}));
    EXPECT_EQ(progression(), (std::vector<std::string>{"Pause Level1", "Resume Level1"}));

    // The back key does the same, both ways.
    backKey();
    EXPECT_TRUE(paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    run(0.5);
    backKey();
    EXPECT_FALSE(paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelScreens, RestartAndHomeFromThePausePanelReloadIntoAMenuAtFullSpeed) {
    for (const char* button : {"popUp/RestartButton", "popUp/HomeButton"}) {
        SCOPED_TRACE(button);
        analytics.clear();
        // Kept only to compare addresses. The old manager goes with its scene, so a changed
        // instance is the sign of the reload and this pointer must not be followed afterwards.
        const GameManager* before = &loadAndStart();
        tap(ui().pausebutton);
        run(0.5);
        const std::size_t mark = ads->calls.size();
        tap(pauseChild(button));
        EXPECT_TRUE(runUntil([&] { return GameManager::instance.get() != before; }, 2.0)) << "reloaded";
        run(0.5);
        EXPECT_EQ(GameManager::state, Menu);
        // The tap came at scale 0, so a reload that kept the scale would leave the menu frozen.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        const bool restart = std::string(button).find("Restart") != std::string::npos;
        EXPECT_EQ(progression().back(), restart ? "Restart Level1" : "BackToMainMenu Level1");
        const auto calls = adCallsSince(mark);
        // The reloaded scene may add ad calls of its own, so just the first two are compared.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0].first, "HideLargeBanner");
        EXPECT_EQ(calls[1].first, "ShowBanner");
    }
}

// The panel, the confetti and the interstitial are timed on the real clock. The panel is measured
// from the end of the level, and the other two from the panel, so a late panel does not shift
// their expected times.
TEST_F(LevelScreens, TheCompletePanelOpensSixSecondsAfterTheEventWithConfettiAndItsInterstitialLater) {
    GameManager& gm = loadAndStart();
    run(1.6); // past the start-up's banner
    finishLevel(gm);
    const double completedAt = engine::Time::realtimeSinceStartup();
    // Taken after the level has ended, so the list below holds just the calls that come with the
    // panel and its ad.
    const std::size_t mark = ads->calls.size();
    EXPECT_TRUE(runUntil([&] { return ui().LevelCompletePanel->activeInHierarchy(); }, 7.0));
    const double panelAt = engine::Time::realtimeSinceStartup();
    // The tolerance of 0.05 is three frames at 60 a second.
    EXPECT_NEAR(panelAt - completedAt, 6.0, 0.05);
    EXPECT_EQ(GameManager::state, Complete);
    EXPECT_FALSE(ui().gamePlayPanel->activeSelf());
    EXPECT_FALSE(ui().pausebutton->activeSelf());
    EXPECT_FALSE(ui().MenuPanel->activeSelf());
    EXPECT_EQ(ui().levelReward->text(), "Reward: $" + std::to_string(gm.levelReward));
    EXPECT_FALSE(gm.toolParent->activeSelf()) << "the teeth shine put the tools away";
    EXPECT_FALSE(ui().confettiPart->activeSelf());

    EXPECT_TRUE(runUntil([&] { return ui().confettiPart->activeSelf(); }, 1.0));
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - panelAt, 0.75, 0.05);
    EXPECT_EQ(progression(), (std::vector<std::string>{"Complete Level1"}));

    // The limit counts from the confetti at 0.75, while the check below counts from the panel: the
    // ad is due 1.25 seconds from here.
    EXPECT_TRUE(runUntil([&] { return provider->isInterstitialShowing(); }, 2.0));
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - panelAt, 2.0, 0.05);
    EXPECT_EQ(adCallsSince(mark),
              (Calls{{"HideBanner", 1.0f}, {"HideLargeBanner", 1.0f}, {"ShowInterstitial", 1.0f}}));
    EXPECT_TRUE(ui().buttonanim->getComponent<engine::AnimatorStateMachine>()->enabled());
}

TEST_F(LevelScreens, TheTeethSparkleOneAfterAnotherBeforeThePanel) {
    GameManager& gm = loadAndStart();
    finishLevel(gm);
    const double completedAt = engine::Time::realtimeSinceStartup();
    std::vector<engine::Ref<engine::ParticleEffect>> order(ui()._LowerTeethParticle);
    order.insert(order.end(), ui()._UperTeethParticle.begin(), ui()._UperTeethParticle.end());
    ASSERT_EQ(order.size(), 12u);
    // When each starts playing, lower row first, then the upper.
    std::vector<double> startedAt(order.size(), -1.0);
    // Three seconds of frames, enough for the last sparkle, due at 2.2.
    for (int i = 0; i < 3 * 60; ++i) {
        frame();
        // Only the first frame a sparkle is alive counts. One that never starts keeps -1 and fails
        // the check below.
        for (std::size_t k = 0; k < order.size(); ++k)
            if (startedAt[k] < 0.0 && order[k]->isAlive())
                startedAt[k] = engine::Time::realtimeSinceStartup() - completedAt;
    }
    // The first is due at 1.1 seconds and the twelfth at 2.2. The tolerance of 0.04 is less than
    // half the 0.1 between neighbours, so two swapped sparkles would fail.
    for (std::size_t k = 0; k < order.size(); ++k)
        EXPECT_NEAR(startedAt[k], 1.0 + 0.1 * static_cast<double>(k + 1), 0.04) << "sparkle " << k;
}

TEST_F(LevelScreens, TheFailedPanelOpensASecondAfterTheEventWithAFailedTuneAndItsInterstitialAtOnce) {
    GameManager& gm = loadAndStart();
    run(1.6); // past the start-up's banner
    const std::size_t mark = ads->calls.size();
    gm.LevelFailed();
    // Game time here, unlike the complete panel's test; the two clocks advance alike while the
    // scale is 1.
    const double failedAt = engine::Time::time();
    EXPECT_TRUE(runUntil([&] { return ui().LevelFailedPanel->activeInHierarchy(); }, 2.0));
    EXPECT_NEAR(engine::Time::time() - failedAt, 1.0, 0.03);
    EXPECT_EQ(GameManager::state, Fail);
    EXPECT_FALSE(ui().gamePlayPanel->activeSelf());
    // No frame runs after the panel is seen, so the interstitial must have been asked for by the
    // same frame.
    EXPECT_EQ(adCallsSince(mark),
              (Calls{{"HideBanner", 1.0f}, {"HideLargeBanner", 1.0f}, {"ShowInterstitial", 1.0f}}));
    EXPECT_TRUE(provider->isInterstitialShowing());
    EXPECT_EQ(progression(), (std::vector<std::string>{"Failed Level1"}));
    const auto* voice = ui().LevelFailedPanel->getComponent<engine::AudioSource>();
    ASSERT_NE(voice, nullptr);
    // Any clip from the list will do, so the test does not depend on which one was picked.
    EXPECT_NE(std::find(ui().failedclip.begin(), ui().failedclip.end(), voice->clip), ui().failedclip.end());

    // Try again: the same level from the menu.
    provider->CloseInterstitial();
    // The interstitial is closed first because it stands over the panel whose button is tapped.
    tap(*ui().LevelFailedPanel->findChild("Card/RestartButton"));
    // After the reload gm refers to a manager that is gone, so only its address is used.
    EXPECT_TRUE(runUntil([&] { return GameManager::instance.get() != &gm; }, 2.0));
    // Failing does not move the level on: the index stays 0, which the reports call Level1.
    EXPECT_EQ(GameManager::instance->currentLevel, 0);
    EXPECT_EQ(progression().back(), "Restart Level1");
}

TEST_F(LevelScreens, NextWalksThePatientOffAndReloadsIntoTheNextLevelAfterItsReport) {
    GameManager& gm = toCompletePanel();
    toOffer();
    tap(ui().nothanksbtn);
    EXPECT_TRUE(runUntil([&] { return ui().nextbutton->activeInHierarchy(); }, 1.0));
    // Taken before the tap, while the old scene stands. The walk is checked straight after the tap
    // for the same reason, since the reload takes the holder away.
    engine::GameObject& holder = *gm.characterManager->gameObject().parent();
    tap(ui().nextbutton);
    EXPECT_EQ(GameManager::state, Menu);
    EXPECT_FALSE(ui().LevelCompletePanel->activeSelf());
    const auto* walk = holder.getComponent<engine::TweenPosition>();
    EXPECT_TRUE(walk->enabled());
    // The patient goes from x 3.910829 to 7.0, and the tween must already be enabled at the tap.
    EXPECT_FLOAT_EQ(walk->to.x, 7.0f);
    EXPECT_FLOAT_EQ(walk->from.x, 3.910829f);
    EXPECT_TRUE(runUntil([&] { return GameManager::instance.get() != &gm; }, 2.0));
    // A static, so it survives the reload. The start-up at index 1 leaves it set, and the one at
    // index 2 uses it to announce the new tool.
    EXPECT_TRUE(UIHandler::isNewtool);
    EXPECT_EQ(GameManager::instance->currentLevel, 1);
    // The report names the level just finished, although the index has moved to 1 by now.
    EXPECT_EQ(progression(), (std::vector<std::string>{"Complete Level1", "NextLevel Level1"}));
}
