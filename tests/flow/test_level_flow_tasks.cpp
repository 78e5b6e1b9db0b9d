// Task sequencing and the level's outcome on the real game scene: finished teeth, the task change, level
// complete with the saved level, coins and reward bar, the level-end callbacks, the coin fly and the views.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <variant>

#include "content/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/TeethIndicator.h"
#include "flow/TeethRef.h"
#include "screens/TasksIcon.h"
#include "support/LevelFlowTestSupport.h"

using namespace level_flow_test;

namespace {

// Adds short ways to reach the task bar's icon and its pulsing tween for one kind of task. Both
// read UIHandler::instance and dereference the component they find without a check, so they can be
// used only after a scene has been loaded and for a kind that has an icon.
class LevelTasks : public LevelFlowFixture {
  protected:
    TasksIcon& icon(GPType k) { return *UIHandler::instance->TasksImages[k]->getComponent<TasksIcon>(); }
    engine::TweenScale& iconTween(GPType k) {
        return *UIHandler::instance->TasksImages[k]->getComponent<engine::TweenScale>();
    }
};

// Adds one by one instead of multiplying, because every float addition rounds and the saved bar
// collects the same rounding: ten steps give 1.0000001, while 10 * 0.1f gives 1.0.
float tenthsAddedInFloat(int n) {
    float f = 0.0f;
    for (int i = 0; i < n; ++i) f = f + 0.1f;
    return f;
}

} // namespace

TEST_F(LevelTasks, TheTaskBarCentresOneIconPerKindWithItsCountAndPulsesTheFirst) {
    // Dirt appears twice: its icon takes the later task's place and count.
    firstLevelIs({taskOf(GPType::Dirt, {2, 7}), taskOf(GPType::Fill, {3}), taskOf(GPType::Color, {4, 5, 6}),
                  taskOf(GPType::Dirt, {0, 1, 8, 9})});
    loadAndStart();
    struct Expect {
        GPType kind;
        float x;
        const char* count;
    };
    // The bar is centred for four tasks 100 apart, at -150, -50, 50 and 150. Fill, Color and the
    // second Dirt take the last three places, and -150 stays empty because Dirt's only icon has
    // moved on. Dirt's count is the later task's 4, not the sum 6.
    for (const Expect& e : {Expect{GPType::Fill, -50.0f, "1x"}, Expect{GPType::Color, 50.0f, "3x"},
                            Expect{GPType::Dirt, 150.0f, "4x"}}) {
        const auto* rect = UIHandler::instance->TasksImages[e.kind]->getComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, e.x) << GPTypeName(e.kind);
        EXPECT_EQ(icon(e.kind).teethNoX->text(), e.count) << GPTypeName(e.kind);
    }
    EXPECT_TRUE(iconTween(GPType::Dirt).enabled()) << "the first task's icon pulses";
    EXPECT_FALSE(iconTween(GPType::Fill).enabled());
    EXPECT_NEAR(UIHandler::instance->taskLine->transform().localScale().x, 0.9f, 1e-6f);
}

