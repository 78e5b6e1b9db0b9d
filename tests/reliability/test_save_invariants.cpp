// The kill loop's save checker: a store a run could have written passes, and each torn or lost state that a
// missing batch or a broken recovery would leave is caught.
#include "SaveInvariants.h"

#include <gtest/gtest.h>

#include <functional>

using reliability::CheckProgress;
using reliability::CheckSnapshot;
using reliability::RunReport;
using reliability::SaveShape;
using reliability::Snapshot;
using reliability::StoredValue;

namespace {

// The first field says which of the others holds the value: 0 for the whole number, as here, 1 for
// the real number the bar uses, 2 for the text the username uses.
StoredValue integer(long long n) { return StoredValue{0, n, 0.0, {}}; }

// The limits the snapshots are judged against. Indices count from zero, so with 30 levels the
// highest level that fits is 29, and with nine designs the last is 8.
SaveShape shape() {
    SaveShape s;
    s.levels = 30;
    s.toothDesigns = 9;
    s.chairDesigns = 9;
    s.patients = 18;
    s.toothPrices = {100, 200, 300, 400, 500, 600, 700, 800};
    s.chairPrices = {150, 250, 350, 450, 550, 650, 750, 850};
    s.patientPrices = std::vector<int>(18, 250);
    return s;
}

// Level 4 reached, one tooth design bought (design 3, selected), a chair by video, patient 2 bought.
Snapshot played() {
    // These keys depend on each other, so changing one alone makes the store impossible.
    // TeethPrice counts the paid tooth designs and has to agree with the TeethUnlock keys. The
    // chair came by video, so it has an unlock and no payment count. Level is stored from zero, so
    // 3 means level 4.
    Snapshot s;
    s["level"] = integer(3);
    s["coins"] = integer(120);
    s["TeethPrice"] = integer(1);
    s["TeethUnlock3"] = integer(1);
    s["TeethDesign"] = integer(3);
    s["ChairUnlock5"] = integer(1);
    s["Character_1"] = integer(1);
    s["Character_2"] = integer(1);
    s["Buy2Character"] = integer(1);
    s["SelectedPlayer"] = integer(2);
    s["RewarProgressText"] = integer(30);
    // This is 0.3 rounded to a float and widened to double. It pairs with the 30 in the text key.
    s["RewarProgressBar"] = StoredValue{1, 0, 0.30000001192092896, {}};
    s["username"] = StoredValue{2, 0, 0.0, "Dr Bot"};
    return s;
}

} // namespace

TEST(SaveInvariants, AStoreTheGameCouldHaveWrittenPasses) {
    EXPECT_TRUE(CheckSnapshot(played(), shape()).empty());
    EXPECT_TRUE(CheckSnapshot(Snapshot{}, shape()).empty()) << "a store made but not written yet";
}

TEST(SaveInvariants, EachTornOrImpossibleValueIsCaught) {
    // Each entry spoils a fresh copy of the good store. Where an edit touches two keys, the second
    // keeps another rule intact: erasing TeethUnlock3 also sets the payment count to 0, so what
    // stays wrong is the selected design 3 that nobody unlocked.
    const std::vector<std::pair<const char*, std::function<void(Snapshot&)>>> tears = {
        {"payment without its unlock", [](Snapshot& s) { s["TeethPrice"] = integer(2); }},
        {"selected but not unlocked",
         [](Snapshot& s) { s.erase("TeethUnlock3"), s["TeethPrice"] = integer(0); }},
        {"a patient unlocked without the flag", [](Snapshot& s) { s.erase("Buy2Character"); }},
        {"the chosen patient locked", [](Snapshot& s) { s["SelectedPlayer"] = integer(5); }},
        {"the bar's halves apart", [](Snapshot& s) { s["RewarProgressText"] = integer(40); }},
        {"negative coins", [](Snapshot& s) { s["coins"] = integer(-5); }},
        {"a level past the catalogue", [](Snapshot& s) { s["level"] = integer(30); }},
        {"an unlock holding 2", [](Snapshot& s) { s["ChairUnlock5"] = integer(2); }},
        {"a design past the list", [](Snapshot& s) { s["TeethUnlock9"] = integer(1); }},
        {"a key of the wrong type",
         [](Snapshot& s) {
             // The text reads as the right number, yet it must fail, because the type tag is
             // checked and not just the content.
             s["coins"] = StoredValue{2, 0, 0.0, "120"};
         }},
        {"a key nobody writes", [](Snapshot& s) { s["cheat"] = integer(1); }},
    };
    for (const auto& [what, tear] : tears) {
        Snapshot torn = played();
        tear(torn);
        EXPECT_FALSE(CheckSnapshot(torn, shape()).empty()) << what;
    }
}

