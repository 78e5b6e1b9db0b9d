// The clinic's design selection, patient arrows and test controls on the authored game scene with an
// in-memory save.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/CatalogueJson.h"
#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenPosition.h"
#include "flow/CharacterManager.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "screens/UIHandler.h"
#include "support/UiTestSupport.h"

using engine::GameObject;

namespace {

// Drives the clinic on the real game scene and checks the outcome in the save, the shop items and
// the patient list. SetUp loads the catalogue, registers the scenes and steps one frame, after
// which gm and ui point at the live managers. Tests then call handlers directly or tap through the
// scripted input, and move time on with advance or pressDuringFrame. Game code reaches the save
// through SavedProgress, so a test that swaps the store must hand over the new one too. gm and ui
// are plain pointers into the loaded scene, so they have to be fetched again after a reload.
constexpr double kFrame = 1.0 / 60.0;
// Position of the mark among a shop item's children; hover and lock are found by name instead.
constexpr int kMarkChild = 3;

class ClinicSelection : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AudioSystem::openLoopback();
        // Installed before the scene loads, so start-up code that reads the save already sees this
        // in-memory store.
        SavedProgress::use(store.get());
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        ASSERT_TRUE(loaded.ok());
        catalogue = *loaded.catalogue;
        // Statics outlive a runtime, so values left by an earlier test in the same process are
        // cleared before the new scene can read them.
        GameManager::ResetStatics();
        UIHandler::ResetStatics();
        runtime = std::make_unique<engine::Runtime>();
        runtime->setInputSource(&input);
        GameScenes::RegisterAll(runtime->registry(), catalogue);
        // As after a reload: the clinic with its arrows comes in 0.15 s after the load; a named player, so no
        // name popup over them.
        UIHandler::isRestart = true;
        store->SetString(SaveKeys::username, "Tester");
        ASSERT_TRUE(runtime->scenes().LoadScene(GameScenes::kGameSceneIndex));
        runtime->frame(kFrame);
        gm = GameManager::instance.get();
        ui = UIHandler::instance.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        // The runtime goes first, while the save and the audio it was using are still in place.
        runtime.reset();
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
        // A static as well: a pending video offer left here would carry over into the next test.
        UIHandler::enumType = myEnumtype::none;
    }

    void advance(double seconds) {
        // Steps whole frames until the summed time reaches the target, so it can run up to a frame
        // long; 0.6 s is about 36 frames.
        for (double t = 0; t < seconds; t += kFrame) runtime->frame(kFrame);
    }
    // Runs a handler inside a frame, as a button press does, so a scene reload it asks for waits for the
    // frame.
    void pressDuringFrame(std::function<void()> handler) {
        // Two frames are stepped so that both the handler and a reload it asked for are done when
        // the test looks. gm must be the live manager here, so a test that presses again after a
        // reload has to refresh it first.
        gm->Invoke("press", 0.0f, std::move(handler));
        runtime->frame(kFrame);
        runtime->frame(kFrame);
    }
    engine::SaveStore& save() { return *store; }
    engine::ScriptedInput input;
    // A fresh install's save and its shop: design 0 highlighted, every other design locked, both UNLOCK
    // buttons covered, chair 0 in the clinic, no mark, no popup and no pending video.
    void freshShop() {
        // Assigning destroys the previous store, so the new one is handed to SavedProgress before
        // anything reads the save again.
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        for (auto* items : {&ui->teethDesignsShop, &ui->ChairDesignsShop})
            for (std::size_t i = 0; i < items->size(); ++i) {
                GameObject& item = *(*items)[i];
                item.findChild("hover")->setActive(i == 0);
                item.findChild("lock")->setActive(i > 0);
                item.child(kMarkChild)->setActive(false);
            }
        for (std::size_t i = 0; i < ui->chairopen.size(); ++i) ui->chairopen[i]->setActive(i == 0);
        ui->TeethUnlockDisabledBtn->setActive(true);
        ui->ChairUnlockDisabledBtn->setActive(true);
        gm->buyTeethpopoup->setActive(false);
        gm->buyChairpopup->setActive(false);
        UIHandler::enumType = myEnumtype::none;
    }

    // These three read the child's own switch, so the answer does not depend on whether the shop
    // screen above it is open.
    static bool hover(const engine::Ref<GameObject>& item) { return item->findChild("hover")->activeSelf(); }
    static bool mark(const engine::Ref<GameObject>& item) { return item->child(kMarkChild)->activeSelf(); }
    static bool lock(const engine::Ref<GameObject>& item) { return item->findChild("lock")->activeSelf(); }

    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::openInMemory();
    LevelManager catalogue;
    std::unique_ptr<engine::Runtime> runtime;
    GameManager* gm = nullptr;
    UIHandler* ui = nullptr;
};

