// The save store: types and defaults, exact floats, durability, recovery from damaged files.
#include "engine/core/Log.h"
#include "engine/save/CommitListener.h"
#include "engine/save/SaveStore.h"
#include "engine/services/SqliteAnalytics.h"
#include "support/FileSizeCap.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <vector>

namespace fs = std::filesystem;
using engine::SaveStore;

namespace {

// Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty string,
// not as an error.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Comparing bits tells apart what == cannot: 0.0f equals -0.0f, and a NaN does not equal even
// itself.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// Appended rather than "f" + text: GCC 12 warns falsely (-Wrestrict) on that operator+ once inlined.
std::string floatKey(size_t i) {
    std::string key = "f";
    key += std::to_string(i);
    return key;
}

// Gives each test an empty folder of its own, named after the suite, the test and the process, so
// neither parallel runs nor leftovers can mix their files.
class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, as in Damage/SaveStoreDamageTest, which
        // would otherwise turn into nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("smile-save-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a clean-up that fails does not fail
        // the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string file(const std::string& name = "save.db") const { return (dir_ / name).string(); }

    // Names in the test folder that start with `prefix`.
    std::vector<std::string> entriesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // A directory is listed in no particular order. Sorting puts a plain name before the same
        // name with a suffix, and -shm before -wal, which the tests rely on when they index the
        // result.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(SaveStoreTest, EachTypeRoundTripsAndMissingKeysGiveTheDefault) {
    auto store = SaveStore::open(file());
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->path(), file());

    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_EQ(store->GetInt("SelectedPlayer", 1), 1);
    EXPECT_EQ(store->GetFloat("RewarProgressBar"), 0.0f);
    EXPECT_EQ(store->GetFloat("RewarProgressBar", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("username"), "");
    EXPECT_EQ(store->GetString("username", "Player_1"), "Player_1");

    store->SetInt("coins", 250);
    store->SetFloat("RewarProgressBar", 0.3f);
    store->SetString("username", "Dr. Molar");
    EXPECT_TRUE(store->HasKey("coins"));
    // The defaults from here on differ from the stored values, so a read that fell back to its
    // default would show.
    EXPECT_EQ(store->GetInt("coins", -1), 250);
    EXPECT_EQ(store->GetFloat("RewarProgressBar", -1.0f), 0.3f);
    EXPECT_EQ(store->GetString("username", "x"), "Dr. Molar");

    store->SetInt("coins", 90);
    EXPECT_EQ(store->GetInt("coins"), 90);

    // Keys are case-sensitive.
    EXPECT_FALSE(store->HasKey("Coins"));
    // An empty name that was confirmed is still present.
    store->SetString("username", "");
    EXPECT_TRUE(store->HasKey("username"));
    EXPECT_EQ(store->GetString("username", "Player_1"), "");
}

TEST_F(SaveStoreTest, AKeyHoldsOneTypeAndReadingAnotherGivesTheDefault) {
    auto store = SaveStore::open(file());
    store->SetFloat("RewarProgressBar", 0.5f);
    // The type is part of what is stored: a float is not converted to 0 for an int read, the
    // caller's default 7 comes back. The key itself still counts as present.
    EXPECT_EQ(store->GetInt("RewarProgressBar", 7), 7);
    EXPECT_EQ(store->GetString("RewarProgressBar", "none"), "none");
    EXPECT_TRUE(store->HasKey("RewarProgressBar"));

    // Writing another type replaces the value, also on disk.
    store->SetInt("RewarProgressBar", 3);
    EXPECT_EQ(store->GetFloat("RewarProgressBar", -1.0f), -1.0f);
    // The old store has to be closed before the new one is assigned, so that the reads below come
    // from the file and not from values held in memory.
    store.reset();
    store = SaveStore::open(file());
    EXPECT_EQ(store->GetInt("RewarProgressBar"), 3);
    EXPECT_EQ(store->GetFloat("RewarProgressBar", -1.0f), -1.0f);
}

