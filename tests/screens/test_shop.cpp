// The design shop on the real game scene, pressed at its buttons' rectangles: the coin purchases and their
// random unlock, the UNLOCK captions, the tabs, the chairs in the clinic, the wallet label, the video
// unlocks and the guards against paying for nothing or unlocking twice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>

#include "content/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/PanelAnimation.h"
#include "screens/BackButton.h"
#include "shop/BlingPreview.h"
#include "shop/CharacterSelection.h"
#include "shop/TeethDesignSprites.h"
#include "support/ShopTestSupport.h"

using shop_test::List;
using shop_test::LockWatch;

namespace {

// Lets most purchase rules be checked by one test body run over both the tooth designs and the
// chairs; a List carries the names, prices and save keys in which the two differ.
class Shop : public shop_test::ShopFixture {
  protected:
    std::vector<List> lists() const {
        return {shop_test::teethList(catalogue), shop_test::chairList(catalogue)};
    }
    // Outlives the scenes whose locks report to it.
    std::vector<LockWatch::Change> changes;
};

} // namespace

// ---- Coin purchases ----

TEST_F(Shop, ExactPriceBuysADesignAndOneCoinLessChargesNothing) {
    for (const List& list : lists()) {
        // The difference between wallet and price: 0 leaves exactly enough, -1 leaves one coin too
        // few.
        for (const int spare : {0, -1}) {
            SCOPED_TRACE(std::string(list.name) + (spare == 0 ? " exact price" : " one coin less"));
            store = engine::SaveStore::openInMemory();
            SavedProgress::use(store.get());
            const int price = list.prices[0];
            store->SetInt(SaveKeys::coins, price + spare);
            openShop();
            showPage(list);
            EXPECT_EQ(caption(list), "UNLOCK $" + std::to_string(price));
            EXPECT_EQ(overlay(list).activeSelf(), spare < 0) << "the button shows whether it can be paid";

            // Pressed in both passes. With a coin missing the overlay lies over the button, and
            // the press must still change nothing.
            tap(list.unlockButton());
            untilUnlocked();
            // The counter goes from absent to 1 and is the index of the next price, which is why
            // the caption moves on to prices[1].
            if (spare == 0) {
                EXPECT_EQ(coins(), 0);
                EXPECT_EQ(store->GetInt(list.priceKey), 1);
                // Has to stop the test on failure, since the next line reads element 0. The free
                // design 0 is not counted here, so one purchase gives a size of one.
                ASSERT_EQ(unlocked(list).size(), 1u);
                EXPECT_EQ(store->GetInt(list.selectedKey), unlocked(list)[0]);
                EXPECT_EQ(caption(list), "UNLOCK $" + std::to_string(list.prices[1]));
            } else {
                EXPECT_EQ(coins(), price - 1);
                // HasKey is stricter than reading the value: a refused purchase must not even
                // write a zero.
                EXPECT_FALSE(store->HasKey(list.priceKey));
                EXPECT_TRUE(unlocked(list).empty());
                EXPECT_FALSE(store->HasKey(list.selectedKey));
                EXPECT_TRUE(overlay(list).activeSelf());
            }
        }
    }
}

TEST_F(Shop, AfterEightCoinPurchasesMoreComingSoonAndNothingChanges) {
    for (const List& list : lists()) {
        SCOPED_TRACE(list.name);
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        const int spare = 5000;
        // The sum starts from spare, so the wallet holds the first eight prices plus 5000, and
        // exactly 5000 must be left after eight purchases. Those leftover coins also matter for
        // the ninth press: an empty wallet would be refused anyway and prove nothing.
        store->SetInt(SaveKeys::coins, std::accumulate(list.prices.begin(), list.prices.begin() + 8, spare));
        openShop();
        showPage(list);
        // The purchases made so far select the price: the first press pays prices[0], the eighth
        // prices[7].
        for (int purchase = 0; purchase < 8; ++purchase) {
            EXPECT_EQ(caption(list),
                      "UNLOCK $" + std::to_string(list.prices[static_cast<std::size_t>(purchase)]));
            tap(list.unlockButton());
            untilUnlocked();
        }
        EXPECT_EQ(coins(), spare);
        EXPECT_EQ(store->GetInt(list.priceKey), 8);
        EXPECT_EQ(unlocked(list).size(), 8u) << "eight different designs";
        EXPECT_EQ(caption(list), "More Coming Soon");
        EXPECT_TRUE(overlay(list).activeSelf());

        // The ninth press, with money in the wallet but no design left to sell.
        tap(list.unlockButton());
        untilUnlocked();
        EXPECT_EQ(coins(), spare);
        EXPECT_EQ(store->GetInt(list.priceKey), 8);
        // Reopened, it still says so.
        tap(std::string(shop_test::kPopup) + "CloseButton");
        tap(clinic_authoring::kStoreButtonPath);
        EXPECT_EQ(caption(list), "More Coming Soon");
        EXPECT_TRUE(overlay(list).activeSelf());
    }
}

