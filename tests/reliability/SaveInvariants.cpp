// Reading a save file with SQLite alone and checking what a killed run left in it.
#include "SaveInvariants.h"

#include <sqlite3.h>

#include <cmath>
#include <regex>
#include <set>

#include "content/LevelManager.h"
#include "content/SaveKeys.h"

namespace reliability {

namespace {

// These numbers are compared with the kind column of each stored row, so they must stay equal to
// the values the rows carry.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kString = 2;
// Each list sells at most this many designs for coins (the shop's rule).
constexpr int kMaxCoinPurchases = 8;

// The character screen's rule: patients up to 9 come with a video, except patient 2, bought with coins.
bool videoPatient(int n) { return n <= 9 && n != 2; }

// The text is fetched before its length: the fetch may convert the value, and the byte count then
// belongs to the converted form. A NULL column gives an empty string, since building a string from
// a null pointer is undefined.
std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// Opens read-write, as the game does: only a writer may replay a WAL left by a crash.
sqlite3* openKeepingWal(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    // There is no create flag, so a missing file is an error here and not a new, empty store that
    // would pass the checks.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. SQLite leaves
        // the handle null only when it could not allocate one, and closing a null handle does
        // nothing.
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // By default the last connection to close folds the WAL into the main file and deletes it.
    // That would do the recovery here and leave the game's next start nothing to recover.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A lock held by another connection is waited for, up to two seconds, before a call gives up
    // with a busy error.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

std::string integrity(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    std::string verdict = "the check did not run";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        verdict = columnText(check, 0);
    sqlite3_finalize(check);
    return verdict == "ok" ? std::string()
                           : "PRAGMA integrity_check: " + verdict + " (" + sqlite3_errmsg(db) + ")";
}

// The number n of `prefix` + n, or 0 when the key is not one of them.
int numberOf(const std::string& key, std::string_view prefix) {
    // A key equal to the bare prefix has no digits and is refused here, which also makes the look
    // at the first digit below valid.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = key.substr(prefix.size());
    // Four digits at most keep the conversion within int. A leading zero is refused so that each
    // number has one spelling and 0 can mean "no match": after the prefix, "12" gives 12, while
    // "012", "12x" and "12345" give 0.
    if (digits.size() > 4 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

// A value of another kind counts as missing and yields the default. CheckSnapshot reports the
// wrong kind separately, so the rules built on this need not look at kinds.
long long intOf(const Snapshot& save, std::string_view key, long long def = 0) {
    const auto it = save.find(std::string(key));
    return it != save.end() && it->second.kind == kInt ? it->second.number : def;
}

bool unlocked(const Snapshot& save, std::string_view prefix, int n) {
    return intOf(save, SaveKeys::numbered(prefix, n)) == 1;
}

// Both ends are included; a last below first counts nothing.
int unlockedCount(const Snapshot& save, std::string_view prefix, int first, int last) {
    int count = 0;
    for (int n = first; n <= last; ++n) count += unlocked(save, prefix, n) ? 1 : 0;
    return count;
}

// Adds the prices of the purchases numbered from up to, but not including, to. A counter that went
// from 2 to 4 costs prices[2] + prices[3]. Indexes outside the list are skipped, so a bad counter
// cannot read past it, and a counter that stood still or fell costs 0.
long long pricesOf(const std::vector<int>& prices, long long from, long long to) {
    long long sum = 0;
    for (long long k = std::max(0LL, from); k < to && k < std::ssize(prices); ++k)
        sum += prices[static_cast<size_t>(k)];
    return sum;
}

// The key's expected kind and whether the game writes it at all.
bool knownKey(const std::string& key, const SaveShape& shape, int& kind) {
    static const std::set<std::string_view> ints = {SaveKeys::level,          SaveKeys::coins,
                                                    SaveKeys::SelectedPlayer, SaveKeys::character,
                                                    SaveKeys::Buy2Character,  SaveKeys::TeethDesign,
                                                    SaveKeys::ChairDesign,    SaveKeys::TeethPrice,
                                                    SaveKeys::ChairPrice,     SaveKeys::RewarProgressText,
                                                    SaveKeys::studioReward,   SaveKeys::RewardClaim,
                                                    SaveKeys::Music,          SaveKeys::Sound,
                                                    SaveKeys::Vibration,      SaveKeys::Notification,
                                                    SaveKeys::malefemale,     SaveKeys::Screenshot};
    // Int is the default that the numbered unlock keys at the end rely on; only the float and
    // string keys replace it.
    kind = kInt;
    if (ints.count(key)) return true;
    if (key == SaveKeys::RewarProgressBar) return (kind = kFloat), true;
    if (key == SaveKeys::username) return (kind = kString), true;
    // Designs count from 0, so with 10 of them the last unlock key is number 9. Patients count
    // from 1, so their last number equals their count and the comparison below includes it.
    if (const int n = numberOf(key, SaveKeys::TeethUnlockPrefix)) return n < shape.toothDesigns;
    if (const int n = numberOf(key, SaveKeys::ChairUnlockPrefix)) return n < shape.chairDesigns;
    if (const int n = numberOf(key, SaveKeys::CharacterPrefix)) return n <= shape.patients;
    return false;
}

} // namespace

// The price lists are copied, so the shape stays usable after the catalogue is gone.
SaveShape SaveShape::of(const LevelManager& catalogue, int chairDesigns) {
    SaveShape shape;
    shape.levels = static_cast<int>(catalogue._LevelsData._Levels.size());
    shape.toothDesigns = static_cast<int>(catalogue._teethDesigns.teethDesigns.size());
    shape.chairDesigns = chairDesigns;
    shape.patients = static_cast<int>(catalogue._CharacterData._characters.size());
    shape.toothPrices = catalogue._EconomyData.teethPrices;
    shape.chairPrices = catalogue._EconomyData.ChairPrices;
    shape.patientPrices = catalogue._EconomyData.CharacterPrice;
    return shape;
}

// Each stage runs only while the error is empty. A failure while reading rows can leave some
// values filled in beside the error, so callers must look at the error before using the values.
ReadResult ReadSave(const std::string& path) {
    ReadResult result;
    sqlite3* db = openKeepingWal(path, result.error);
    if (!db) return result;
    result.error = integrity(db);
    sqlite3_stmt* rows = nullptr;
    int others = 0, ours = 0;
    if (result.error.empty()) {
        // sqlite_master lists indexes, views and triggers as well as tables, so any of these under
        // another name than kv counts among the others.
        if (sqlite3_prepare_v2(db, "SELECT count(*), count(*) FILTER (WHERE name = 'kv') FROM sqlite_master",
                               -1, &rows, nullptr) == SQLITE_OK &&
            sqlite3_step(rows) == SQLITE_ROW) {
            ours = sqlite3_column_int(rows, 1);
            others = sqlite3_column_int(rows, 0) - ours;
        }
        sqlite3_finalize(rows);
        // Reset because the finalize at the end runs even when no second statement was prepared;
        // finalizing null does nothing, finalizing the same statement twice is undefined.
        rows = nullptr;
        if (others != 0) result.error = "the file holds tables besides kv";
    }
    // Killed between making the file and its table: an empty store, which the next start completes.
    if (result.error.empty() && ours == 0) {
        sqlite3_close(db);
        return result;
    }
    if (result.error.empty() &&
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv", -1, &rows, nullptr) != SQLITE_OK)
        result.error = std::string("cannot read kv: ") + sqlite3_errmsg(db);
    if (result.error.empty()) {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            StoredValue value;
            value.kind = sqlite3_column_int(rows, 1);
            // The type is asked for before the values: the reads below may convert the column,
            // after which SQLite no longer defines what its type call returns.
            const int type = sqlite3_column_type(rows, 2);
            // All three forms are read whatever the type, with SQLite converting: an integer 5
            // gives 5, 5.0 and "5". Only the form named by the kind is meaningful.
            value.number = sqlite3_column_int64(rows, 2);
            value.real = sqlite3_column_double(rows, 2);
            value.text = columnText(rows, 2);
            // A float may come back as an integer, because SQLite can store a whole number such as
            // 1.0 that way, depending on the column's affinity. A kind outside 0..2 fits nothing
            // and is an error.
            const bool fits = (value.kind == kInt && type == SQLITE_INTEGER) ||
                              (value.kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) ||
                              (value.kind == kString && type == SQLITE_TEXT);
            if (!fits) result.error = "key '" + columnText(rows, 0) + "' holds a value of another type";
            result.values[columnText(rows, 0)] = value;
        }
        // The loop ends on the last row and on a failed read alike; only SQLITE_DONE means that
        // every row was seen.
        if (rc != SQLITE_DONE) result.error = std::string("reading kv stopped: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return result;
}

std::string CheckIntegrity(const std::string& path) {
    std::string error;
    sqlite3* db = openKeepingWal(path, error);
    if (!db) return error;
    error = integrity(db);
    sqlite3_close(db);
    return error;
}

// Turns the run's printed lines into what CheckProgress expects of the file. Lines that match no
// pattern are ignored.
RunReport RunReport::parse(const std::string& output) {
    RunReport report;
    // The second group is the save key in the closing parentheses. A line that matches both this
    // and the bought pattern adds its key once, as the two are tested in one condition.
    static const std::regex unlockLine(R"(^(shop|patients): .*unlocked.*\(([A-Za-z_]+[0-9]+)\))");
    static const std::regex boughtLine(R"(^(shop|patients): .*bought.*\(([A-Za-z_]+[0-9]+)\))");
    static const std::regex levelLine(R"(^level [0-9]+ ([a-z ]+): .*, paid (-?[0-9]+), wallet -?[0-9]+$)");
    size_t start = 0;
    // Only whole lines: the last one may have been cut by the kill.
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        std::smatch match;
        if (std::regex_search(line, match, unlockLine) || std::regex_search(line, match, boughtLine))
            report.unlockKeys.push_back(match[2]);
        else if (std::regex_search(line, match, levelLine)) {
            // Only the outcome "complete" moves the level on, but what any outcome paid is added
            // to the total, so a level line with another outcome still counts for the coins.
            if (match[1] == "complete") ++report.levelsComplete;
            report.paid += std::stoll(match[2]);
        }
    }
    return report;
}

// Collects every broken rule instead of stopping at the first; an empty list means the snapshot
// passed.
std::vector<std::string> CheckSnapshot(const Snapshot& save, const SaveShape& shape) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(what); };
    for (const auto& [key, value] : save) {
        int kind = kInt;
        if (!knownKey(key, shape, kind))
            fault("key '" + key + "' is none the game writes");
        else if (value.kind != kind)
            fault("key '" + key + "' has kind " + std::to_string(value.kind) + ", not " +
                  std::to_string(kind));
    }
    // Both bounds are allowed. A missing key is judged by its default, so a store that has not
    // written it yet passes as long as the default is in range.
    auto inRange = [&](std::string_view key, long long low, long long high, long long def = 0) {
        const long long v = intOf(save, key, def);
        if (v < low || v > high)
            fault(std::string(key) + " " + std::to_string(v) + " is outside " + std::to_string(low) + ".." +
                  std::to_string(high));
    };
    inRange(SaveKeys::coins, 0, 2147483647);
    inRange(SaveKeys::level, 0, shape.levels - 1);
    inRange(SaveKeys::character, 0, shape.patients - 1);
    // This number counts from 1, unlike the zero-based ones around it, so a missing key needs its
    // own default: 0 would be out of range.
    inRange(SaveKeys::SelectedPlayer, 1, shape.patients, SaveKeys::SelectedPlayerDefault);
    inRange(SaveKeys::TeethDesign, 0, shape.toothDesigns - 1);
    inRange(SaveKeys::ChairDesign, 0, shape.chairDesigns - 1);
    inRange(SaveKeys::Buy2Character, 0, 1);
    inRange(SaveKeys::studioReward, 0, 1000000);
    for (const auto& [key, value] : save)
        if ((numberOf(key, SaveKeys::TeethUnlockPrefix) || numberOf(key, SaveKeys::ChairUnlockPrefix) ||
             numberOf(key, SaveKeys::CharacterPrefix)) &&
            value.kind == kInt && value.number != 1)
            fault("unlock key '" + key + "' holds " + std::to_string(value.number) +
                  "; the game only writes 1");

    // A purchase writes its counter, its unlock and its selection together: every coin purchase counted has
    // its design unlocked (the others came with a video), and a selected design is one the player owns.
    struct List {
        std::string_view what, counter, prefix, selected;
        int size;
        size_t prices;
    };
    for (const List& list : {List{"tooth designs", SaveKeys::TeethPrice, SaveKeys::TeethUnlockPrefix,
                                  SaveKeys::TeethDesign, shape.toothDesigns, shape.toothPrices.size()},
                             List{"chairs", SaveKeys::ChairPrice, SaveKeys::ChairUnlockPrefix,
                                  SaveKeys::ChairDesign, shape.chairDesigns, shape.chairPrices.size()}}) {
        const long long purchases = intOf(save, list.counter);
        // Counting starts at 1 because design 0 has no unlock key.
        const int owned = unlockedCount(save, list.prefix, 1, list.size - 1);
        // A list with fewer prices than the coin limit can sell only as many as it has prices: 5
        // prices allow 5 purchases, 12 allow 8.
        const long long sold = std::min<long long>(kMaxCoinPurchases, static_cast<long long>(list.prices));
        if (purchases < 0 || purchases > sold)
            fault(std::string(list.counter) + " " + std::to_string(purchases) + " is outside 0.." +
                  std::to_string(sold));
        if (purchases > owned)
            fault(std::string(list.counter) + " counts " + std::to_string(purchases) + " coin purchases of " +
                  std::string(list.what) + " but only " + std::to_string(owned) +
                  " are unlocked: a payment without its unlock");
        const long long selected = intOf(save, list.selected);
        // Design 0 needs no unlock, and a number past the list was already reported by the range
        // check, so neither is reported here.
        if (selected >= 1 && selected < list.size && !unlocked(save, list.prefix, static_cast<int>(selected)))
            fault(std::string(list.selected) + " " + std::to_string(selected) +
                  " is selected but not unlocked");
    }
    // A patient's unlock and the flag that one was ever bought are written together. The flag alone is no
    // fault: picking an owned video patient (patient 1 too) goes through the video unlock, which sets it.
    if (unlockedCount(save, SaveKeys::CharacterPrefix, 2, shape.patients) > 0 &&
        intOf(save, SaveKeys::Buy2Character) != 1)
        fault("a patient was unlocked but Buy2Character is " +
              std::to_string(intOf(save, SaveKeys::Buy2Character)));
    const long long chosen = intOf(save, SaveKeys::SelectedPlayer, SaveKeys::SelectedPlayerDefault);
    if (chosen > 1 && chosen <= shape.patients &&
        !unlocked(save, SaveKeys::CharacterPrefix, static_cast<int>(chosen)))
        fault("SelectedPlayer " + std::to_string(chosen) + " is chosen but not unlocked");

    // The reward bar's percent and fill are written together: tens of percent and tenths of a fill.
    const long long percent = intOf(save, SaveKeys::RewarProgressText);
    const auto bar = save.find(std::string(SaveKeys::RewarProgressBar));
    // A missing bar counts as empty, which agrees with a missing percent read as 0.
    const double fill = bar == save.end() ? 0.0 : bar->second.real;
    if (percent < 0 || percent > 100 || percent % 10 != 0)
        fault("RewarProgressText " + std::to_string(percent) + " is not a tenth of 0..100");
    // Tenths have no exact binary form, so the two are compared with a margin. A float fill of 0.3
    // reads back as about 0.30000001, or 30.000001 percent, and matches 30; a fill of 0.31 is a
    // whole percent off and does not.
    if (std::abs(fill * 100.0 - static_cast<double>(percent)) > 0.01)
        fault("RewarProgressBar " + std::to_string(fill) + " does not match RewarProgressText " +
              std::to_string(percent));
    return faults;
}

// Compares two snapshots in the light of what the run printed. An empty before passes the loss
// checks, and its missing counters read as 0.
std::vector<std::string> CheckProgress(const Snapshot& before, const Snapshot& after, const SaveShape& shape,
                                       const RunReport& run) {
    std::vector<std::string> faults;
    for (const auto& [key, value] : before)
        if (!after.count(key)) faults.push_back("key '" + key + "' was lost");
    // Catches an unlock whose key is still there but no longer holds 1; a key that vanished is
    // reported by this loop and the one above.
    for (const auto& [key, value] : before)
        if ((numberOf(key, SaveKeys::TeethUnlockPrefix) || numberOf(key, SaveKeys::ChairUnlockPrefix) ||
             numberOf(key, SaveKeys::CharacterPrefix)) &&
            value.number == 1 && intOf(after, key) != 1)
            faults.push_back("unlock '" + key + "' was lost");
    for (std::string_view counter :
         {SaveKeys::TeethPrice, SaveKeys::ChairPrice, SaveKeys::Buy2Character, SaveKeys::studioReward})
        if (intOf(after, counter) < intOf(before, counter))
            faults.push_back(std::string(counter) + " went back from " +
                             std::to_string(intOf(before, counter)) + " to " +
                             std::to_string(intOf(after, counter)));
    for (const std::string& key : run.unlockKeys)
        if (run.everyWriteStored && intOf(after, key) != 1)
            faults.push_back("the run printed the unlock " + key + ", the file lost it");

    // Levels move on only by completion, one each, back to the first after the last; the line of a level
    // is printed after its outcome was stored, and the kill may fall between the two.
    if (shape.levels > 0 && run.everyWriteStored) {
        // The remainder of a negative number is negative in C++, so the level count is added
        // before the second remainder. With 10 levels, going from 8 to 1 gives -7, then 3: three
        // levels on, through the wrap.
        const long long moved =
            ((intOf(after, SaveKeys::level) - intOf(before, SaveKeys::level)) % shape.levels + shape.levels) %
            shape.levels;
        // Whole rounds cancel out, as the file holds only the position: with 10 levels, 12
        // completions are compared as 2, and a move of 2 or 3 is accepted.
        const long long printed = run.levelsComplete % shape.levels;
        if (moved != printed && moved != (printed + 1) % shape.levels)
            faults.push_back("the level moved on by " + std::to_string(moved) + " but the run completed " +
                             std::to_string(run.levelsComplete));
    }

    // Coins leave only by purchases, whose prices follow from what the file says was bought.
    long long spent =
        pricesOf(shape.toothPrices, intOf(before, SaveKeys::TeethPrice), intOf(after, SaveKeys::TeethPrice)) +
        pricesOf(shape.chairPrices, intOf(before, SaveKeys::ChairPrice), intOf(after, SaveKeys::ChairPrice));
    // Patients have no purchase counter, so each one newly unlocked is priced by its own number,
    // patient n at index n - 1. Video patients cost no coins and are left out.
    for (int n = 1; n <= shape.patients && n <= std::ssize(shape.patientPrices); ++n)
        if (!videoPatient(n) && !unlocked(before, SaveKeys::CharacterPrefix, n) &&
            unlocked(after, SaveKeys::CharacterPrefix, n))
            spent += shape.patientPrices[static_cast<size_t>(n - 1)];
    // Adding back what was spent gives the income: from 500 coins to 300 with 400 spent means 200
    // earned.
    const long long earned = intOf(after, SaveKeys::coins) - intOf(before, SaveKeys::coins) + spent;
    // Only a shortfall is a fault, since a payment may be stored before its line is printed. If
    // the file could refuse writes, the printed pay is not owed, and the coins need only not have
    // dropped by more than the purchases cost.
    if (earned < (run.everyWriteStored ? run.paid : 0))
        faults.push_back("the file's coins went from " + std::to_string(intOf(before, SaveKeys::coins)) +
                         " to " + std::to_string(intOf(after, SaveKeys::coins)) + " with " +
                         std::to_string(spent) + " spent, but the run's levels paid " +
                         std::to_string(run.paid));
    return faults;
}

} // namespace reliability