// ---- Design selection ----

enum class Outcome { Selected, BuyPopup, RewardedComplete, VideoOffer };

// One row is the design asked for, its unlock key before the call and the expected result. A key
// of 0 and a missing key (-1) both count as locked.
struct DesignCase {
    bool chairs;
    int designNo;
    int unlockFlag; // -1: no key
    Outcome outcome;
};

TEST_F(ClinicSelection, DesignSelectionFollowsTheDesignsLockAndNumber) {
    // Design 0 needs no key. Design 1 is bought, so while locked it opens the popup. The higher
    // designs tried here offer a video while locked and take the reward path once unlocked.
    const DesignCase cases[] = {
        {false, 0, -1, Outcome::Selected},       {true, 0, -1, Outcome::Selected},
        {false, 1, -1, Outcome::BuyPopup},       {true, 1, -1, Outcome::BuyPopup},
        {false, 1, 0, Outcome::BuyPopup},        {false, 1, 1, Outcome::Selected},
        {true, 1, 1, Outcome::Selected},         {false, 4, 1, Outcome::RewardedComplete},
        {true, 3, 1, Outcome::RewardedComplete}, {false, 4, -1, Outcome::VideoOffer},
        {true, 3, -1, Outcome::VideoOffer},      {true, 8, 0, Outcome::VideoOffer},
    };
    for (const DesignCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.chairs ? "chair " : "teeth ") << c.designNo << " flag " << c.unlockFlag);
        // Every row starts from an empty save and a reset shop, so a selection made by the row
        // before cannot leak into this one.
        freshShop();
        const auto& items = c.chairs ? ui->ChairDesignsShop : ui->teethDesignsShop;
        const std::string_view selectedKey = c.chairs ? SaveKeys::ChairDesign : SaveKeys::TeethDesign;
        const std::string unlockKey = SaveKeys::numbered(
            c.chairs ? SaveKeys::ChairUnlockPrefix : SaveKeys::TeethUnlockPrefix, c.designNo);
        GameObject& popup = c.chairs ? *gm->buyChairpopup : *gm->buyTeethpopoup;
        if (c.unlockFlag >= 0) save().SetInt(unlockKey, c.unlockFlag);
        // Taken before the call, so the locked branch can prove that the call did not create the
        // key.
        const bool hadSelection = save().HasKey(selectedKey);

        if (c.chairs)
            gm->ChairDesignSelect(c.designNo);
        else
            gm->TeethDesignSelect(c.designNo);

        EXPECT_EQ(popup.activeSelf(), c.outcome == Outcome::BuyPopup);
        // A video offer shows only in the pending kind: chair 3 without a key leaves Chair, teeth
        // 4 leaves teeth, and the other outcomes leave none.
        EXPECT_EQ(UIHandler::enumType, c.outcome == Outcome::VideoOffer
                                           ? (c.chairs ? myEnumtype::Chair : myEnumtype::teeth)
                                           : myEnumtype::none);
        // The reward path does everything a plain selection does and more, so both share these
        // checks.
        const bool selects = c.outcome == Outcome::Selected || c.outcome == Outcome::RewardedComplete;
        if (selects) {
            // The default of -1 keeps a missing key from passing as a saved design 0.
            EXPECT_EQ(save().GetInt(selectedKey, -1), c.designNo);
            EXPECT_TRUE(hover(items[c.designNo]));
            EXPECT_EQ(hover(items[0]), c.designNo == 0) << "the highlight leaves the saved design";
            for (int i = 0; i < std::ssize(items); ++i)
                EXPECT_EQ(mark(items[i]), i == c.designNo) << "item " << i;
        } else {
            // Locked: nothing is selected until it is bought or its video is watched.
            EXPECT_EQ(save().HasKey(selectedKey), hadSelection);
            EXPECT_FALSE(mark(items[c.designNo]));
            EXPECT_TRUE(hover(items[0]));
        }
        if (c.outcome == Outcome::RewardedComplete) {
            // Designs from 2 up go through the reward handler: unlocked for good, the lock gone.
            EXPECT_EQ(save().GetInt(unlockKey), 1);
            EXPECT_FALSE(lock(items[c.designNo]));
            // The two lists differ here. A chair reward also swaps the chair shown in the clinic
            // and leaves the UNLOCK overlay on, while a teeth reward takes its overlay off.
            if (c.chairs) {
                for (int i = 0; i < std::ssize(ui->chairopen); ++i)
                    EXPECT_EQ(ui->chairopen[i]->activeSelf(), i == c.designNo) << "chair " << i;
                EXPECT_TRUE(ui->ChairUnlockDisabledBtn->activeSelf()) << "the chair UNLOCK overlay stays";
            } else {
                EXPECT_FALSE(ui->TeethUnlockDisabledBtn->activeSelf());
            }
        } else if (c.designNo > 0) {
            // This also covers design 1 with its flag set: a plain selection moves the highlight
            // and the mark but does not touch the lock that freshShop switched on.
            EXPECT_TRUE(lock(items[c.designNo]));
        }
        // Design 0 never gets a key of its own.
        EXPECT_FALSE(save().HasKey(c.chairs ? "ChairUnlock0" : "TeethUnlock0"));
    }
}