TEST_F(Shop, ThreeLockedDesignsFlashThreeTimesATenthApartAndUnlockOneOfThem) {
    // Saved as the locked designs before the shop opens. Three locked designs mean three flashes,
    // and the pick has to be one of them.
    const std::vector<int> locked = {2, 5, 7};
    std::set<int> picks;
    for (const List& list : lists())
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(list.name) + " seed " + std::to_string(seed));
            store = engine::SaveStore::openInMemory();
            SavedProgress::use(store.get());
            store->SetInt(SaveKeys::coins, 10000);
            lockOnly(list, locked);
            openShop();
            showPage(list);
            // Each design's lock gets a watch, also those already unlocked, so a flash on the
            // wrong design would be recorded and fail the checks below.
            for (int n = 0; n < list.designs; ++n)
                items(list)[static_cast<std::size_t>(n)]->findChild("lock")->addComponent<LockWatch>(changes,
                                                                                                     n);
            // Drops whatever was recorded before the purchase, because the checks below count
            // entries from index 0.
            changes.clear();

            // Reseeded directly before the press, so each pass draws from a known start and the
            // six seeds can lead to different picks.
            engine::Random::global().reseed(seed);
            tapNow(object(list.unlockButton()));
            untilUnlocked();

            // Hidden, shown, hidden, shown, hidden, shown: three flashes of 0.1 s back to back, then the
            // pick's lock hidden for good.
            ASSERT_EQ(changes.size(), 7u);
            // Flash 0 uses entries 0 and 1, flash 1 uses 2 and 3, flash 2 uses 4 and 5. Entry 6 is
            // the final hiding of the pick's lock.
            for (int flash = 0; flash < 3; ++flash) {
                const LockWatch::Change& off = changes[static_cast<std::size_t>(2 * flash)];
                const LockWatch::Change& on = changes[static_cast<std::size_t>(2 * flash + 1)];
                EXPECT_FALSE(off.shown);
                EXPECT_TRUE(on.shown);
                EXPECT_EQ(off.design, on.design);
                EXPECT_NE(std::find(locked.begin(), locked.end(), off.design), locked.end()) << off.design;
                // Time moves in frames, so a flash may be off by up to one and a half frames at 60
                // a second, that is 0.025 s: anything from 0.075 to 0.125 s passes.
                EXPECT_NEAR(on.at - off.at, 0.1, 1.5 / 60.0);
                if (flash > 0) {
                    // No gap between flashes: the hiding in entry 2 has to carry the same time as
                    // the showing in entry 1, and entry 4 the same as entry 3.
                    EXPECT_NEAR(off.at, changes[static_cast<std::size_t>(2 * flash - 1)].at, 1e-9);
                }
            }
            const int pick = changes.back().design;
            EXPECT_FALSE(changes.back().shown);
            EXPECT_NE(std::find(locked.begin(), locked.end(), pick), locked.end()) << "never design 0";
            EXPECT_EQ(store->GetInt(list.unlockKey(pick)), 1);
            EXPECT_EQ(store->GetInt(list.selectedKey), pick);
            EXPECT_TRUE(hoverShown(list, pick));
            EXPECT_FALSE(hoverShown(list, 0)) << "the highlight moved from the free design";
            // The flashing may hide any of these locks for a moment, so the two designs that were
            // not picked must have theirs back at the end.
            for (int other : locked)
                if (other != pick) {
                    EXPECT_TRUE(lockShown(list, other));
                }
            picks.insert(pick);
        }
    // Collected over both lists and all six seeds; a pick that ignored the random numbers would
    // leave a single entry.
    EXPECT_GT(picks.size(), 1u) << "the pick is drawn, not fixed";
}

