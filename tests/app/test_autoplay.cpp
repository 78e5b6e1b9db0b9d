// The autoplay player through the executable's own path: it plays the shipped levels in order with one line
// each, and the careless style reaches the failures of the filler and the pliers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameApp.h"

namespace fs = std::filesystem;

namespace {

struct Played {
    int code = 0;
    std::vector<std::string> lines;
    std::string out, err;
};

Played autoplay(std::vector<std::string> extra, bool headless = true) {
    const fs::path save =
        fs::temp_directory_path() /
        ("smile-autoplay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         ".db");
    fs::remove(save);
    std::vector<std::string> args{"--save", save.string()};
    if (headless) args.insert(args.begin(), "--headless");
    args.insert(args.end(), extra.begin(), extra.end());
    const ParsedOptions parsed = ParseCommandLine(args);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::ostringstream out, err;
    Played p;
    p.code = RunGame(parsed.options, out, err);
    p.out = out.str();
    p.err = err.str();
    std::istringstream text(p.out);
    for (std::string line; std::getline(text, line);)
        if (line.rfind("level ", 0) == 0 || line.rfind("autoplay:", 0) == 0) p.lines.push_back(line);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
    return p;
}

TEST(Autoplay, PlaysEveryShippedLevelInOrderWithoutFailingOne) {
    const Played p = autoplay({"--autoplay", "30"});
    ASSERT_EQ(p.code, kExitOk) << p.err;
    ASSERT_EQ(p.lines.size(), 31u) << p.out;
    for (int level = 1; level <= 30; ++level) {
        const std::string& line = p.lines[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(line.rfind("level " + std::to_string(level) + " complete: ", 0), 0u) << line;
        EXPECT_NE(line.find("pain peak"), std::string::npos) << line;
        EXPECT_EQ(line.find("reward 0"), std::string::npos) << line;
    }
    EXPECT_EQ(p.lines.back().rfind("autoplay: 30 of 30 levels played, 30 complete, 0 failed, ", 0), 0u)
        << p.lines.back();
    // The careful player never lets the meter cut a reward: the first level pays its full 40 coins.
    EXPECT_NE(p.lines[0].find("Dirt 2; "), std::string::npos);
    EXPECT_NE(p.lines[0].find("reward 40"), std::string::npos) << p.lines[0];
}

TEST(Autoplay, CarelessPlayFailsTheFillerAndThePliersOnAFullMeter) {
    struct Case {
        const char* level;
        const char* expected;
    };
    // Level 8 pulls a tooth first; level 27's filling comes at a level index where 2 s of contact hurt too
    // much.
    const Case cases[] = {{"8", "level 8 failed: Change 1 + Fill 1; "},
                          {"27", "level 27 failed: Dirt 2 + Fill 2 + Shape 1 + Braces 2; "}};
    for (const Case& c : cases) {
        const Played p = autoplay({"--autoplay", "1", "--bad-play", "--start-level", c.level});
        ASSERT_EQ(p.code, kExitOk) << p.err;
        ASSERT_EQ(p.lines.size(), 2u) << p.out;
        EXPECT_EQ(p.lines[0].rfind(c.expected, 0), 0u) << p.lines[0];
        EXPECT_NE(p.lines[0].find("pain peak 1.00, reward 0"), std::string::npos) << p.lines[0];
        EXPECT_NE(p.lines[1].find("0 complete, 1 failed"), std::string::npos) << p.lines[1];
    }
}

// The pliers' clip ran on after the failure and its end completed the level and paid it; the next run then
// started a level on.
TEST(Autoplay, AFailedLevelIsPlayedAgainAndNeverPaid) {
    const Played p = autoplay({"--autoplay", "2", "--bad-play", "--start-level", "24"});
    ASSERT_EQ(p.code, kExitOk) << p.err;
    ASSERT_EQ(p.lines.size(), 3u) << p.out;
    EXPECT_EQ(p.lines[0].rfind("level 24 failed: ", 0), 0u) << p.lines[0];
    EXPECT_EQ(p.lines[1].rfind("level 24 ", 0), 0u) << p.lines[1];
}

// Two pulls with a painting between them: the pliers took the second task's tooth while the first was done,
// and its pull was counted for the painting, leaving the last task nothing to do.
TEST(Autoplay, ALevelWithAnotherTaskBetweenTwoPullsIsFinished) {
    std::ifstream in(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
    nlohmann::json catalogue = nlohmann::json::parse(in);
    catalogue["_LevelsData"]["_Levels"][0]["_gamePlays"] = nlohmann::json::parse(
        R"([{"type": "Change", "_teeths": [{"teethPosition": 7}]},
            {"type": "Color", "_teeths": [{"teethPosition": 10}]},
            {"type": "Change", "_teeths": [{"teethPosition": 6}]}])");
    const fs::path content = fs::temp_directory_path() / "smile-autoplay-two-pulls.json";
    std::ofstream(content) << catalogue.dump();
    const Played p = autoplay({"--autoplay", "1", "--content", content.string()});
    fs::remove(content);
    ASSERT_EQ(p.code, kExitOk) << p.err;
    ASSERT_EQ(p.lines.size(), 2u) << p.out;
    EXPECT_EQ(p.lines[0].rfind("level 1 complete: Change 1 + Color 1 + Change 1; ", 0), 0u) << p.lines[0];
}

TEST(Autoplay, APictureOfTheBotAtWorkEndsTheRunAtItsTime) {
    const fs::path shot = fs::temp_directory_path() / "smile-autoplay-pull.png";
    fs::remove(shot);
    // The clinic view is in 4.7 s after the scene loads, the bot taps play and the close-up comes 5 s later:
    // 12.3 s is 2.5 s into the level, the pliers at work.
    const Played p = autoplay(
        {"--autoplay", "1", "--start-level", "8", "--screenshot", shot.string(), "--at", "12.3"}, false);
    if (p.code == kExitFailed && p.err.find("no picture can be drawn") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << p.err;
    ASSERT_EQ(p.code, kExitOk) << p.err;
    EXPECT_NE(p.out.find("screenshot: " + shot.string() + " at 12.30 s"), std::string::npos) << p.out;
    ASSERT_FALSE(p.lines.empty());
    EXPECT_EQ(p.lines.back().rfind("autoplay: 0 of 1 levels played", 0), 0u)
        << "the level was still being played";
    EXPECT_GT(fs::file_size(shot), 1000u);
    fs::remove(shot);
}

TEST(Autoplay, AStartLevelPastTheCatalogueIsRefused) {
    const Played p = autoplay({"--autoplay", "1", "--start-level", "31"});
    EXPECT_EQ(p.code, kExitBadInput);
    EXPECT_NE(p.err.find("--start-level 31: the catalogue has 30 levels"), std::string::npos) << p.err;
}

} // namespace