TEST_F(ClinicSelection, SelectingMovesTheHighlightFromTheSavedDesign) {
    // Without this flag the first call would open the buy popup and there would be no highlight to
    // move.
    save().SetInt("TeethUnlock1", 1);
    gm->TeethDesignSelect(1);
    ASSERT_TRUE(hover(ui->teethDesignsShop[1]));
    gm->TeethDesignSelect(0);
    EXPECT_FALSE(hover(ui->teethDesignsShop[1]));
    EXPECT_FALSE(mark(ui->teethDesignsShop[1]));
    EXPECT_TRUE(hover(ui->teethDesignsShop[0]));
    EXPECT_TRUE(mark(ui->teethDesignsShop[0]));
    EXPECT_EQ(save().GetInt(SaveKeys::TeethDesign, -1), 0);
}

// An unlock by video selects the design and unlocks it: both keys in one commit, so a refused (or killed)
// write never leaves a selected design that the next run finds locked.
TEST_F(ClinicSelection, AnUnlockAndItsSelectionReachTheFileTogetherOrNotAtAll) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("smile-unlock-" + std::to_string(::getpid()) + ".db"))
            .string();
    // SQLite keeps the side files -wal and -shm next to a database in WAL mode; leftovers from an
    // earlier run must not be picked up with the new file.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    store = engine::SaveStore::open(path);
    SavedProgress::use(store.get());
    sqlite3* db = nullptr;
    // A second connection to the same file plants the failure and later reads what was really
    // committed, independently of the store's own view.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Only the insert of the unlock key is refused. If the selection were committed separately it
    // would get through, and the row count below would be 1 instead of 0.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'TeethUnlock3' "
                           "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::LogCapture log;
    ui->TeethRewardedComplete(3);
    EXPECT_TRUE(log.contains("rolled back")) << log.text();
    // The store still answers with the new value although the file refused it, so the player sees
    // no jump back during this run.
    EXPECT_EQ(save().GetInt(SaveKeys::TeethDesign), 3) << "the running game shows what it did";
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 0) << "neither the selection nor the unlock is in the file";
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one open.
    sqlite3_finalize(count);
    sqlite3_close(db);
    // Replacing the store closes the one on the file before the files are removed, and leaves a
    // live save for the rest of the test's life.
    store = engine::SaveStore::openInMemory();
    SavedProgress::use(store.get());
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

TEST_F(ClinicSelection, ASavedDesignOutsideTheListDoesNotStopASelection) {
    // No item has this index, so there is no old highlight to clear; the call must skip that step
    // and still select design 0.
    save().SetInt(SaveKeys::ChairDesign, 40);
    gm->ChairDesignSelect(0);
    EXPECT_EQ(save().GetInt(SaveKeys::ChairDesign, -1), 0);
    EXPECT_TRUE(mark(ui->ChairDesignsShop[0]));
}

// ---- Patient arrows ----