// Follows a chair purchase frame by frame. The store is charged at the press, while the chairs and
// the coin label catch up when the unlock ends.
TEST_F(Shop, BuyingAChairHidesEveryChairAndTheWalletLabelUntilTheUnlockEnds) {
    const List list = shop_test::chairList(catalogue);
    store->SetInt(SaveKeys::coins, 1000);
    UIHandler& ui = openShop();
    showPage(list);
    ASSERT_EQ(ui.chairopen.size(), 9u);
    EXPECT_TRUE(ui.chairopen[0]->activeSelf()) << "the free chair stands in the clinic";
    EXPECT_EQ(coinLabel(), "1000");

    tapNow(object(list.unlockButton()));
    ASSERT_TRUE(ui.isUnlockRunning());
    EXPECT_EQ(coins(), 1000 - list.prices[0]) << "paid at once";
    // Stepped one frame at a time, so a chair or a new label that appeared early for a single
    // frame would be caught.
    while (ui.isUnlockRunning()) {
        for (const auto& chair : ui.chairopen) EXPECT_FALSE(chair->activeSelf());
        EXPECT_EQ(coinLabel(), "1000") << "the label waits for the unlock to end";
        frame();
    }
    const int pick = store->GetInt(SaveKeys::ChairDesign);
    // Chair 0 is the free one, so a bought chair has to be numbered 1 or higher.
    ASSERT_GE(pick, 1);
    // Exactly one of the nine chairs may stand in the clinic, and it must be the one saved as
    // selected.
    for (int n = 0; n < 9; ++n) EXPECT_EQ(ui.chairopen[static_cast<std::size_t>(n)]->activeSelf(), n == pick);
    EXPECT_EQ(coinLabel(), std::to_string(1000 - list.prices[0]));
}

// ---- Tabs and pages ----

TEST_F(Shop, EachTabShowsItsPageOnTop) {
    UIHandler& ui = openShop();
    struct TabCase {
        const char* tab;
        engine::GameObject* shown;
    };
    // ChairTab comes up twice, after the bling page and after the avatar page. The chair page lies
    // lowest, so its tab works by hiding whatever covers it, and that has to hold from more than
    // one starting page.
    const TabCase cases[] = {{"BlingTab", ui.BlingPanel.get()},   {"ChairTab", ui.ChairPanel.get()},
                             {"AvatarTab", ui.AvatarPanel.get()}, {"ChairTab", ui.ChairPanel.get()},
                             {"TeethTab", ui.TeethPanel.get()},   {"BlingTab", ui.BlingPanel.get()}};
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.tab);
        tapPage(c.tab);
        // The chair page lies under the others and is never hidden: the page on top is the last active one.
        engine::GameObject* top = nullptr;
        // Listed from the bottom page to the top one. With the chair and bling pages both active,
        // the loop ends on the bling page.
        for (engine::GameObject* page :
             {ui.ChairPanel.get(), ui.TeethPanel.get(), ui.BlingPanel.get(), ui.AvatarPanel.get()})
            if (page->activeSelf()) top = page;
        EXPECT_EQ(top, c.shown);
        EXPECT_TRUE(ui.ChairPanel->activeSelf());
    }
}

TEST_F(Shop, TheBlingPageBrowsesTheGemPreviewAndDrawsOnlyWhileSeen) {
    UIHandler& ui = openShop();
    tapPage("BlingTab");
    auto* preview = ui.BlingPanel->getComponent<BlingPreview>();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->views.size(), 4u);
    EXPECT_TRUE(preview->stage->activeSelf());
    // Five captions for four views: the fifth checks that browsing past the last view wraps round
    // to the first.
    const std::vector<std::string> expected = {"The gem", "On a front tooth", "On a canine", "On a molar",
                                               "The gem"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(preview->caption->text(), expected[i]);
        // Exactly one view shows at a time; at i = 4 the remainder is 0, so the first view is
        // back.
        for (std::size_t v = 0; v < preview->views.size(); ++v)
            EXPECT_EQ(preview->views[v]->activeSelf(), v == i % 4);
        tapPage("BlingPanel/NextLook");
    }
    // The loop pressed NextLook five times, which leaves view 5 % 4 = 1 showing, so one step back
    // must land on view 0.
    tapPage("BlingPanel/PreviousLook");
    EXPECT_EQ(preview->caption->text(), "The gem");

    // Closing the shop (its popup at scale 0) or leaving the page stops the stage.
    tapPage("CloseButton");
    EXPECT_FALSE(preview->stage->activeSelf());
    // Reopening has to come back to the bling page, since the stage runs again without a press on
    // the tab.
    tap(clinic_authoring::kStoreButtonPath);
    EXPECT_TRUE(preview->stage->activeSelf());
    tapPage("TeethTab");
    EXPECT_FALSE(preview->stage->activeSelf());
}