TEST_F(SaveStoreTest, FloatsComeBackBitExactAfterReopening) {
    float bar = 0.0f;
    // Each addition rounds, so ten steps of 0.1f end one float above 1. Stored with too few
    // digits, the sum could come back as a different float.
    for (int i = 0; i < 10; ++i) bar += 0.1f;
    ASSERT_EQ(bar, 1.0000001f);
    ASSERT_GE(bar, 1.0f);

    // The edges of the format: largest, smallest normal and denormal values, both zeros,
    // infinities and NaNs. NaNs are the hard ones, since SQLite turns a NaN bound as a real into
    // NULL, and widening to double can change the bits of a NaN such as the last one.
    const std::vector<float> values = {
        bar,
        0.1f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        0.0f,
        -0.0f,
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(std::uint32_t{0xffc00000u}), // negative NaN
        std::bit_cast<float>(std::uint32_t{0x7fa00001u}), // NaN with a payload
    };
    {
        auto store = SaveStore::open(file());
        for (size_t i = 0; i < values.size(); ++i) store->SetFloat(floatKey(i), values[i]);
    }
    auto store = SaveStore::open(file());
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = floatKey(i);
        ASSERT_TRUE(store->HasKey(key)) << key;
        // The default 42 is none of the listed values, so a float that was not understood cannot
        // pass for a stored one.
        EXPECT_EQ(bitsOf(store->GetFloat(key, 42.0f)), bitsOf(values[i])) << key << " = " << values[i];
    }
}

TEST_F(SaveStoreTest, ValuesSurviveClosingAndReopening) {
    // The length is given because a plain literal would end at the zero byte and leave only "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = SaveStore::open(file());
        store->SetInt("level", 11);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetString("username", "Zoë 歯医者");
        store->SetString("empty", "");
        store->SetString("nul", withNul);
        // Longer than the largest SQLite page, 65536 bytes, so the value has to be spread over
        // several pages.
        store->SetString("long", std::string(100000, 'z'));
    }
    auto store = SaveStore::open(file());
    EXPECT_EQ(store->GetInt("level"), 11);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetString("username"), "Zoë 歯医者");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "x"), "");
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("long"), std::string(100000, 'z'));
}

// What a crash leaves: the main file and its -wal, with the committed writes only in the -wal.
TEST_F(SaveStoreTest, WritesAreCommittedAtOnceAndRecoveredFromTheWalAfterACrash) {
    // Stays open for the whole test: closing the last connection normally folds the -wal into the
    // main file and deletes it, and there would be no crash state left to copy.
    auto running = SaveStore::open(file());
    running->SetInt("coins", 250);
    running->SetFloat("RewarProgressBar", 0.7f);
    ASSERT_TRUE(fs::exists(file() + "-wal"));
    fs::copy_file(file(), file("crash.db"));
    // SQLite finds the log by name, the database's name plus -wal, so the copy has to be renamed
    // along with its database.
    fs::copy_file(file() + "-wal", file("crash.db-wal"));
    fs::copy_file(file(), file("nowal.db"));

    // The main file alone lacks them: the -wal holds committed data and must not be thrown away.
    EXPECT_FALSE(SaveStore::open(file("nowal.db"))->HasKey("coins"));

    auto recovered = SaveStore::open(file("crash.db"));
    EXPECT_EQ(recovered->GetInt("coins"), 250);
    EXPECT_EQ(recovered->GetFloat("RewarProgressBar"), 0.7f);
    EXPECT_TRUE(entriesStartingWith("crash.db.corrupt").empty());
}

// A closed store file holding enough rows to span several pages.
void writeSeveralPages(const std::string& path) {
    auto store = SaveStore::open(path);
    ASSERT_TRUE(store->persistent());
    store->SetInt("level", 7);
    store->SetInt("coins", 1234);
    // The fillers alone hold 300 x 100 = 30000 bytes, so cutting the file in half is sure to
    // remove rows. The store closes on return, which leaves the rows in the main file.
    for (int i = 0; i < 300; ++i) store->SetString("filler" + std::to_string(i), std::string(100, 'x'));
}

// A real database whose kv table has another shape.
void writeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // A check that does not return, unlike the one above, so the connection is closed even when
    // the statement fails.
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES('level', 3);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// One way to damage a store. The function is given the path and leaves a bad file there; a plain
// function pointer takes both named functions and lambdas without captures.
struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
};