TEST_F(LevelTasks, DirtThenFillChangesToolsAfterHalfASecondAndTheLastToothCompletesAtOnce) {
    firstLevelIs({taskOf(GPType::Dirt, {2, 7}), taskOf(GPType::Fill, {3})});
    GameManager& gm = loadAndStart();
    // The counters are created after the start, so whatever the load and start raise is not in
    // their counts.
    EventCount change(GameManager::onGamePlayChange);
    EventCount complete(GameManager::onLevelComplete);
    // Comes after the start and before the first tooth, so that the sound checks below answer for
    // the completions alone.
    silence();

    // The first of two teeth lowers the count from 2 to 1 and plays the tooth's sound, 15. Sound 3
    // belongs to the end of a task and must not be heard yet.
    gm.ToothCompletion(2);
    EXPECT_EQ(icon(GPType::Dirt).teethNoX->text(), "1x");
    EXPECT_TRUE(playing(15));
    EXPECT_FALSE(playing(3));
    EXPECT_TRUE(gm.teethPositions[2]->getComponent<TeethRef>()->particle->isPlaying());

    // The second tooth empties the task: the count gives way to the tick in the same call, before
    // any frame runs.
    gm.ToothCompletion(7);
    EXPECT_EQ(icon(GPType::Dirt).teethNoX->text(), "0x");
    EXPECT_FALSE(icon(GPType::Dirt).teethNoX->gameObject().activeSelf());
    EXPECT_TRUE(icon(GPType::Dirt).Tick->activeSelf());
    EXPECT_TRUE(playing(3));
    EXPECT_EQ(gm.teeth, 0) << "the task change's first step ran at once";
    // Enabled but not forward: the finished icon's pulse is played backward rather than switched
    // off where it stands.
    EXPECT_FALSE(iconTween(GPType::Dirt).playingForward());
    EXPECT_TRUE(iconTween(GPType::Dirt).enabled());

    // The two runs bracket the half second: at 0.4 s the old task must still be in place, at 0.6 s
    // the new one.
    run(0.4);
    EXPECT_EQ(gm.currentGamePlay, 0);
    EXPECT_TRUE(gm.tools[GPType::Dirt]->activeSelf()) << "the finished tool stays during the wait";
    EXPECT_EQ(change.count, 0);
    run(0.2);
    EXPECT_EQ(gm.currentGamePlay, 1);
    EXPECT_FALSE(gm.tools[GPType::Dirt]->activeSelf());
    EXPECT_TRUE(gm.tools[GPType::Fill]->activeSelf());
    EXPECT_EQ(gm.currentTool.get(), gm.tools[GPType::Fill].get());
    EXPECT_TRUE(iconTween(GPType::Fill).playingForward());
    EXPECT_TRUE(gm.teethPositions[3]->findChild("hole")->getComponent<TeethIndicator>()->enable);
    EXPECT_EQ(change.count, 1);

    // Fill has a single tooth, so this report ends both the task and the level, and the checks
    // follow with no frame in between.
    gm.ToothCompletion(3);
    EXPECT_EQ(complete.count, 1) << "no wait after the last task";
    EXPECT_EQ(store->GetInt(SaveKeys::level), 1);
    EXPECT_EQ(gm.currentLevel, 0) << "kept until the reload";
    // Long enough for a wrongly scheduled task change to fire. With two tasks it would raise the
    // change event again and move currentGamePlay to 2, past the end.
    run(1.0);
    EXPECT_EQ(change.count, 1);
    EXPECT_EQ(gm.currentGamePlay, 1);
}

TEST_F(LevelTasks, AToothReportedDuringTheTaskChangeCountsForNoTask) {
    // The finished task's tool stays up for the half second of the change and may report again: counted, it
    // started a second change that stepped past the last task (found by the monkey).
    firstLevelIs({taskOf(GPType::Dirt, {2}), taskOf(GPType::Fill, {3})});
    GameManager& gm = loadAndStart();
    EventCount change(GameManager::onGamePlayChange);
    EventCount complete(GameManager::onLevelComplete);
    silence();
    gm.ToothCompletion(2);
    // Puts the repeated report inside the half second of waiting, when the old task is finished
    // and the next has not begun.
    run(0.2);
    gm.ToothCompletion(2);
    // Covers the rest of the first change and also a second one, which would be due 0.7 s after
    // the first report.
    run(1.0);
    EXPECT_EQ(gm.currentGamePlay, 1);
    EXPECT_EQ(change.count, 1);
    EXPECT_EQ(complete.count, 0);
    EXPECT_EQ(gm.currentTool.get(), gm.tools[GPType::Fill].get());
    // The late report must not be charged to the coming task either, so Fill still needs its one
    // tooth.
    EXPECT_EQ(icon(GPType::Fill).teethNoX->text(), "1x");
    gm.ToothCompletion(3);
    EXPECT_EQ(complete.count, 1);
}

// The first task starts with no teeth left, and that zero must not be taken for a finished task.
// Tooth 99 is in neither task, and the second that follows is longer than a task change, so a
// wrong step to task 1 would show.
TEST_F(LevelTasks, ATaskWithNoTeethNeverCompletesAndAWrongToothNumberIsOnlyLogged) {
    firstLevelIs({taskOf(GPType::Dirt, {}), taskOf(GPType::Fill, {3})});
    GameManager& gm = loadAndStart();
    EventCount complete(GameManager::onLevelComplete);
    gm.ToothCompletion(99);
    run(1.0);
    EXPECT_EQ(gm.currentGamePlay, 0);
    EXPECT_EQ(complete.count, 0);
}