TEST_F(Shop, TheDesignBadgeShowsTheSavedDesignOnly) {
    // Saved before the level is loaded and started, because the badge takes its design from the
    // store at that point.
    store->SetInt(SaveKeys::TeethDesign, 3);
    // It shows on the in-level bar, so it reads the design when the level starts.
    loadAndStart();
    ASSERT_TRUE(UIHandler::instance->gamePlayPanel->activeInHierarchy());
    engine::GameObject& badge = object(std::string(clinic_authoring::kGamePlayStripPath) + "/DesignBadge");
    auto* sprites = badge.getComponent<TeethDesignSprites>();
    ASSERT_NE(sprites, nullptr);
    // One sprite for each design makes the index in the loop below the design number, so with 3
    // saved just sprite 3 may be active.
    ASSERT_EQ(static_cast<int>(sprites->designSprites.size()), shop_test::teethList(catalogue).designs);
    for (std::size_t n = 0; n < sprites->designSprites.size(); ++n)
        EXPECT_EQ(sprites->designSprites[n]->activeSelf(), n == 3);
}

#ifndef NDEBUG
TEST_F(Shop, TheTestButtonAddsTenThousandCoins) {
    store->SetInt(SaveKeys::coins, 25);
    openShop();
    tapPage("Add10000CoinsButton");
    EXPECT_EQ(coins(), 10025);
    EXPECT_EQ(coinLabel(), "10025");
    // Adding 10000 to 2147480000 would give 2147490000, which is 6353 more than a 32-bit int can
    // hold, so the wallet must stop at the largest value.
    store->SetInt(SaveKeys::coins, 2147480000);
    tapPage("Add10000CoinsButton");
    EXPECT_EQ(coins(), 2147483647) << "the wallet saturates";
}
#else
// The counterpart for builds with NDEBUG defined: the button must be absent from the scene, not
// merely hidden, so the lookup has to return null.
TEST_F(Shop, AReleaseBuildHasNoTestCoinsButton) {
    openShop();
    EXPECT_EQ(UIHandler::instance->ShopPanel->findChild("popUp/Add10000CoinsButton"), nullptr);
}
#endif

// ---- Mended faults ----

TEST_F(Shop, ACoinPurchaseWithNoLockedDesignLeftIsRefusedAndChargesNothing) {
    for (const List& list : lists()) {
        SCOPED_TRACE(list.name);
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        store->SetInt(SaveKeys::coins, 10000);
        // Two purchases made leaves prices[2] still to be offered, so the refusal has to come from
        // the lack of locked designs and not from running out of prices.
        store->SetInt(list.priceKey, 2);
        // An empty list locks nothing, which leaves the random unlock without a candidate.
        lockOnly(list, {});
        openShop();
        showPage(list);
        EXPECT_EQ(caption(list), "More Coming Soon") << "nothing left to unlock";
        EXPECT_TRUE(overlay(list).activeSelf());
        tap(list.unlockButton());
        untilUnlocked();
        EXPECT_EQ(coins(), 10000);
        EXPECT_EQ(store->GetInt(list.priceKey), 2);
    }
}