class SaveStoreDamageTest : public SaveStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveStoreDamageTest, TheFileIsMovedAsideAndAFreshStoreStarts) {
    GetParam().damage(file());
    // Taken before the store opens, since opening moves the file away and puts a new one in its
    // place.
    const std::string damagedBytes = readBytes(file());

    engine::LogCapture log;
    auto store = SaveStore::open(file());
    EXPECT_TRUE(store->persistent());
    EXPECT_GE(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("moved damaged")) << log.text();

    const auto aside = entriesStartingWith("save.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u) << log.text();
    // The name ends in eight digits and six digits, with no further suffix for the first damaged
    // file of its name.
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(save\.db\.corrupt-\d{8}-\d{6})"))) << aside[0];
    // Compared outside the macro, so that a failure prints the message and not thousands of raw
    // bytes.
    EXPECT_TRUE(readBytes(dir_ / aside[0]) == damagedBytes) << "the damaged file was changed";
    EXPECT_NE(store->notice().find("kept as " + file(aside[0])), std::string::npos) << store->notice();

    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("level"), 0);
    EXPECT_EQ(store->GetInt("coins"), 0);
    // The new store has to be a working one on disk: the value is written, the store closed, and
    // the file opened once more.
    store->SetInt("coins", 5);
    store.reset();
    EXPECT_EQ(SaveStore::open(file())->GetInt("coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(Damage, SaveStoreDamageTest,
                         ::testing::Values(DamageCase{"Garbage",
                                                      [](const std::string& path) {
                                                          // Without SQLite's header at its start the file is
                                                          // not taken for a database at all.
                                                          writeBytes(path, std::string(5000, '\x5a') +
                                                                               "this is not a database");
                                                      }},
                                           DamageCase{"TruncatedToHalf",
                                                      [](const std::string& path) {
                                                          writeSeveralPages(path);
                                                          // Were a -wal left, rows could still be waiting
                                                          // there and halving the main file would not be the
                                                          // damage meant here.
                                                          ASSERT_FALSE(fs::exists(path + "-wal"));
                                                          // The start of the file survives, so it still looks
                                                          // like a database; only the pages behind it are
                                                          // missing.
                                                          fs::resize_file(path, fs::file_size(path) / 2);
                                                      }},
                                           DamageCase{"ForeignDatabase", writeForeignDatabase}),
                         [](const ::testing::TestParamInfo<DamageCase>& row) {
                             // The name becomes part of the test's name, where GoogleTest wants
                             // letters and digits without spaces.
                             return std::string(row.param.name);
                         });

// Rows only an outside edit could make: ignored with an error line, but never dropped from the file.
TEST_F(SaveStoreTest, UnreadableRowsAreLoggedAndKeptUntilRewritten) {
    // The temporary store is closed at the end of this statement, so the file and its table exist
    // before the rows are added by hand.
    SaveStore::open(file())->SetInt("level", 4);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // A row is a key, a type and a value, with 0 for int and 1 for float. Each row is wrong in its
    // own way: 1099511627776 is 2 to the 40th and fits no int, a float is NULL, type 9 does not
    // exist, and an int holds text.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES('coins', 0, 1099511627776), ('RewarProgressBar', 1, NULL), "
                           "('username', 9, 'Ann'), ('Music', 0, 'on')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::LogCapture log;
    auto store = SaveStore::open(file());
    // One error for each bad row, and the good row beside them still loads.
    EXPECT_EQ(log.errorCount(), 4) << log.text();
    EXPECT_EQ(store->GetInt("level"), 4);
    for (const char* key : {"coins", "RewarProgressBar", "username", "Music"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_TRUE(log.contains(std::string("'") + key + "'")) << key;
    }
    EXPECT_TRUE(entriesStartingWith("save.db.corrupt").empty());

    store->SetInt("coins", 12);
    store.reset();
    engine::LogCapture again;
    store = SaveStore::open(file());
    EXPECT_EQ(store->GetInt("coins"), 12);
    // Writing coins replaced its bad row with a good one. The other three are reported again,
    // which shows that they were left in the file.
    EXPECT_EQ(again.errorCount(), 3) << again.text();
}

// Written by hand or by another program: a real no float can hold reads as an infinity of its sign, which the
// game's clamped reads then bring into range.
TEST_F(SaveStoreTest, ARealBeyondAFloatReadsAsAnInfinity) {
    SaveStore::open(file())->SetInt("level", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // The largest float is about 3.4e38, while 1e300 is still an ordinary double, so SQLite keeps
    // it as it is.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES('RewarProgressBar', 1, 1e300), ('low', 1, -1e300)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = SaveStore::open(file());
    EXPECT_EQ(store->GetFloat("RewarProgressBar"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("low"), -std::numeric_limits<float>::infinity());
}

TEST_F(SaveStoreTest, TheWalAndShmOfADamagedFileMoveAsideWithIt) {
    writeBytes(file(), std::string(8192, '\x01'));
    writeBytes(file() + "-wal", "old wal");
    writeBytes(file() + "-shm", "old shm");
    auto store = SaveStore::open(file());
    // Sorted, these are the database, its -shm and its -wal, all with the same time stamp. Left in
    // place, the old log would sit beside a new database it does not belong to.
    const auto aside = entriesStartingWith("save.db.corrupt-");
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(aside[1], aside[0] + "-shm");
    EXPECT_EQ(aside[2], aside[0] + "-wal");
    // The -shm is only an index that SQLite rebuilds; the -wal is the one that holds data.
    EXPECT_EQ(readBytes(dir_ / aside[2]), "old wal");
    store->SetInt("level", 2);
    EXPECT_EQ(SaveStore::open(file())->GetInt("level"), 2);
}

// The name of a damaged file is only precise to the second, so a second move within that second
// has to pick another name instead of replacing the first file.
TEST_F(SaveStoreTest, DamageTwiceInOneSecondKeepsBothDamagedFiles) {
    writeBytes(file(), "first damage, long enough to be read as a header........................");
    SaveStore::open(file());
    writeBytes(file(), "second damage, long enough to be read as a header.......................");
    SaveStore::open(file());
    const auto aside = entriesStartingWith("save.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_TRUE(readBytes(dir_ / aside[0]) != readBytes(dir_ / aside[1]));
}

TEST_F(SaveStoreTest, AnUnwritablePlaceFallsBackToMemory) {
    // A plain file in the place of a parent folder makes creating the folder fail for any user,
    // while permission bits would not stop root.
    writeBytes(file("blocker"), "a file where a folder should be");
    const std::string path = file("blocker") + "/app/save.db";
    engine::LogCapture log;
    auto store = SaveStore::open(path);
    EXPECT_FALSE(store->persistent());
    // The path asked for is still reported, although nothing is stored there.
    EXPECT_EQ(store->path(), path);
    EXPECT_GE(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("memory")) << log.text();
    EXPECT_NE(store->notice().find("its folder cannot be created"), std::string::npos) << store->notice();

    store->SetInt("coins", 40);
    store->SetString("username", "Ann");
    EXPECT_EQ(store->GetInt("coins"), 40);
    EXPECT_EQ(store->GetString("username"), "Ann");
    EXPECT_EQ(readBytes(file("blocker")), "a file where a folder should be");
}

TEST_F(SaveStoreTest, MissingFoldersAreCreated) {
    const std::string path = file("a/b/c/save.db");
    SaveStore::open(path)->SetInt("level", 1);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(SaveStore::open(path)->GetInt("level"), 1);
}

// Keys have to reach SQL as bound data and be compared for equality. The list has quotes, pieces
// of statements, the wildcards % and _, and the empty string, which is a valid key.
TEST_F(SaveStoreTest, KeysThatLookLikeSqlAreJustKeys) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE kv; --", "\"quoted\"", "a'b", "%", "_", "", "key) VALUES(1,1,1); --", "level OR 1=1",
    };
    {
        auto store = SaveStore::open(file());
        store->SetInt("level", 9);
        // Each key gets a number of its own, from 100 to 107, so two keys that were taken for one
        // another would show. The key "level OR 1=1" holds 107 while level keeps its 9.
        for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    auto store = SaveStore::open(file());
    EXPECT_EQ(store->GetInt("level"), 9);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
    EXPECT_FALSE(store->HasKey("level OR 1"));
}

TEST_F(SaveStoreTest, TheDefaultPathFollowsTheEnvironmentUnderTheApplicationsNames) {
    const engine::AppIdentity app{.dataFolder = "tinyapp", .saveVariable = "TINYAPP_SAVE"};
    {
        // The application's own variable names the whole file and wins over the data folder, which
        // is set here as well.
        ScopedEnv save("TINYAPP_SAVE", "/tmp/x/custom.db");
        ScopedEnv data("XDG_DATA_HOME", "/data");
        EXPECT_EQ(SaveStore::defaultPath(app), "/tmp/x/custom.db");
        // Without a variable of its own the application's save is where its folder says.
        EXPECT_EQ(SaveStore::defaultPath({.dataFolder = "tinyapp"}), "/data/tinyapp/save.db");
    }
    ScopedEnv save("TINYAPP_SAVE", nullptr);
    {
        ScopedEnv data("XDG_DATA_HOME", "/data");
        EXPECT_EQ(SaveStore::defaultPath(app), "/data/tinyapp/save.db");
    }
    ScopedEnv home("HOME", "/home/ann");
    // An empty or relative XDG_DATA_HOME counts as not set, and the path falls back to HOME. The
    // cast gives the list one element type, since a bare nullptr beside string literals would not
    // compile.
    for (const char* data : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv unset("XDG_DATA_HOME", data);
        EXPECT_EQ(SaveStore::defaultPath(app), "/home/ann/.local/share/tinyapp/save.db")
            << (data ? data : "unset");
    }
}

TEST(SaveStoreInMemory, PathsThatNameNoFileAreNotPersistent) {
    // SQLite opens both names without an error, the empty one as a temporary database and the
    // other in memory, so the store has to report by itself that nothing will last.
    for (const char* path : {"", ":memory:"}) {
        engine::LogCapture log;
        auto store = SaveStore::open(path);
        EXPECT_FALSE(store->persistent()) << path;
        EXPECT_GE(log.errorCount(), 1);
    }
}

TEST(SaveStoreInMemory, WorksWithoutAFile) {
    auto store = SaveStore::openInMemory();
    EXPECT_FALSE(store->persistent());
    store->SetFloat("RewarProgressBar", 0.2f);
    EXPECT_EQ(store->GetFloat("RewarProgressBar"), 0.2f);
}

// What another program (or the next run) finds in the file: key -> value as text.
std::map<std::string, std::string> rowsInFile(const std::string& path) {
    // Reads through a connection of its own, so it sees committed rows only and nothing a running
    // batch still holds. If the file or its table cannot be read, the map stays empty.
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr) == SQLITE_OK)
            while (sqlite3_step(select) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        // Must come before the close, which refuses while a statement is alive. A statement that
        // failed to prepare is null here, and finalizing null does nothing.
        sqlite3_finalize(select);
    }
    // SQLite hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return rows;
}

// Changes the file from outside the store, the way another program would. The message is read
// before the close, because it belongs to the connection.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(SaveStoreTest, ABatchReachesTheFileAsOneCommitWhenItsOutermostScopeEnds) {
    auto store = SaveStore::open(file());
    store->SetInt("level", 3);
    {
        // The batch lasts as long as this object: its end commits. The inner one below ends first
        // but commits nothing, because an outer one is still open.
        SaveStore::Batch batch(*store);
        store->SetInt("level", 4);
        store->SetInt("coins", 50);
        {
            SaveStore::Batch inner(*store);
            store->SetFloat("RewarProgressBar", 0.1f);
        }
        EXPECT_EQ(store->GetInt("level"), 4) << "reads see the batch at once";
        EXPECT_EQ(store->GetFloat("RewarProgressBar"), 0.1f) << "the inner batch's values too";
        EXPECT_EQ(rowsInFile(file()), (std::map<std::string, std::string>{{"level", "3"}}))
            << "nothing is committed before the outermost batch ends, not even the inner one";

        // Killed now: the file and its -wal as they stand hold none of the batch.
        fs::copy_file(file(), file("killed.db"));
        // The log is copied too, since committed rows may be only there; without it the copy could
        // lack level 3 for the wrong reason.
        if (fs::exists(file() + "-wal")) fs::copy_file(file() + "-wal", file("killed.db-wal"));
        auto killed = SaveStore::open(file("killed.db"));
        EXPECT_EQ(killed->GetInt("level"), 3);
        EXPECT_FALSE(killed->HasKey("coins"));
        EXPECT_FALSE(killed->HasKey("RewarProgressBar"));
    }
    // SQLite prints a real with 15 digits: 0.1f widened to double is 0.10000000149011612, which
    // gives the text expected here.
    EXPECT_EQ(rowsInFile(file()),
              (std::map<std::string, std::string>{
                  {"RewarProgressBar", "0.100000001490116"}, {"coins", "50"}, {"level", "4"}}));
    store->SetInt("coins", 60);
    EXPECT_EQ(rowsInFile(file())["coins"], "60") << "after the batch each write commits on its own again";
    store.reset();
    auto reopened = SaveStore::open(file());
    EXPECT_EQ(reopened->GetInt("level"), 4);
    EXPECT_EQ(reopened->GetFloat("RewarProgressBar"), 0.1f);
}

// A write the file refuses in the middle of a batch: the file keeps none of the batch, the game keeps all.
class SaveStoreBatchFailureTest : public SaveStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveStoreBatchFailureTest, AFailedWriteRollsTheWholeBatchBackAndIsLogged) {
    auto store = SaveStore::open(file());
    store->SetInt("level", 1);
    // Installed behind the store's back: its prepared write picks the trigger up.
    runSql(file(), std::string("CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' BEGIN "
                               "SELECT RAISE(") +
                       GetParam() + ", 'refused'); END");
    engine::LogCapture log;
    {
        // Declared after the log capture and so destroyed before it, which means the rollback at
        // the end of the scope is still captured.
        SaveStore::Batch batch(*store);
        store->SetInt("level", 2);
        store->SetInt("poison", 1);
        // Comes after the refused write. It must not slip into the file on its own, which could
        // happen if the failure had already ended the transaction.
        store->SetInt("coins", 9);
    }
    EXPECT_TRUE(log.contains("rolled back")) << log.text();
    EXPECT_TRUE(log.contains("'poison'")) << log.text();
    EXPECT_EQ(rowsInFile(file()), (std::map<std::string, std::string>{{"level", "1"}}))
        << "none of the batch, also not the write after the failed one";
    EXPECT_EQ(store->GetInt("level"), 2);
    EXPECT_EQ(store->GetInt("coins"), 9);

