// Wrong files, paths and settings given to the executable: each gets one line naming the problem, the run
// keeps what it can (a save path it cannot use becomes a memory-only save, a font it cannot read the
// installed one), and nothing the player owns is moved or lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/WindowedRun.h"
#include "content/SaveKeys.h"
#include "engine/save/SaveStore.h"
#include "support/AppRunSupport.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory for one test, named from the process id and the test's name so that test
// processes running side by side do not share it. The constructor first clears what an earlier
// process with the same id may have left, and the destructor deletes the whole tree. It starts
// with a single entry, "a folder", which the tests pass where a file is expected.
struct Folder {
    fs::path path;
    Folder() {
        path = fs::temp_directory_path() / ("smile-bad-input-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path / "a folder");
    }
    ~Folder() { fs::remove_all(path); }
    // Returns a string instead of a path, so the result goes straight into argument lists and into
    // the messages the tests expect.
    std::string operator/(const char* name) const { return (path / name).string(); }
};

using app_test::AppRun;
using app_test::run;

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

} // namespace

TEST(BadInput, AFileOptionThatNamesAFolderOrAMissingPlaceIsRefusedInOneLine) {
    const Folder dir;
    const std::string save = dir / "save.db";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // The exit code depends on the direction: a file to be read that is no good is bad input,
    // while a recording that cannot be written is a failed run.
    const Case cases[] = {
        {{"--content", dir / "a folder"}, kExitBadInput, "(file): it is a folder, not a file"},
        {{"--content", dir / "missing.json"}, kExitBadInput, "(file): cannot open the file for reading"},
        {{"--input-script", dir / "a folder"}, kExitBadInput, "is a folder, not a file"},
        {{"--input-script", dir / "missing.txt"}, kExitBadInput, "cannot read input script"},
        {{"--record-mix", dir / "a folder"},
         kExitFailed,
         "cannot be recorded to " + (dir / "a folder") + ": it is a folder"},
        {{"--record-mix", dir / "no such folder/mix.wav"}, kExitFailed, "its folder does not exist"},
    };
    for (const Case& c : cases) {
        // Two frames and a save inside the scratch folder keep a run that does start short and
        // away from the player's own save.
        std::vector<std::string> args{"--headless", "--frames", "2", "--save", save};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const AppRun r = run(args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_LE(lines(r.err), 2) << "a line naming the problem (and the catalogue's verdict): " << r.err;
    }
    // These commands take the path as their own value and need no save. On Linux a directory can
    // open as a stream that yields nothing, and parsing that would blame the JSON instead of the
    // path.
    for (const char* command : {"--check-content", "--assign-teeth"}) {
        const AppRun r = run({command, dir / "a folder"});
        EXPECT_EQ(r.code, kExitBadInput) << command;
        EXPECT_EQ(r.err.find("malformed JSON"), std::string::npos)
            << "a folder is not a file of bad JSON: " << r.err;
    }
}

TEST(BadInput, ASavePathThatIsAFolderIsLeftAloneAndTheRunPlaysFromMemory) {
    const Folder dir;
    // This file is the witness: it must still be there, under the same name, after both runs.
    std::ofstream(dir.path / "a folder" / "keep.txt") << "the player's own file";
    // The path can come from the environment variable or from --save; both must end in the same
    // message and the same memory-only run.
    for (const bool fromVariable : {false, true}) {
        const ScopedEnv variable("SMILECLINIC_SAVE", fromVariable ? (dir / "a folder").c_str() : nullptr);
        const AppRun r = fromVariable ? run({"--headless", "--frames", "2"})
                                      : run({"--headless", "--frames", "2", "--save", dir / "a folder"});
        EXPECT_EQ(r.code, kExitOk) << r.err;
        EXPECT_NE(
            r.err.find("progress cannot be kept in " + (dir / "a folder") + " (it is a folder, not a file)"),
            std::string::npos)
            << r.err;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_NE(r.out.find("(in memory only)"), std::string::npos) << r.out;
        // Not moved aside as a damaged save, nothing written beside it.
        EXPECT_TRUE(fs::is_regular_file(dir.path / "a folder" / "keep.txt"));
        // The iterator does not descend, so keep.txt is not counted. A renamed copy, a new save or
        // an analytics file beside the folder would make the count 2 or more.
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path)) ++entries;
        EXPECT_EQ(entries, 1) << "only the folder itself";
    }
}