TEST_F(Shop, ThePaymentAndTheUnlockAreStoredBeforeTheFlashAndSurviveAReload) {
    // The process id in the name keeps test runs that go on at the same time from sharing one
    // database file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("shop_purchase_" + std::to_string(::getpid()) + ".db");
    for (const List& list : lists()) {
        SCOPED_TRACE(list.name);
        // SQLite can keep -wal and -shm files beside its database. They go together with it, so
        // that no state from an earlier pass or run is picked up.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        store = engine::SaveStore::open(file.string());
        // Without a real file behind the store, the checks that read it back from disk would mean
        // nothing, so the test stops here.
        ASSERT_TRUE(store->persistent());
        SavedProgress::use(store.get());
        store->SetInt(SaveKeys::coins, 500);
        openShop();
        showPage(list);
        tapNow(object(list.unlockButton()));
        ASSERT_TRUE(UIHandler::instance->isUnlockRunning());
        // Everything is in the file while the first flash still shows: a program killed now keeps it.
        {
            // A second store on the same file sees what has really been written, not what the
            // first one may still hold in memory. The block closes it again before the test goes
            // on.
            const auto onDisk = engine::SaveStore::open(file.string());
            EXPECT_EQ(onDisk->GetInt(SaveKeys::coins), 500 - list.prices[0]);
            EXPECT_EQ(onDisk->GetInt(list.priceKey), 1);
        }
        EXPECT_EQ(coins(), 500 - list.prices[0]);
        // The design is already drawn and recorded while the locks still flash, so the animation
        // only shows a result that is settled.
        ASSERT_EQ(unlocked(list).size(), 1u);
        const int pick = unlocked(list)[0];
        EXPECT_EQ(store->GetInt(list.selectedKey), pick);
        EXPECT_EQ(engine::SaveStore::open(file.string())->GetInt(list.unlockKey(pick)), 1);

        // The scene reloads mid-animation: the next one shows the design bought and the wallet paid.
        load();
        // The shop is not opened this time: locks, highlight and label have to be right from the
        // start-up of the scene alone.
        run(kStartUpSeconds);
        EXPECT_FALSE(lockShown(list, pick));
        EXPECT_TRUE(hoverShown(list, pick));
        EXPECT_EQ(coinLabel(), std::to_string(500 - list.prices[0]));
        // Only a chair has an object standing in the clinic; for teeth the lock and the highlight
        // are all there is to check here.
        if (list.chairs) {
            EXPECT_TRUE(UIHandler::instance->chairopen[static_cast<std::size_t>(pick)]->activeSelf());
        }
    }
    // The order matters: first the runtime goes, with the scene that uses the store, then the
    // file-backed store is replaced by one in memory, and only then are the files deleted.
    runtime.reset();
    store = engine::SaveStore::openInMemory();
    SavedProgress::use(store.get());
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST_F(Shop, ReopeningTheShopDuringAnUnlockDoesNotLetASecondOneStart) {
    const List list = shop_test::teethList(catalogue);
    store->SetInt(SaveKeys::coins, 10000);
    // Eight locked designs give the longest animation, eight flashes of 0.1 s or about 0.8 s. The
    // two waits of 0.3 s below fit inside it.
    lockOnly(list, {1, 2, 3, 4, 5, 6, 7, 8});
    UIHandler& ui = openShop();
    tapNow(object(list.unlockButton()));
    ASSERT_TRUE(ui.isUnlockRunning());
    // Closed and opened again while the eight flashes run, then UNLOCK again.
    tapNow(object(std::string(shop_test::kPopup) + "CloseButton"));
    run(0.3);
    tapNow(object(clinic_authoring::kStoreButtonPath));
    run(0.3);
    // Confirms that the waits did not outlast the animation. Otherwise the press below would be an
    // ordinary second purchase and the test would prove nothing.
    ASSERT_TRUE(ui.isUnlockRunning());
    EXPECT_TRUE(overlay(list).activeSelf()) << "the button stays covered while its unlock runs";
    tapNow(object(list.unlockButton()));
    untilUnlocked();
    EXPECT_EQ(store->GetInt(list.priceKey), 1) << "one purchase";
    EXPECT_EQ(coins(), 10000 - list.prices[0]);
    // Once it ended, the next one goes through.
    tap(list.unlockButton());
    untilUnlocked();
    EXPECT_EQ(store->GetInt(list.priceKey), 2);
}

TEST_F(Shop, NumbersBeyondTheAuthoredListsAreRefusedWithALineAndStoreNothing) {
    struct Case {
        const char* what;
        const char* key;
        int stored;
    };
    // Saved selections and counters no list holds: the shop still opens, shows a chair and sells nothing
    // it has no price for.
    const Case saved[] = {{"tooth design", "TeethDesign", 42},
                          {"chair", "ChairDesign", -3},
                          {"price counter", "TeethPrice", -1},
                          {"price counter", "ChairPrice", 12}};
    for (const Case& c : saved) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        store->SetInt(SaveKeys::coins, 5000);
        store->SetInt(c.key, c.stored);
        // Started before the shop opens, so that lines written while the scene loads and reads the
        // bad value are caught as well.
        engine::LogCapture log;
        UIHandler& ui = openShop();
        // Chair -3 does not exist, so the free chair 0 has to stand in rather than leave the
        // clinic empty.
        if (std::string(c.key) == "ChairDesign") {
            EXPECT_TRUE(ui.chairopen[0]->activeSelf());
        }
        // A counter of -1 must not be used as an index into the prices. The button reads as sold
        // out and a press leaves all 5000 coins.
        if (std::string(c.key) == "TeethPrice") {
            EXPECT_EQ(ui.TeethUnlockText->text(), "More Coming Soon");
            tapPage("TeethPanel/UnlockButton");
            EXPECT_EQ(coins(), 5000);
        }
        // A counter of 12 lies past the last price and reads as sold out too.
        if (std::string(c.key) == "ChairPrice") {
            EXPECT_EQ(ui.ChairUnlockText->text(), "More Coming Soon");
        }
        // True for the tooth design 42 and for both negative values, which must each leave a log
        // line naming their key. The chair counter of 12 is the one row for which no line is
        // demanded.
        if (c.stored < 0 || std::string(c.key) == "TeethDesign") {
            EXPECT_TRUE(log.contains(c.key)) << log.text();
        }
        // The value is worked around, not repaired: the store must still hold the odd number
        // afterwards.
        EXPECT_EQ(store->GetInt(c.key), c.stored) << "left as it is";
    }

    // A video reward for a design the lists lack.
    store = engine::SaveStore::openInMemory();
    SavedProgress::use(store.get());
    UIHandler& ui = openShop();
    // Designs run from 0 to 8, so 9 is the first number too high, -1 the first too low, and 1000
    // is far outside.
    for (const int n : {9, -1, 1000}) {
        SCOPED_TRACE(n);
        engine::LogCapture log;
        // The static kind tells which sort of offer is being paid. It is set again before the
        // chair call, so that each handler starts with its own kind, and it must read none once
        // both are done.
        UIHandler::enumType = myEnumtype::teeth;
        ui.TeethRewardedComplete(n);
        UIHandler::enumType = myEnumtype::Chair;
        ui.ChairRewardedComplete(n);
        EXPECT_TRUE(log.contains("TeethRewardedComplete: tooth design " + std::to_string(n))) << log.text();
        EXPECT_TRUE(log.contains("ChairRewardedComplete: chair " + std::to_string(n))) << log.text();
        EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
        EXPECT_FALSE(store->HasKey("TeethUnlock" + std::to_string(n)));
        EXPECT_FALSE(store->HasKey("ChairUnlock" + std::to_string(n)));
        EXPECT_FALSE(store->HasKey(SaveKeys::TeethDesign));
        EXPECT_FALSE(store->HasKey(SaveKeys::ChairDesign));
    }
}