TEST(SaveInvariants, ProgressKeepsWhatWasStoredAndPrinted) {
    Snapshot after = played();
    after["level"] = integer(5);
    // The sum is 90, which is also the last wallet in the printed lines below: 120 + 90 = 210, 210
    // - 200 = 10, 10 + 80 = 90.
    after["coins"] = integer(120 + 170 - 200); // two levels paid 170, a second tooth design cost 200
    after["TeethPrice"] = integer(2);
    after["TeethUnlock6"] = integer(1);
    // Only the "paid" amounts add up to the total, 90 + 80 = 170; the "reward" figures do not. The
    // shop line prints design 7 counted from one, while its key TeethUnlock6 counts from zero.
    const RunReport run =
        RunReport::parse("save: /tmp/s.db: level 4, 120 coins\n"
                         "level 4 complete: Dirt 2; 7.9 s, pain peak 0.00, reward 40; no thanks, "
                         "paid 90, wallet 210\n"
                         "shop: UNLOCK bought tooth design 7 for 200 coins (TeethUnlock6), wallet 10\n"
                         "level 5 complete: Fill 1; 5.1 s, pain peak 0.10, reward 40; claim, "
                         "paid 80, wallet 90\n"
                         "level 6 complete: Dirt 1; 3.0 s, pain peak 0.00, reward 20; no th");
    EXPECT_EQ(run.levelsComplete, 2) << "a line cut by the kill is not counted";
    EXPECT_EQ(run.paid, 170);
    EXPECT_EQ(run.unlockKeys, std::vector<std::string>{"TeethUnlock6"});
    EXPECT_TRUE(CheckProgress(played(), after, shape(), run).empty());

    // Each edit takes away something the earlier store or the printed lines prove. Two finished
    // levels move the level from 3 to 5, so 3 is too low and 7 is too high.
    const std::vector<std::pair<const char*, std::function<void(Snapshot&)>>> losses = {
        {"an unlock lost", [](Snapshot& s) { s.erase("ChairUnlock5"); }},
        {"the printed purchase lost",
         [](Snapshot& s) { s.erase("TeethUnlock6"), s["TeethPrice"] = integer(1); }},
        {"coins lost", [](Snapshot& s) { s["coins"] = integer(50); }},
        {"the level not moved on", [](Snapshot& s) { s["level"] = integer(3); }},
        {"the level moved on too far", [](Snapshot& s) { s["level"] = integer(7); }},
        {"a key lost", [](Snapshot& s) { s.erase("username"); }},
    };
    for (const auto& [what, loss] : losses) {
        Snapshot lost = after;
        loss(lost);
        EXPECT_FALSE(CheckProgress(played(), lost, shape(), run).empty()) << what;
    }
    // The store may be one level ahead of the output, since the kill can fall between the write
    // and the full line. Level 6 with 60 coins more than the printed lines explain is therefore
    // accepted.
    Snapshot oneMore = after;
    oneMore["level"] = integer(6);
    oneMore["coins"] = integer(150);
    EXPECT_TRUE(CheckProgress(played(), oneMore, shape(), run).empty())
        << "a level stored whose line the kill cut off";
}