    // level, poison and coins: the writes of the batch stay in memory and are counted until a
    // commit brings them to the file.
    EXPECT_EQ(store->unsavedKeys(), 3u);

    // The refusal goes (a disk with room again): the next write takes the whole batch to the file with it.
    runSql(file(), "DROP TRIGGER refuse");
    store->SetInt("coins", 10);
    EXPECT_EQ(rowsInFile(file()),
              (std::map<std::string, std::string>{{"coins", "10"}, {"level", "2"}, {"poison", "1"}}))
        << "the next write is not caught in a transaction left open, and brings what the file missed";
    EXPECT_EQ(store->unsavedKeys(), 0u);
}

// The three kinds leave SQLite in different states: ABORT undoes the statement, FAIL stops it
// without undoing, and both keep the transaction open, while ROLLBACK ends the transaction itself.
// The store has to reach the same result from each.
INSTANTIATE_TEST_SUITE_P(RaiseKinds, SaveStoreBatchFailureTest,
                         ::testing::Values("ABORT", "FAIL", "ROLLBACK"));

TEST_F(SaveStoreTest, AFileAnotherProgramHoldsLockedIsNotCalledDamaged) {
    SaveStore::open(file())->SetInt("coins", 7);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // The transaction is left open on purpose, so that the other connection holds its lock while
    // the store opens.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO kv VALUES('level', 0, 5);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    engine::LogCapture log;
    auto store = SaveStore::open(file());
    // Gives up the lock and the uncommitted row, so the last open of the test can succeed and find
    // coins at 7.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_FALSE(store->persistent());
    EXPECT_NE(store->notice().find("locked by another program"), std::string::npos) << store->notice();
    EXPECT_NE(store->notice().find("memory only"), std::string::npos) << store->notice();
    // A lock has to be told apart from damage: had the file been taken for a damaged one, good
    // progress would have been moved aside.
    EXPECT_EQ(store->notice().find("integrity"), std::string::npos) << store->notice();
    EXPECT_TRUE(entriesStartingWith("save.db.corrupt").empty()) << "a locked file is not damaged";
    EXPECT_EQ(SaveStore::open(file())->GetInt("coins"), 7);
}

TEST_F(SaveStoreTest, AFileThatOpensCleanlyHasNothingToTell) {
    // Each call opens and closes the file, so the second one meets a file the store itself has
    // written and closed.
    EXPECT_EQ(SaveStore::open(file())->notice(), "");
    EXPECT_EQ(SaveStore::open(file())->notice(), "") << "nor when it opens again";
}

} // namespace