// ---- Rewarded-video unlocks ----

TEST_F(Shop, TheVideoOfferSaysWhatItUnlocks) {
    struct Case {
        const char* press; // an item to press, or none: the offer is asked for by code
        myEnumtype kind;
        const char* caption;
    };
    const Case cases[] = {
        {"TeethPanel/TeethItem_3", myEnumtype::teeth, "Watch Rewarded Video To Unlock Teeth"},
        {"ChairPanel/ChairItem_4", myEnumtype::Chair, "Watch Rewarded Video To Unlock Chair"},
        {nullptr, myEnumtype::Avatar, "Watch Rewarded Video To Unlock Character"},
        {nullptr, myEnumtype::Coins, "Watch Rewarded Video To Unlock Character"}, // left as it was
        {nullptr, myEnumtype::none, "Watch Rewarded Video To Unlock Character"},
    };
    // Opened once for all rows, so their order matters: the Coins and none rows expect the
    // character caption that the Avatar row left behind.
    UIHandler& ui = openShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        if (c.press) {
            tapPage(c.kind == myEnumtype::Chair ? "ChairTab" : "TeethTab");
            tapPage(c.press);
        } else {
            // These kinds have no item pressed here, so the kind is set by hand before the offer
            // is asked for.
            UIHandler::enumType = c.kind;
            ui.OpenCharacterByRewardedVideo(7);
        }
        EXPECT_TRUE(ui.RewardedVideoPopup->activeSelf());
        EXPECT_EQ(ui.rewardedText->text(), c.caption);
        EXPECT_EQ(UIHandler::enumType, c.kind);
        // The press has to remember the item's number as well, because the reward arrives later
        // and needs to know which design to unlock.
        if (c.kind == myEnumtype::teeth) {
            EXPECT_EQ(ui.Currnet_Teeth_id, 3);
        }
        if (c.kind == myEnumtype::Chair) {
            EXPECT_EQ(ui.Currnet_chair_id, 4);
        }
        // Cancelling returns the kind to none, so each row begins without a pending offer.
        tap("RewardedVideoPopup/Card/CancelButton");
        EXPECT_FALSE(ui.RewardedVideoPopup->activeSelf());
        EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
    }
}

