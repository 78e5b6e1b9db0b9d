// What a save file left by a killed run may hold: read straight from SQLite (not through the game's store, so
// the store's own recovery is what is being checked) and held against the rules the game's writes keep.
#pragma once

#include <map>
#include <string>
#include <vector>

struct LevelManager;

namespace reliability {

// One stored row: the kind column (0 int, 1 float, 2 string) and the value as SQLite returns it.
struct StoredValue {
    int kind = 0;
    long long number = 0;
    double real = 0.0;
    std::string text;
};
using Snapshot = std::map<std::string, StoredValue>;

// The sizes and prices the saved values must fit, from the catalogue and the clinic's chair count.
struct SaveShape {
    int levels = 0;
    int toothDesigns = 0;
    int chairDesigns = 0;
    int patients = 0;
    std::vector<int> toothPrices;
    std::vector<int> chairPrices;
    std::vector<int> patientPrices;

    static SaveShape of(const LevelManager& catalogue, int chairDesigns);
};

struct ReadResult {
    Snapshot values;
    std::string error; // empty when the file opened, passed PRAGMA integrity_check and holds only our table
};

// Opens the file as the game would after a crash (replaying its WAL) and leaves the WAL where it is, so the
// game's next start recovers it as well.
ReadResult ReadSave(const std::string& path);
// Only the integrity check, for a file that is not a save store (the analytics beside it).
std::string CheckIntegrity(const std::string& path);

// What one run printed that must have reached the file before it was printed: the unlock keys named by the
// shop's and the patients' lines, the levels completed and what they paid.
struct RunReport {
    std::vector<std::string> unlockKeys;
    int levelsComplete = 0;
    long long paid = 0;
    // False for a run whose writes the file was free to refuse (a full disk): then only what was stored
    // before it must be kept, and whatever it did store must be whole.
    bool everyWriteStored = true;

    static RunReport parse(const std::string& output);
};

// The rules one snapshot keeps: every key is one the game writes, with its type; values in range; no
// payment without its unlock; selections only of unlocked items; the reward bar's two halves agree.
std::vector<std::string> CheckSnapshot(const Snapshot& save, const SaveShape& shape);

// The rules from the file before a run to the file after it: nothing unlocked is locked again, no counter
// goes back, every unlock the run printed is kept, the level moved on by the levels it completed, and the
// coins went down by no more than the purchases cost (their prices from the counters and the patients
// unlocked) while the levels the run printed paid at least what they said.
std::vector<std::string> CheckProgress(const Snapshot& before, const Snapshot& after, const SaveShape& shape,
                                       const RunReport& run);

} // namespace reliability