TEST(BadInput, AHostileSaveIsReadInRangeAndPlayedWithoutLosingTheRest) {
    const Folder dir;
    const std::string save = dir / "save.db";
    {
        auto store = engine::SaveStore::open(save);
        // The stored level is an index from 0, so 9999 lies far past a catalogue of 30 levels.
        // With the negative wallet below, it must come out as "level 30, 0 coins" in the run's
        // report.
        store->SetInt(SaveKeys::level, 9999);
        store->SetInt(SaveKeys::coins, -50);
        store->SetInt(SaveKeys::SelectedPlayer, 0);
        store->SetInt(SaveKeys::character, 1000);
        store->SetInt(SaveKeys::TeethDesign, -3);
        store->SetInt(SaveKeys::ChairDesign, std::numeric_limits<int>::max());
        store->SetFloat(SaveKeys::RewarProgressBar, std::numeric_limits<float>::quiet_NaN());
        store->SetString(SaveKeys::RewarProgressText, "not a number");
        // The bytes ff and fe never occur in valid UTF-8. With the 5000 letters they make the 5002
        // bytes checked at the end, so neither the length nor the encoding may lead to the name
        // being cut or rewritten.
        store->SetString(SaveKeys::username, std::string(5000, 'x') + "\xff\xfe");
        store->SetInt(SaveKeys::Music, 7);
    }
    // Into the level and some way through it, with the menu and the level read from that save.
    const AppRun r = run({"--headless", "--play", "--seconds", "15", "--save", save});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(r.out.find("level 30, 0 coins"), std::string::npos) << r.out;
    // Opened again after the run, so the check reads what the file holds now and not what the
    // first store object remembers.
    const auto store = engine::SaveStore::open(save);
    EXPECT_EQ(store->GetString(SaveKeys::username).size(), 5002u) << "what cannot hurt is kept as it is";
}

TEST(BadInput, AnUnknownAdSwitchIsNamedOnceAndTheLocalAdsServe) {
    const Folder dir;
    const ScopedEnv variable("SMILECLINIC_ADS", "sometimes");
    const AppRun r = run({"--headless", "--frames", "2", "--save", dir / "save.db"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_NE(
        r.err.find("smileclinic: SMILECLINIC_ADS has an unknown value 'sometimes' (local, fail, novideo, "
                   "fast); using local"),
        std::string::npos)
        << r.err;
    // Exactly one line, so the variable is reported once however often the run consults it.
    EXPECT_EQ(lines(r.err), 1) << r.err;
}

TEST(BadInput, AFontVariableNamingNoReadableFontFallsBackToTheInstalledFont) {
    const Folder dir;
    // This file exists and opens, so only a look at its contents can refuse it; the .ttf ending
    // must not be enough.
    std::ofstream(dir.path / "notes.ttf") << "these are notes, not glyphs";
    struct Case {
        std::string value;
        std::string why;
    };
    const Case cases[] = {
        {dir / "missing.ttf", "cannot open"},
        {dir / "a folder", "it is a folder, not a font file"},
        {dir / "notes.ttf", "not a TrueType font"},
    };
    for (const Case& c : cases) {
        const ScopedEnv variable("SMILECLINIC_FONT", c.value.c_str());
        std::ostringstream err;
        // Called directly, without a run, so the check needs neither a window nor a GL context.
        const auto places = UsableFontPlaces("SMILECLINIC_FONT", err);
        EXPECT_FALSE(places.overrideFile) << c.value;
        EXPECT_NE(err.str().find("smileclinic: SMILECLINIC_FONT=" + c.value + ": "), std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find(c.why), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("; using the installed font"), std::string::npos) << err.str();
    }
    // With no variable set there is nothing to complain about: the installed font is used and no
    // message is written. Only a value that was given and cannot be used is reported.
    const ScopedEnv unset("SMILECLINIC_FONT", nullptr);
    std::ostringstream quiet;
    EXPECT_FALSE(UsableFontPlaces("SMILECLINIC_FONT", quiet).overrideFile);
    EXPECT_TRUE(quiet.str().empty());
}