TEST_F(Shop, AWatchedVideoUnlocksAndSelectsTheDesignAndLeavesThePrices) {
    for (const List& list : lists()) {
        SCOPED_TRACE(list.name);
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        store->SetInt(SaveKeys::coins, 700);
        // Three coin purchases on record make prices[3] the next price. The video must leave both
        // the counter and that caption alone.
        store->SetInt(list.priceKey, 3);
        UIHandler& ui = openShop();
        installAds(0.5);
        showPage(list);
        tap(list.item(3));
        ASSERT_TRUE(ui.RewardedVideoPopup->activeSelf());
        tap("RewardedVideoPopup/Card/WatchButton");
        // Longer than the 0.5 s given to installAds, so the video has ended and paid by the time
        // of the checks.
        run(1.0);
        EXPECT_FALSE(ui.RewardedVideoPopup->activeSelf());
        EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
        EXPECT_EQ(store->GetInt(list.unlockKey(3)), 1);
        EXPECT_EQ(store->GetInt(list.selectedKey), 3);
        EXPECT_FALSE(lockShown(list, 3));
        EXPECT_TRUE(hoverShown(list, 3));
        EXPECT_FALSE(hoverShown(list, 0));
        // The two threes are unrelated: the first is the design number, the second the mark's
        // position among the item's children. Reordering those children would break this check.
        EXPECT_TRUE(items(list)[3]->child(3)->activeSelf()) << "the selection mark moved to it";
        EXPECT_EQ(store->GetInt(list.priceKey), 3) << "a video leaves the next coin price";
        EXPECT_EQ(coins(), 700);
        EXPECT_EQ(caption(list), "UNLOCK $" + std::to_string(list.prices[3]));
        if (list.chairs) {
            for (int n = 0; n < 9; ++n)
                EXPECT_EQ(ui.chairopen[static_cast<std::size_t>(n)]->activeSelf(), n == 3);
        }
    }
}

TEST_F(Shop, ACancelledOfferPaysNothingWhenItsVideoEndsLater) {
    UIHandler& ui = openShop();
    installAds(0.5);
    tapPage("TeethPanel/TeethItem_5");
    tap("RewardedVideoPopup/Card/WatchButton");
    // Cancelled while the video still plays: the success that follows has nothing to pay.
    tap("RewardedVideoPopup/Card/CancelButton");
    // Lets the video run to its end. Cancelling set the kind to none, and so the late success
    // finds no offer to pay.
    run(1.0);
    EXPECT_FALSE(store->HasKey("TeethUnlock5"));
    EXPECT_FALSE(store->HasKey(SaveKeys::TeethDesign));
    EXPECT_TRUE(lockShown(shop_test::teethList(catalogue), 5));
    EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
    // The video itself did not fail, so the not-available popup has no reason to appear.
    EXPECT_FALSE(ui.video_popup->activeSelf());
}

TEST_F(Shop, AFailedVideoOpensTheNotAvailablePopupAndUnlocksNothing) {
    // Two ways to miss a reward, a video that cannot be shown and one shut before its end; both
    // must end in the same popup and the same state.
    for (const bool closedEarly : {false, true}) {
        SCOPED_TRACE(closedEarly ? "closed early" : "no video");
        UIHandler& ui = openShop();
        // The second argument makes the video fail, so it is true for the "no video" pass. In the
        // other pass the 2 s length leaves time to close the video while it still plays.
        engine::LocalAdProvider& provider = installAds(2.0, !closedEarly);
        tapPage("TeethTab");
        tapPage("TeethPanel/TeethItem_6");
        tap("RewardedVideoPopup/Card/WatchButton");
        if (closedEarly) {
            ASSERT_TRUE(provider.isRewardedVideoPlaying());
            provider.CloseRewardedVideo();
        }
        run(0.5);
        EXPECT_FALSE(ui.RewardedVideoPopup->activeSelf());
        EXPECT_TRUE(ui.video_popup->activeSelf());
        EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
        EXPECT_FALSE(store->HasKey("TeethUnlock6"));
        // The lock has to remain, since pressing a locked item is what brings up the offer.
        EXPECT_TRUE(lockShown(shop_test::teethList(catalogue), 6)) << "it can be pressed again";
        tap("VideoNotAvailablePopup/Card/OkButton");
        EXPECT_FALSE(ui.video_popup->activeSelf());
    }
}