// The browser build copies the file to lasting storage when it is told: each time, what it copies must
// already hold the commit, and a batch is one commit, a refused one none.
TEST_F(SaveStoreTest, TheCommitListenerIsToldOnceACommitHasReachedTheFile) {
    auto store = SaveStore::open(file());
    std::vector<std::map<std::string, std::string>> seen;
    // The listener reads the file through another connection at the moment it is called, so an
    // early call would record old rows. It is shared by the whole process and refers to local
    // variables, so it has to be cleared before the test ends.
    engine::SetCommitListener([&] { seen.push_back(rowsInFile(file())); });

    store->SetInt("level", 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back()["level"], "2");
    {
        SaveStore::Batch batch(*store);
        store->SetInt("level", 3);
        {
            SaveStore::Batch inner(*store);
            store->SetInt("coins", 40);
        }
        EXPECT_EQ(seen.size(), 1u) << "nothing is told before the outermost batch ends";
    }
    // Two commits up to here: the single write and the outer batch. The inner batch adds no call
    // of its own.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), (std::map<std::string, std::string>{{"coins", "40"}, {"level", "3"}}));

    runSql(file(), "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END");
    {
        engine::LogCapture log;
        store->SetInt("poison", 1);
        // Ends before the log capture does, so the error of its rollback is caught and not printed
        // among the test output.
        SaveStore::Batch batch(*store);
        store->SetInt("coins", 50);
        store->SetInt("poison", 2);
    }
    EXPECT_EQ(seen.size(), 2u) << "a refused write or a rolled-back batch reached no file";

    auto analytics = engine::SqliteAnalytics::open(file("analytics.db"));
    analytics->LogEvent("level_start", "level", "3");
    // The analytics events go to another file but tell the same listener, which makes the third
    // call.
    EXPECT_EQ(seen.size(), 3u) << "the analytics file's events are commits too";
    engine::SetCommitListener({});
}