TEST_F(LevelTasks, AWholeLevelFromTheKeysLeavesTheSavedProgressAsItShould) {
    // The shipped first level: dirt on two teeth at 20 coins each.
    store->SetInt(SaveKeys::coins, 7);
    // The runtime keeps a pointer to this local object, which is why the test resets the runtime
    // itself before returning.
    engine::ScriptedInput keys;
    // P once the menu is up (0.15 s after the scene loads), as the play button.
    std::string script = "20 key-down P\n21 key-up P\n";
#ifndef NDEBUG
    // Each N finishes one tooth, so the first two end the two-tooth level and the third arrives
    // after the outcome. With NDEBUG defined these keys are left out and finishLevel does the work
    // below.
    script += "40 key-down N\n41 key-up N\n50 key-down N\n51 key-up N\n60 key-down N\n61 key-up N\n";
#endif
    ASSERT_TRUE(keys.load(script).ok);
    // A new runtime has its own scene registry, so the scenes must be registered again. The input
    // source is set before the load so that the script is there from the scene's first frame.
    runtime = std::make_unique<engine::Runtime>();
    runtime->setInputSource(&keys);
    GameScenes::RegisterAll(runtime->registry(), catalogue);
    GameManager& gm = load();
    EventCount complete(GameManager::onLevelComplete);
    // About 30 frames at 60 a second: past P at frame 20 but before the first N at 40, so the
    // level is seen started and not yet touched.
    run(0.5);
    EXPECT_EQ(GameManager::state, GamePlay) << "P started the level";
    EXPECT_TRUE(gm.tools[GPType::Dirt]->activeSelf());
#ifdef NDEBUG
    finishLevel(gm);
#else
    run(0.5);
#endif
    EXPECT_EQ(complete.count, 1) << "a third N after the end reports nothing";
    EXPECT_EQ(store->GetInt(SaveKeys::level), 1);
    // Two teeth at 20 coins are added to the 7 saved before the load: 47.
    EXPECT_EQ(store->GetInt(SaveKeys::coins), 7 + 40);
    EXPECT_EQ(store->GetInt(SaveKeys::RewarProgressText), 10);
    EXPECT_EQ(store->GetFloat(SaveKeys::RewarProgressBar), 0.1f);
    // Must happen while keys still exists: the runtime belongs to the fixture and would otherwise
    // outlive the input source it points to.
    runtime.reset();
}

TEST_F(LevelTasks, TheLastLevelWrapsToTheFirst) {
    const int last = static_cast<int>(catalogue._LevelsData._Levels.size()) - 1;
    // Saved before the load, since the scene takes its level from the store. Completing index last
    // gives last + 1, which equals the number of levels, so 0 is saved instead.
    store->SetInt(SaveKeys::level, last);
    GameManager& gm = loadAndStart();
    EXPECT_EQ(gm.currentLevel, last);
    finishLevel(gm);
    EXPECT_EQ(store->GetInt(SaveKeys::level), 0);
}

TEST_F(LevelTasks, TenLevelsFillTheBarToOnePointZeroZeroZeroZeroZeroOneInThirtyTwoBits) {
    // One Bling tooth pays one coin, so every level is alike and ten of them add exactly 10 coins,
    // 100 percent and ten tenths.
    for (auto& level : catalogue._LevelsData._Levels) level._gamePlays = {taskOf(GPType::Bling, {1})};
    for (int i = 0; i < 10; ++i) {
        // Each round loads the scene again on the same store, so the level, coins and bar reach
        // the next round only through the saved values.
        GameManager& gm = loadAndStart();
        EXPECT_FLOAT_EQ(gm.isprogressbarReward, tenthsAddedInFloat(i));
        finishLevel(gm);
    }
    EXPECT_EQ(store->GetInt(SaveKeys::RewarProgressText), 100);
    // Compared exactly on purpose. Summing in double and rounding at the end would save 1.0, so
    // this fails if the arithmetic is widened.
    EXPECT_EQ(store->GetFloat(SaveKeys::RewarProgressBar), 1.0000001f);
    EXPECT_GE(store->GetFloat(SaveKeys::RewarProgressBar), 1.0f) << "counts as full";
    EXPECT_EQ(store->GetInt(SaveKeys::coins), 10);
    EXPECT_EQ(store->GetInt(SaveKeys::level), 10);
}