engine::TweenPosition& holderTween(GameManager& gm) {
    // The tween sits on the parent of the character manager's object, so one movement carries
    // whichever patient is active.
    return *gm.characterManager->gameObject().parent()->getComponent<engine::TweenPosition>();
}

TEST_F(ClinicSelection, NextPatientWalksTheHolderOutAndTheNextOneIn) {
    CharacterManager& patients = *gm->characterManager;
    // The arrow tests go up to index 17, which takes eighteen patients.
    ASSERT_GE(patients.characters.size(), 18u);
    ASSERT_EQ(gm->CurrentCharacter(), 0);
    auto& walk = holderTween(*gm);

    gm->NextCharacter();
    EXPECT_TRUE(
        patients.characters[0]->getComponent<engine::AnimatorStateMachine>()->isTriggerSet("Entered"));
    // First leg: x runs from 3.910829 to 0 while the index still names patient 0. The second leg,
    // checked below, runs from 7 to 3.910829 and so ends where this one began.
    EXPECT_FLOAT_EQ(walk.from.x, 3.910829f);
    EXPECT_FLOAT_EQ(walk.to.x, 0.0f);
    EXPECT_FLOAT_EQ(walk.to.y, 2.313681f);
    EXPECT_FLOAT_EQ(walk.to.z, -6.436581f);
    EXPECT_TRUE(walk.enabled());
    EXPECT_EQ(gm->CurrentCharacter(), 0);

    // Long enough for the first leg to end and the patients to be swapped, but still inside the
    // 1.5 s during which the arrows are locked.
    advance(0.6);
    EXPECT_EQ(gm->CurrentCharacter(), 1);
    EXPECT_FLOAT_EQ(walk.from.x, 7.0f);
    EXPECT_FLOAT_EQ(walk.to.x, 3.910829f);
    for (int i = 0; i < static_cast<int>(patients.characters.size()); ++i)
        EXPECT_EQ(patients.characters[i]->activeSelf(), i == 1) << "patient " << i;
    // The new patient was sent walking in.
    EXPECT_EQ(patients.characters[1]->getComponent<engine::AnimatorStateMachine>()->currentStateName(),
              "Walk");
    // The switch changes only the clinic's patient.
    EXPECT_FALSE(save().HasKey(SaveKeys::SelectedPlayer));
    EXPECT_EQ(save().GetInt(SaveKeys::character), 0);
    EXPECT_EQ(GameManager::CurrentSelectedplayer, 0);
}

TEST_F(ClinicSelection, ArrowsAreLockedOutForTheWholeSwitch) {
    gm->NextCharacter();
    // Dropped, because the first press already holds the lock; otherwise two presses would lead to
    // patient 2.
    gm->NextCharacter();
    advance(0.6);
    EXPECT_EQ(gm->CurrentCharacter(), 1);
    gm->NextCharacter(); // 0.6 s in
    gm->PreviousCharacter();
    advance(0.6);
    // About 1.2 s after the first press. Had the presses at 0.6 s started a switch, the index
    // would have changed by now.
    EXPECT_EQ(gm->CurrentCharacter(), 1);
    advance(0.5); // past 1.5 s: the lock is gone
    gm->PreviousCharacter();
    advance(0.6);
    EXPECT_EQ(gm->CurrentCharacter(), 0);
    EXPECT_TRUE(gm->characterManager->characters[0]->activeSelf());
    EXPECT_FALSE(gm->characterManager->characters[1]->activeSelf());
}

TEST_F(ClinicSelection, ArrowsStopAtTheEndsOfThePatientList) {
    struct Case {
        int start;
        bool next;
        int expected;
    };
    // Both ends are tried from the last step that still moves (16 to 17, 1 to 0) and from the stop
    // itself, which must hold.
    const Case cases[] = {{16, true, 17}, {17, true, 17}, {0, false, 0}, {1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.next ? "next from " : "previous from ") << c.start);
        gm->SetCurrentCharacter(c.start);
        if (c.next)
            gm->NextCharacter();
        else
            gm->PreviousCharacter();
        // Outlasts the 1.5 s lock, so the next case's press is not swallowed by this one.
        advance(1.6);
        EXPECT_EQ(gm->CurrentCharacter(), c.expected);
    }
}