TEST_F(SaveStoreTest, AFullDiskIsToldOnceAndWhatItRefusedIsSavedWhenRoomComesBack) {
    auto store = SaveStore::open(file());
    store->SetInt("level", 1);
    store->SetInt("coins", 10);
    std::vector<std::string> told;
    store->onWriteProblem([&](const std::string& problem) { told.push_back(problem); });
    {
        // Stands in for a full disk until the end of its scope: files may not grow beyond the
        // given size, so writes to the store fail.
        const FileSizeCap full(FileSizeCap::largestOf(file()));
        engine::LogCapture log;
        // Twenty refused writes to one key, from 100 up to 119. Only the last value matters later,
        // and the player is told once, not twenty times.
        for (int i = 0; i < 20; ++i) store->SetInt("coins", 100 + i);
        {
            SaveStore::Batch purchase(*store);
            store->SetInt("TeethPrice", 1);
            store->SetInt("TeethUnlock3", 1);
        }
        ASSERT_EQ(told.size(), 1u) << log.text();
        EXPECT_NE(told[0].find("progress cannot be saved in " + file()), std::string::npos) << told[0];
        EXPECT_EQ(log.errorCount(), 1) << "one line for the stretch, not one per write:\n" << log.text();
        EXPECT_EQ(store->GetInt("coins"), 119) << "the game goes on with its values";
        EXPECT_EQ(store->GetInt("TeethUnlock3"), 1);
        // The file still holds the last good commit, neither one of the twenty values nor half of
        // the purchase.
        EXPECT_EQ(rowsInFile(file()), (std::map<std::string, std::string>{{"coins", "10"}, {"level", "1"}}));
    }
    // A write to another key is enough to bring the missed ones along: coins arrives as 119, with
    // both halves of the purchase.
    store->SetInt("level", 2);
    EXPECT_EQ(rowsInFile(file()),
              (std::map<std::string, std::string>{
                  {"TeethPrice", "1"}, {"TeethUnlock3", "1"}, {"coins", "119"}, {"level", "2"}}))
        << "with room again the first write brings everything the file missed, in one commit";
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(store->unsavedKeys(), 0u);
}