TEST_F(LevelTasks, ABarShownFullIsResetBeforeTheLevelAddsItsTenth) {
    firstLevelIs({taskOf(GPType::Bling, {1})});
    store->SetInt(SaveKeys::RewarProgressText, 100);
    store->SetFloat(SaveKeys::RewarProgressBar, 1.0000001f);
    GameManager& gm = loadAndStart();
    UIHandler& ui = *UIHandler::instance;
    // The reset is for a bar shown full, so the image is filled by hand to match the saved value.
    ui.rewardProgressionBarFill->setFillAmount(1.0f);
    ui.studioPanel->setActive(true);
    finishLevel(gm);
    // The screen shows the emptied bar while the store already has the new tenth. Without the
    // reset the saved text would be 110 and the bar about 1.1.
    EXPECT_EQ(ui.rewardProgressionBarFill->fillAmount(), 0.0f);
    EXPECT_EQ(ui.rewardBarPercentageText->text(), "0%");
    EXPECT_FALSE(ui.studioPanel->activeSelf());
    EXPECT_EQ(store->GetInt(SaveKeys::RewarProgressText), 10);
    EXPECT_EQ(store->GetFloat(SaveKeys::RewarProgressBar), 0.1f);
    EXPECT_TRUE(GameManager::isBarprogress);
}

TEST_F(LevelTasks, TheBonusAndDoubleRewardCallbacksDependOnTheLevel) {
    struct Case {
        int level;
        bool bonus;
        bool doubleReward;
    } cases[] = {{0, true, false}, {1, true, true}, {2, false, true}};
    for (auto& level : catalogue._LevelsData._Levels) level._gamePlays = {taskOf(GPType::Bling, {1})};
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        store->SetInt(SaveKeys::level, c.level);
        GameManager& gm = loadAndStart();
        UIHandler& ui = *UIHandler::instance;
        // Read before the level ends, because the bonus changes this height and the levels without
        // one must keep it.
        const float authoredHeight = ui.bottombar->getComponent<engine::RectTransform>()->sizeDelta().y;
        // The button is only ever expected to be switched on, so on a level without the double
        // reward it must stay as it was found.
        const bool coins2xBefore = ui.coinsReward2x->activeSelf();
        finishLevel(gm);
        // The checks at 0.6 s and 1.1 s lie on either side of the bonus's one-second wait. On
        // level 0 the claim button is therefore seen first and gone at the second check.
        run(0.6);
        EXPECT_EQ(ui.coinsReward2x->activeSelf(), c.doubleReward || coins2xBefore);
        EXPECT_EQ(ui.claim->activeSelf(), !c.doubleReward);
        EXPECT_FALSE(ui.bonustxt->gameObject().activeSelf()) << "the bonus waits a second";
        run(0.5);
        EXPECT_EQ(ui.bonustxt->gameObject().activeSelf(), c.bonus);
        EXPECT_EQ(ui.claim->activeSelf(), !c.bonus && !c.doubleReward);
        EXPECT_FLOAT_EQ(ui.bottombar->getComponent<engine::RectTransform>()->sizeDelta().y,
                        c.bonus ? 553.41f : authoredHeight);
    }
}