TEST_F(ClinicSelection, APatientListShorterThanTheArrowsStopIsNotOverrun) {
    // With three patients, index 2 is the last. The arrow's own stop at 17 would still let it move
    // on to index 3, so the list's size has to stop it too.
    gm->characterManager->characters.resize(3);
    gm->SetCurrentCharacter(2);
    gm->NextCharacter();
    advance(1.6);
    EXPECT_EQ(gm->CurrentCharacter(), 2);
}

TEST_F(ClinicSelection, TappingTheArrowButtonsSwitchesThePatient) {
    engine::GameObject& canvas = ui->mycanvas->gameObject();
    advance(1.0); // the clinic view has slid into place
    // Goes through the scripted input and the button itself, so unlike the direct calls above it
    // also proves that the buttons are wired to the right handlers.
    ui_test::tapOn(input, *canvas.findChild(clinic_authoring::kNextCharacterPath));
    advance(1.6);
    EXPECT_EQ(gm->CurrentCharacter(), 1);
    ui_test::tapOn(input, *canvas.findChild(clinic_authoring::kPreviousCharacterPath));
    advance(1.6);
    EXPECT_EQ(gm->CurrentCharacter(), 0);
}

// ---- Test controls ----

TEST_F(ClinicSelection, StepBackALevelWrapsFromTheFirstToTheLast) {
    const int levelCount = static_cast<int>(catalogue._LevelsData._Levels.size());
    struct Case {
        int level;
        int expected;
    };
    const Case cases[] = {{0, levelCount - 1}, {5, 4}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        save().SetInt(SaveKeys::level, c.level);
        // A Ref turns empty once its object is destroyed, which is how the test sees that the
        // reload replaced the old manager.
        const engine::Ref<GameManager> before(gm);
        pressDuringFrame([this] { gm->PreviousLevelOnKey(); });
        EXPECT_EQ(save().GetInt(SaveKeys::level), c.expected);
        EXPECT_FALSE(before) << "the scene was not reloaded";
        // The reload destroyed the object gm pointed at, and the next case presses through gm
        // again.
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->currentLevel, c.expected);
    }
}

TEST_F(ClinicSelection, SkipALevelCompletesItAndReloads) {
    const engine::Ref<GameManager> before(gm);
    // Read now, because the manager that holds it is gone after the reload. The wallet starts
    // empty, so afterwards it must equal exactly this reward.
    const int reward = gm->levelReward;
    pressDuringFrame([this] { gm->NextLevelOnKey(); });
    EXPECT_EQ(save().GetInt(SaveKeys::level), 1);
    EXPECT_EQ(save().GetInt(SaveKeys::coins), reward);
    EXPECT_FALSE(before);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->currentLevel, 1);
}

TEST_F(ClinicSelection, ResetSceneKeepsTheSave) {
    save().SetInt(SaveKeys::coins, 42);
    const engine::Ref<GameManager> before(gm);
    pressDuringFrame([this] { gm->ResetScene(); });
    EXPECT_FALSE(before);
    EXPECT_TRUE(GameManager::instance);
    EXPECT_EQ(save().GetInt(SaveKeys::coins), 42);
}

TEST_F(ClinicSelection, CoinControlsWriteTheWalletAndItsLabel) {
    gm->SetCoinDebug();
    EXPECT_EQ(save().GetInt(SaveKeys::coins), 99999999);
    EXPECT_EQ(ui->coinText->text(), "99999999");
    gm->ResetCoins();
    EXPECT_EQ(save().GetInt(SaveKeys::coins), 0);
    // A reset writes a zero and does not delete the key; the value alone could not tell the two
    // apart.
    EXPECT_TRUE(save().HasKey(SaveKeys::coins));
    EXPECT_EQ(ui->coinText->text(), "0");
}

TEST_F(ClinicSelection, ChairUnlockDumpOnlyLogs) {
    save().SetInt("ChairUnlock3", 1);
    engine::LogCapture log;
    gm->asfddskr();
    EXPECT_TRUE(log.contains("ChairUnlock0: 0"));
    EXPECT_TRUE(log.contains("ChairUnlock3: 1"));
    EXPECT_TRUE(log.contains("ChairUnlock8: 0"));
    EXPECT_FALSE(log.contains("ChairUnlock9"));
    // Flags that were never saved are logged as 0, and reading them must not create their keys.
    EXPECT_FALSE(save().HasKey("ChairUnlock0"));
    EXPECT_FALSE(save().HasKey("ChairUnlock8"));
}

} // namespace