TEST_F(SaveStoreTest, ClosingOnAFullDiskKeepsWhatWasStored) {
    auto store = SaveStore::open(file());
    store->SetInt("level", 4);
    store->SetString("username", "Ann");
    {
        // The store is closed inside this scope, so its last attempt to save has to fail as well
        // and must not harm what is already there.
        const FileSizeCap full(FileSizeCap::largestOf(file()));
        {
            SaveStore::Batch outcome(*store);
            store->SetInt("level", 5);
            store->SetInt("coins", 40);
        }
        store->SetInt("coins", 50);
        // Closing tries to fold the log into the file, which may not grow either, and to write what it
        // missed.
        store.reset();
    }
    engine::LogCapture log;
    auto reopened = SaveStore::open(file());
    EXPECT_TRUE(reopened->notice().empty()) << reopened->notice();
    EXPECT_TRUE(entriesStartingWith("save.db.corrupt").empty());
    // The level from before the disk was full. The refused batch left no trace, so coins, which
    // was first set in it, is absent.
    EXPECT_EQ(reopened->GetInt("level"), 4);
    EXPECT_EQ(reopened->GetString("username"), "Ann");
    EXPECT_FALSE(reopened->HasKey("coins"));
}

TEST_F(SaveStoreTest, AFileThatCannotBeWrittenAtAllIsStillReadForTheRun) {
    {
        auto store = SaveStore::open(file());
        store->SetInt("level", 6);
        store->SetString("username", "Ann");
    }
    // Read after the store has closed, so the comparison at the end covers what was in the file
    // before the failed run.
    const std::map<std::string, std::string> before = rowsInFile(file());
    {
        // Under the log's 32 KiB index: the store cannot open for writing at all.
        const FileSizeCap full(FileSizeCap::largestOf(file()));
        auto store = SaveStore::open(file());
        // Not persistent, yet not empty either: the saved rows are loaded and the run goes on in
        // memory.
        EXPECT_FALSE(store->persistent());
        EXPECT_NE(store->notice().find("the game goes on from the progress saved there"), std::string::npos)
            << store->notice();
        EXPECT_EQ(store->GetInt("level"), 6) << "the player's progress, not a first start";
        EXPECT_EQ(store->GetString("username"), "Ann");
        // Changes the value in memory only; the check after the scope shows that the file did not
        // take it.
        store->SetInt("level", 7);
        EXPECT_EQ(store->GetInt("level"), 7);
    }
    EXPECT_EQ(rowsInFile(file()), before) << "the file is left as it was";
    EXPECT_TRUE(entriesStartingWith("save.db.corrupt").empty());
}

TEST_F(SaveStoreTest, WhatTheFileMissedIsWrittenWhenTheGameClosesWithRoomAgain) {
    auto store = SaveStore::open(file());
    store->SetInt("level", 4);
    {
        const FileSizeCap full(FileSizeCap::largestOf(file()));
        // Declared after the cap and so ended before it: the commit is tried, and refused, while
        // the disk still counts as full.
        SaveStore::Batch outcome(*store);
        store->SetInt("level", 5);
        store->SetInt("coins", 40);
    }
    EXPECT_EQ(store->unsavedKeys(), 2u);
    // No write follows once there is room again, so closing alone has to bring the two missed keys
    // to the file.
    store.reset();
    EXPECT_EQ(rowsInFile(file()), (std::map<std::string, std::string>{{"coins", "40"}, {"level", "5"}}));
}