TEST_F(LevelTasks, EightCoinsFlyEachSmallerThanTheLastAndNextShowsAfterThreePointFiveFiveSeconds) {
    GameManager& gm = load();
    UIHandler& ui = *UIHandler::instance;
    ui.LevelCompletePanel->setActive(true);
    // A copy, because coins_pos shrinks as the coins leave. Despite its name it is used here as
    // the coins' scale.
    const glm::vec3 authored = gm.coins_pos;
    const std::string coinName = gm._all_coins->name();
    // Coins are recognised by sharing the name of _all_coins. Inactive objects and those already
    // marked for destruction can still be children of the panel, so both are skipped.
    auto flying = [&] {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < ui.LevelCompletePanel->childCount(); ++i) {
            engine::GameObject* c = ui.LevelCompletePanel->child(i);
            if (c->name() == coinName && c->activeSelf() && !c->isDestroyPending()) out.push_back(c);
        }
        return out;
    };
    silence();
    gm.coinsShashkaa();
    EXPECT_TRUE(flying().empty());
    // The scale serves as a coin's identity. It is compared exactly, which works because a coin
    // keeps its scale in flight; a changing one would give more than eight entries.
    std::vector<float> scales;
    int mostAtOnce = 0;
    for (int f = 0; f < 40; ++f) { // 0.67 s: every coin has left
        frame();
        for (engine::GameObject* c : flying()) {
            const float s = c->transform().localScale().x;
            if (std::find(scales.begin(), scales.end(), s) == scales.end()) scales.push_back(s);
        }
        mostAtOnce = std::max(mostAtOnce, static_cast<int>(flying().size()));
    }
    // Must stop the test on failure, since the loop below indexes eight entries.
    ASSERT_EQ(scales.size(), 8u);
    // Scales were stored in the order first seen, which is the order of leaving: the first coin is
    // 0.001 below the authored scale and the eighth 0.008 below.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(scales[i], authored.x - 0.001f * static_cast<float>(i + 1), 1e-6f) << "coin " << i;
    EXPECT_NEAR(gm.coins_pos.x, authored.x - 0.008f, 1e-6f);
    EXPECT_NEAR(gm.coins_pos.z, authored.z - 0.008f, 1e-6f);
    EXPECT_LE(mostAtOnce, 8);
    EXPECT_FALSE(gm.coins->activeSelf());
    EXPECT_TRUE(playing(17));

    run(0.6);
    EXPECT_TRUE(flying().empty()) << "each coin goes 0.58 s after it left";
    // The 40 frames (0.67 s) and the 0.6 s above make 1.27 s, so this stops at 3.4 s. The next
    // 0.25 s reaches 3.65 s, past the 3.55 s at which the button shows.
    run(3.4 - 1.27);
    EXPECT_FALSE(ui.nextbutton->activeSelf());
    run(0.25);
    EXPECT_TRUE(ui.nextbutton->activeSelf());
}

TEST_F(LevelTasks, FailingRaisesTheEventAndSavesNothing) {
    GameManager& gm = loadAndStart();
    EventCount failed(GameManager::onLevelFailed);
    EventCount complete(GameManager::onLevelComplete);
    gm.LevelFailed();
    EXPECT_EQ(failed.count, 1);
    EXPECT_EQ(complete.count, 0);
    // HasKey is asked because a read of 0 could not tell a key never written from a saved zero.
    EXPECT_FALSE(store->HasKey(SaveKeys::level));
    EXPECT_FALSE(store->HasKey(SaveKeys::coins));
}

// A level has one outcome: whatever a tool still reports after it is not counted, paid or saved.
TEST_F(LevelTasks, AFailedLevelIsNeverCompletedNorACompletedOneFailed) {
    for (const bool failFirst : {true, false}) {
        SCOPED_TRACE(failFirst ? "failed first" : "completed first");
        store = engine::SaveStore::openInMemory();
        // SavedProgress was given a plain pointer to the store just replaced, so it has to be
        // pointed at the new one before anything reads progress.
        SavedProgress::use(store.get());
        firstLevelIs({taskOf(GPType::Dirt, {1}), taskOf(GPType::Fill, {4})});
        GameManager& gm = loadAndStart();
        EventCount failed(GameManager::onLevelFailed);
        EventCount complete(GameManager::onLevelComplete);
        if (failFirst) {
            gm.LevelFailed();
        } else {
            finishLevel(gm);
        }
        // Taken after the outcome, so the later checks measure only what the late reports change.
        const int teethBefore = gm.teeth, taskBefore = gm.currentGamePlay;
        const std::string countBefore = icon(gm.task(gm.currentGamePlay).type).teethNoX->text();
        // A tooth of the current task, one that would count in a running level. After a failure
        // that is tooth 1 of Dirt.
        gm.ToothCompletion(gm.task(gm.currentGamePlay)._teeths[0].teethPosition);
        // Time enough for a task change to go through if the report above had wrongly started one;
        // tooth 4 would then match Fill and complete the level.
        run(1.0);
        gm.ToothCompletion(4);
        gm.LevelFailed();
        EXPECT_EQ(failed.count, failFirst ? 1 : 0);
        EXPECT_EQ(complete.count, failFirst ? 0 : 1);
        EXPECT_EQ(gm.teeth, teethBefore) << "no tooth is counted after the outcome";
        EXPECT_EQ(gm.currentGamePlay, taskBefore) << "nor a task changed";
        EXPECT_EQ(icon(gm.task(gm.currentGamePlay).type).teethNoX->text(), countBefore);
        EXPECT_EQ(store->GetInt(SaveKeys::level), failFirst ? 0 : 1);
        EXPECT_EQ(store->GetInt(SaveKeys::coins), failFirst ? 0 : 45);
        EXPECT_EQ(store->GetInt(SaveKeys::RewarProgressText), failFirst ? 0 : 10);
    }
}

