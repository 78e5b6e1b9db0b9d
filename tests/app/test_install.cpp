/*
 * Drives the game in-process through its command line and checks what an installed copy shows:
 * help, version, the data lookup and a drawn picture. A run takes an argument list through
 * ParseCommandLine to RunGame and hands back the exit code with both streams as text. Tests that
 * write files keep them in a Scratch folder, and those that point the game at other data hold a
 * ScopedEnv until the test ends. The help test starts no game and compares texts.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
    // The process id and the test name keep parallel runs apart. current_test_info() is null
    // outside a running test, so a Scratch can only be made while one runs.
    fs::path path =
        fs::temp_directory_path() / ("smile-install-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Scratch() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() { fs::remove_all(path); }
};

struct GameRun {
    int code;
    std::string out, err;
};

// A rejected command line never reaches RunGame: it comes back as kExitBadInput with the parser's
// message in err, so a test reads it like a failed run.
GameRun run(const std::vector<std::string>& args) {
    const ParsedOptions parsed = ParseCommandLine(args);
    if (!parsed.ok()) return {kExitBadInput, "", parsed.error};
    std::ostringstream out, err;
    const int code = RunGame(parsed.options, out, err);
    return {code, out.str(), err.str()};
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Collects capture group 1 of every match, so the pattern needs a group. The set drops repeats and
// order, so help and manual may mention an option any number of times.
std::set<std::string> optionsIn(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1]);
    return found;
}

} // namespace

TEST(Install, HelpAndTheManualPageListTheSameOptionsAndEveryOneIsTakenByTheParser) {
    const std::string help = UsageText();
    const std::set<std::string> inHelp = optionsIn(help, std::regex(R"((--[a-z][a-z-]+))"));
    // Guards the comparison further down: a pattern that matched nothing would leave two empty
    // sets, and those are equal.
    ASSERT_GE(inHelp.size(), 20u);
    for (const std::string& option : inHelp) {
        SCOPED_TRACE(option);
        // The option is passed without its value, so other parse errors are accepted here and only
        // an unknown argument fails.
        const ParsedOptions parsed = ParseCommandLine({option});
        EXPECT_EQ(parsed.error.find("unknown argument"), std::string::npos) << parsed.error;
    }
    // groff writes a dash in an option as \-.
    std::string manual = readFile(fs::path(SMILE_SOURCE_DIR) / "app/desktop/smileclinic.6");
    manual = std::regex_replace(manual, std::regex(R"(\\-)"), "-");
    EXPECT_EQ(optionsIn(manual, std::regex(R"((--[a-z][a-z-]+))")), inHelp);
    // The keys, every variable the game reads, and the exit codes.
    for (const char* word : {"Escape", "  P ", "  N ", "  R ", "SMILECLINIC_SAVE", "SMILECLINIC_ADS",
                             "SMILECLINIC_FONT", "SMILECLINIC_DATA", "XDG_DATA_HOME", "XDG_DATA_DIRS", "HOME",
                             "Exit codes", "  0  ", "  1  ", "  2  ",
                             "--frames N             stop after N "
                             "frames (a headless or a window run)"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    for (const char* word : {"SMILECLINIC_SAVE", "SMILECLINIC_ADS", "SMILECLINIC_FONT", "SMILECLINIC_DATA",
                             "EXIT STATUS", "KEYS"})
        EXPECT_NE(manual.find(word), std::string::npos) << word;
}

TEST(Install, VersionIsPrintedAndNothingElseRuns) {
    const GameRun r = run({"--version"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, VersionText());
    // Comparing with VersionText() alone would accept any wording. regex_match must cover the
    // whole output, so one extra printed line fails too.
    EXPECT_TRUE(std::regex_match(r.out, std::regex("smileclinic [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"))) << r.out;
}

TEST(Install, WithoutItsDataTheGameSaysWhereItLookedAndWhatToSet) {
    Scratch dir;
    const ScopedEnv data("SMILECLINIC_DATA", (dir.path / "empty").c_str());
    const GameRun r = run({"--headless", "--frames", "1", "--save", (dir.path / "s.db").string()});
    EXPECT_EQ(r.code, kExitBadInput);
    EXPECT_NE(r.err.find((dir.path / "empty" / "levels.json").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("set SMILECLINIC_DATA"), std::string::npos) << r.err;
}

TEST(Install, TheDataVariableNamesTheFolderTheCatalogueIsReadFrom) {
    Scratch dir;
    fs::create_directories(dir.path / "data");
    fs::copy_file(fs::path(SMILE_SOURCE_DIR) / "assets/levels.json", dir.path / "data/levels.json");
    const ScopedEnv data("SMILECLINIC_DATA", (dir.path / "data").c_str());
    const GameRun r = run({"--headless", "--frames", "1", "--save", (dir.path / "s.db").string()});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(r.out.find("content: " + (dir.path / "data/levels.json").string()), std::string::npos) << r.out;
}

// A landscape window keeps the game's portrait shape: black bars at the sides, the game whole between them.
TEST(Install, ALandscapePictureShowsTheWholeGameBetweenBars) {
    Scratch dir;
    const fs::path shot = dir.path / "landscape.png";
    const GameRun r = run({"--screenshot", shot.string(), "--at", "1", "--window-size", "640x360", "--save",
                           (dir.path / "s.db").string()});
    // Only this message skips the test; a run that fails for another reason goes on to the
    // assertion below.
    if (r.code == kExitFailed && r.err.find("no picture can be drawn") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << r.err;
    ASSERT_EQ(r.code, kExitOk) << r.err;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);
    // Adds red, green and blue (at most 765), so a nearly black pixel still counts as bar. For x
    // 222, y 180 the offset is (180 * 640 + 222) * 4 = 461688.
    const auto lit = [&](int x, int y) {
        const stbi_uc* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
        return p[0] + p[1] + p[2] > 30;
    };
    // The game is 203x360 from x = 219 (9:16 of the height); the splash's backdrop covers all of it.
    for (int y : {0, 180, 359}) {
        SCOPED_TRACE(y);
        // The game covers x 219 to 421. The probes at 210 and 430 lie outside it and 222 and 418
        // just inside, so an edge rounded by one pixel changes no answer.
        EXPECT_FALSE(lit(0, y));
        EXPECT_FALSE(lit(210, y));
        EXPECT_TRUE(lit(222, y));
        EXPECT_TRUE(lit(320, y));
        EXPECT_TRUE(lit(418, y));
        EXPECT_FALSE(lit(430, y));
        EXPECT_FALSE(lit(639, y));
    }
    stbi_image_free(pixels);
}