TEST_F(Shop, TheBackKeyClosesTheShopsPopupsTopMostFirstAndThenTheShop) {
    UIHandler& ui = openShop();
    // Set to fail, so that pressing Watch further down leads to the not-available popup.
    installAds(0.5, true);
    tapPage("TeethPanel/TeethItem_4");
    ASSERT_TRUE(ui.RewardedVideoPopup->activeSelf());
    // Must act as the cancel button does: besides hiding the popup it has to clear the pending
    // kind, or a later video could still pay for this offer.
    pressBack();
    EXPECT_FALSE(ui.RewardedVideoPopup->activeSelf());
    EXPECT_EQ(UIHandler::enumType, myEnumtype::none) << "closed as cancelled";

    // A failed video leaves the not-available popup over the shop.
    tapPage("TeethPanel/TeethItem_4");
    tap("RewardedVideoPopup/Card/WatchButton");
    run(0.3);
    ASSERT_TRUE(ui.video_popup->activeSelf());
    pressBack();
    EXPECT_FALSE(ui.video_popup->activeSelf());

    tapPage("HelpButton");
    ASSERT_TRUE(ui.RewardedPopup->activeSelf());
    pressBack();
    EXPECT_FALSE(ui.RewardedPopup->activeSelf());

    auto* popup = ui.ShopPanel->findChild("popUp")->getComponent<engine::PanelAnimation>();
    ASSERT_TRUE(popup->isOpen());
    pressBack();
    EXPECT_FALSE(popup->isOpen());
    // The press that closed the shop must not also bring up the back button's own panel. A scene
    // without a BackButton passes too.
    EXPECT_FALSE(BackButton::instance && BackButton::instance->panelShowed()) << "one press, one popup";
}

TEST_F(Shop, AnAvatarVideoRewardsTheAvatarPageOrClosesTheOfferWithALine) {
    for (const bool selection : {true, false}) {
        SCOPED_TRACE(selection ? "with a character selection" : "without one");
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        UIHandler& ui = openShop();
        installAds(0.5);
        CharacterSelection* list = ui.AvatarPanel->getComponent<CharacterSelection>();
        ASSERT_NE(list, nullptr) << "the avatar page carries the list";
        if (!selection) {
            // A frame runs after the removal, so the page is used only once the list is gone. The
            // pointer is not touched again in this pass.
            engine::Destroy(list);
            frame();
        }
        tapPage("AvatarTab");
        // As after a press on the locked video character 5 of the page.
        if (selection) list->SelectedCharacter = 5;
        // Set by code so that both passes reach the same offer, whether or not the page still has
        // its list.
        UIHandler::enumType = myEnumtype::Avatar;
        ui.OpenCharacterByRewardedVideo(5);
        engine::LogCapture log;
        tap("RewardedVideoPopup/Card/WatchButton");
        run(1.0);
        // The key is the character prefix numbered 5. With the list it must hold 1; without it
        // nothing is unlocked and it reads 0.
        EXPECT_EQ(store->GetInt(SaveKeys::numbered(SaveKeys::CharacterPrefix, 5)), selection ? 1 : 0);
        // Compared in both directions: the line must appear when the list is missing and must not
        // appear when it is there.
        EXPECT_EQ(log.contains("the avatar page has no character selection"), !selection) << log.text();
        // The offer has to close in both passes, so a reward that cannot be delivered does not
        // leave the popup open or the kind pending.
        EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
        EXPECT_FALSE(ui.RewardedVideoPopup->activeSelf());
        // Teeth, chairs and characters share one offer popup, so this checks that a character's
        // reward does not unlock a tooth design.
        EXPECT_TRUE(unlocked(shop_test::teethList(catalogue)).empty());
    }
}