// The four keys of a completion are one commit: a write the file refuses leaves none of them behind.
TEST_F(LevelTasks, TheLevelOutcomeReachesTheFileWholeOrNotAtAll) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("smile-outcome-" + std::to_string(::getpid()) + ".db"))
            .string();
    // SQLite may keep a write-ahead log and shared memory file beside the database, so leftovers
    // of all three go. Removing a file that does not exist is not an error here.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    store = engine::SaveStore::open(path);
    // The rows are read back from the file later, which means nothing if the store is not writing
    // to it.
    ASSERT_TRUE(store->persistent());
    SavedProgress::use(store.get());
    store->SetInt(SaveKeys::coins, 7);
    // The bar, written last, is refused by the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // A trigger is part of the database file, so it also fires for the store's own connection.
    // ABORT undoes only the failing statement and leaves the transaction open, so the earlier keys
    // vanish only if the store rolls back.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'RewarProgressBar' "
                           "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    firstLevelIs({taskOf(GPType::Bling, {1})});
    GameManager& gm = loadAndStart();
    engine::LogCapture log;
    finishLevel(gm);
    EXPECT_TRUE(log.contains("rolled back")) << log.text();
    // 7 plus the one coin for the Bling tooth in memory, while the file below still says 7.
    EXPECT_EQ(store->GetInt(SaveKeys::coins), 8) << "the running game keeps the outcome";

    std::map<std::string, std::string> rows;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr), SQLITE_OK);
    // SQLite's text pointers last only until the next step, so each row is copied into strings.
    while (sqlite3_step(select) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    sqlite3_finalize(select);
    sqlite3_close(db);
    // A missing key would be created empty by the brackets and fail the comparison. The checks
    // below use count, which inserts nothing.
    EXPECT_EQ(rows["coins"], "7") << "the next run has the level to play again and its old coins";
    EXPECT_EQ(rows.count("level"), 0u);
    EXPECT_EQ(rows.count("RewarProgressText"), 0u);

    // The order matters: the scene goes first, then the pointer to the store, then the store, and
    // its files only once it has closed them.
    runtime.reset();
    SavedProgress::use(nullptr);
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// Saved values at the ends of their type or outside their range: read clamped (one line naming the key),
// and the completion's arithmetic never overflows.
TEST_F(LevelTasks, SavedValuesOutOfRangeAreClampedAndTheCompletionNeverOverflows) {
    const int intMax = std::numeric_limits<int>::max(), intMin = std::numeric_limits<int>::min();
    const float inf = std::numeric_limits<float>::infinity();
    // One stored value, then what the store must have after a single one-tooth level is completed
    // from it. The variant's type decides whether it is saved as an int or a float.
    struct Case {
        const char* key;
        std::variant<int, float> stored;
        int level, coins, barText;
        float bar;
        int patient;
        bool logged = true; // the read says it clamped
    };
    const int last = static_cast<int>(catalogue._LevelsData._Levels.size()) - 1;
    // An untouched save would end at level 1, 1 coin, 10 and 0.1, and most rows return to that:
    // coins of -5 are read as 0 and become 1. A level beyond the end is read as the last one and
    // wraps to 0. A patient of intMax becomes 17, and full coins stay at intMax.
    const Case cases[] = {
        {"coins", intMax, 1, intMax, 10, 0.1f, 0, false}, // in range: only the sum must not wrap
        {"coins", -5, 1, 1, 10, 0.1f, 0},
        {"coins", intMin, 1, 1, 10, 0.1f, 0},
        {"level", -3, 1, 1, 10, 0.1f, 0},
        {"level", intMin, 1, 1, 10, 0.1f, 0},
        {"level", last + 100, 0, 1, 10, 0.1f, 0},
        {"RewarProgressText", intMax, 1, 1, 10, 0.1f, 0},
        {"RewarProgressText", -40, 1, 1, 10, 0.1f, 0},
        {"RewarProgressBar", std::nanf(""), 1, 1, 10, 0.1f, 0},
        {"RewarProgressBar", -inf, 1, 1, 10, 0.1f, 0},
        {"RewarProgressBar", -0.5f, 1, 1, 10, 0.1f, 0},
        {"SelectedPlayer", intMin, 1, 1, 10, 0.1f, 0},
        {"SelectedPlayer", intMax, 1, 1, 10, 0.1f, 17},
    };
    for (auto& level : catalogue._LevelsData._Levels) level._gamePlays = {taskOf(GPType::Bling, {1})};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored out of range");
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        if (const int* i = std::get_if<int>(&c.stored))
            store->SetInt(c.key, *i);
        else
            store->SetFloat(c.key, std::get<float>(c.stored));
        // The text rows also get an infinite bar, so it is drawn full below and reset before the
        // level adds its share. That is why even intMax ends at 10.
        if (std::string(c.key) == "RewarProgressText") store->SetFloat(SaveKeys::RewarProgressBar, inf);
        // Starts before the load, because the saved values are read, and the clamping logged,
        // while the scene starts.
        engine::LogCapture log;
        GameManager& gm = loadAndStart();
        // The bar on screen shows the stored fill, as the screen controller draws it.
        UIHandler::instance->rewardProgressionBarFill->setFillAmount(gm.isprogressbarReward);
        EXPECT_EQ(gm.CurrentCharacter(), c.patient);
        finishLevel(gm);
        // Checked both ways: the key must be named in quotes when its value was clamped, and must
        // not appear for the coins row that is in range.
        EXPECT_EQ(log.contains(std::string("'") + c.key + "'"), c.logged) << log.text();
        EXPECT_EQ(store->GetInt(SaveKeys::level), c.level);
        EXPECT_EQ(store->GetInt(SaveKeys::coins), c.coins);
        EXPECT_EQ(store->GetInt(SaveKeys::RewarProgressText), c.barText);
        EXPECT_EQ(store->GetFloat(SaveKeys::RewarProgressBar), c.bar);
        EXPECT_EQ(store->GetInt(SaveKeys::character), c.patient);
    }
}

