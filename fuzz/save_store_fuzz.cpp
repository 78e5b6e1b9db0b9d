// The save store opened on hostile bytes (a copy written to a temporary folder, with the -wal a killed run
// leaves when the input carries one): opening never crashes, the game's reads stay in range, and a store
// that opened on the file keeps what it writes across a reopen.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "engine/core/Utf8.h"
#include "engine/save/SaveStore.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWalMarker = "\n-- wal --\n";

// Whether the folder holds a moved-aside copy of the file (suffix "") or of its -wal with exactly these
// bytes.
bool keptAside(const fs::path& folder, std::string_view bytes, std::string_view suffix) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool sibling = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (!name.starts_with("save.db.corrupt-") || sibling != !suffix.empty() || !name.ends_with(suffix))
            continue;
        if (fuzz::readFile(entry.path()) == bytes) return true;
    }
    return false;
}

// The reads the game makes at start-up, each kept in its range whatever the file holds.
void readAsTheGameDoes(const engine::SaveStore& store) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const int level = ReadClampedIndex(store, SaveKeys::level, 0, 60);
    FUZZ_CHECK(level >= 0 && level < 60, "the level index stays in range");
    FUZZ_CHECK(ReadClampedIndex(store, SaveKeys::character, 0, 0) == 0, "an empty list reads as 0");
    const int coins = ReadClampedInt(store, SaveKeys::coins, 0, 0, kMax);
    FUZZ_CHECK(coins >= 0, "coins never read negative");
    const float bar = ReadClampedFloat(store, SaveKeys::RewarProgressBar, 0.0f, 0.0f, 1.0f);
    FUZZ_CHECK(bar >= 0.0f && bar <= 1.0f, "the reward bar stays in range");
    (void)store.GetString(SaveKeys::username);
    (void)store.HasKey(SaveKeys::username);
    (void)store.GetFloat(SaveKeys::coins);
    (void)store.GetString(SaveKeys::level, "none");
}

struct Written {
    int coins;
    // What a player can type (names are sanitised as typed), and the input's raw bytes under a plain key.
    std::string name;
    std::string raw;
    std::string key;
};

std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// A few writes alone and a batch, with a key and texts taken from the input's last bytes.
Written writeAsTheGameDoes(engine::SaveStore& store, std::string_view bytes) {
    const std::string_view tail = bytes.substr(bytes.size() > 12 ? bytes.size() - 12 : 0);
    Written w{static_cast<int>(bytes.size()), engine::utf8::sanitizeTyped(tail), std::string(tail), "k"};
    w.key.append(hex(tail.substr(0, 6))); // appended: GCC 12's -Wrestrict misfires on a literal plus a string
    store.SetInt(SaveKeys::coins, w.coins);
    store.SetFloat(SaveKeys::RewarProgressBar, std::numeric_limits<float>::quiet_NaN());
    store.SetString(SaveKeys::username, w.name);
    {
        engine::SaveStore::Batch batch(store);
        store.SetInt(SaveKeys::level, 3);
        store.SetInt(SaveKeys::numbered(SaveKeys::TeethUnlockPrefix, 2), 1);
        store.SetInt(w.key, -1);
        store.SetString(w.key, w.raw); // the key changes its type within the batch
    }
    return w;
}

// The text encoding a database file declares in its header (1 is UTF-8); 1 for a file too short to say,
// which SQLite makes a fresh UTF-8 database of.
int declaredEncoding(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[60] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 1;
    const int encoding = header[56] << 24 | header[57] << 16 | header[58] << 8 | header[59];
    return encoding == 0 ? 1 : encoding;
}

// rawKept: SQLite converts text for a UTF-16 database made outside the game, so bytes that are not UTF-8
// come back as U+FFFD there; the game itself only ever creates UTF-8 files and writes UTF-8 names.
void checkKept(const engine::SaveStore& store, const Written& w, bool rawKept) {
    FUZZ_CHECK(store.GetInt(SaveKeys::coins) == w.coins, "coins kept");
    FUZZ_CHECK(std::isnan(store.GetFloat(SaveKeys::RewarProgressBar)), "a NaN float kept");
    FUZZ_CHECK(store.GetString(SaveKeys::username) == w.name, "the name kept byte for byte");
    FUZZ_CHECK(store.GetInt(SaveKeys::level) == 3, "the batch's level kept");
    FUZZ_CHECK(store.GetInt(SaveKeys::numbered(SaveKeys::TeethUnlockPrefix, 2)) == 1,
               "the batch's unlock kept");
    FUZZ_CHECK(store.GetInt(w.key, 7) == 7 && store.HasKey(w.key), "the retyped key kept as text");
    if (rawKept) FUZZ_CHECK(store.GetString(w.key) == w.raw, "raw bytes kept in a UTF-8 file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path& folder = fuzz::scratchFolder();
    const std::string file = (folder / "save.db").string();
    // A run killed between writes leaves its -wal beside the file: the input may carry one after a marker.
    const std::size_t marker = bytes.find(kWalMarker);
    fuzz::writeFile(file, bytes.substr(0, marker));
    if (marker != std::string_view::npos)
        fuzz::writeFile(file + "-wal", bytes.substr(marker + kWalMarker.size()));

    Written written;
    bool persistent = false, allWritten = false;
    {
        const auto store = engine::SaveStore::open(file);
        FUZZ_CHECK(store != nullptr, "open never returns null");
        persistent = store->persistent();
        if (store->notice().find("kept as") != std::string::npos) {
            FUZZ_CHECK(keptAside(folder, bytes.substr(0, marker), ""),
                       "a damaged file is kept, byte for byte");
            if (marker != std::string_view::npos)
                FUZZ_CHECK(keptAside(folder, bytes.substr(marker + kWalMarker.size()), "-wal"),
                           "the -wal of a damaged file is kept with it, byte for byte");
        }
        int problems = 0;
        store->onWriteProblem([&](const std::string&) { ++problems; });
        readAsTheGameDoes(*store);
        written = writeAsTheGameDoes(*store, bytes);
        checkKept(*store, written, true); // the running game keeps its values, on disk or not
        // A file that refuses writes (one whose header forbids writing opens like any other) is said so.
        if (store->unsavedKeys() > 0) FUZZ_CHECK(problems > 0, "a file that refuses writes is reported");
        allWritten = store->unsavedKeys() == 0;
    }
    // Whatever the first open made of the file, the file left behind opens cleanly, and holds the writes
    // when the file took them all.
    if (persistent) {
        const auto again = engine::SaveStore::open(file);
        FUZZ_CHECK(again->persistent(), "the store's own file opens again");
        FUZZ_CHECK(again->notice().empty(), "the store's own file is never taken for damaged");
        readAsTheGameDoes(*again);
        if (allWritten) checkKept(*again, written, declaredEncoding(file) == 1);
    }
    fuzz::emptyFolder(folder);
    return 0;
}