TEST_F(LevelTasks, GameStartAndMenuScreenSwitchTheViews) {
    GameManager& gm = load();
    EXPECT_EQ(GameManager::state, Menu);
    gm.GameStart();
    EXPECT_EQ(GameManager::state, GamePlay);
    auto* move = gm.ClinicCam->getComponent<engine::TweenPosition>();
    EXPECT_TRUE(move->enabled());
    EXPECT_TRUE(move->playingForward());
    EXPECT_TRUE(gm.gamePlayDirectionalLight->activeSelf());
    EXPECT_FALSE(gm.menuDirectionalLight->activeSelf());

    run(1.2);
    // Sets the cameras by hand as they stand during play, so that MenuScreen has something to
    // switch back.
    gm.ClinicCam->setActive(false);
    gm.GamePlayCam->setActive(true);
    // Stopped time makes the last check meaningful: MenuScreen has to set the scale to 1 itself.
    engine::Time::setTimeScale(0.0f);
    gm.MenuScreen();
    EXPECT_FALSE(gm.GamePlayCam->activeSelf());
    EXPECT_TRUE(gm.ClinicCam->activeSelf());
    EXPECT_FALSE(move->playingForward());
    EXPECT_FALSE(gm.gamePlayDirectionalLight->activeSelf());
    EXPECT_TRUE(gm.menuDirectionalLight->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
