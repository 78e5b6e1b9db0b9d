// The monkey through the executable's own path: a broken invariant ends the run with exit code 1 and the seed
// that found it, and the same seed sends the same events. (The long runs are in the test suite's Monkey.*
// tests and scripts/monkey.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/SaveKeys.h"
#include "engine/save/SaveStore.h"

namespace fs = std::filesystem;

namespace {

struct Monkeyed {
    int code = 0;
    std::string out, err;
};

Monkeyed monkey(const fs::path& save, const char* events, const char* seed) {
    const ParsedOptions parsed =
        ParseCommandLine({"--headless", "--monkey", events, "--seed", seed, "--save", save.string()});
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::ostringstream out, err;
    Monkeyed m;
    m.code = RunGame(parsed.options, out, err);
    m.out = out.str();
    m.err = err.str();
    return m;
}

std::string summary(const std::string& out) {
    std::istringstream lines(out);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("monkey:", 0) == 0) kept += line + "\n";
    return kept;
}

class MonkeyRun : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("smile-monkey-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

} // namespace

TEST_F(MonkeyRun, ABrokenInvariantFailsTheRunWithItsSeed) {
    // A wallet below zero can only come from outside, but the monkey cannot tell: it reports what it finds.
    const fs::path save = folder / "save.db";
    engine::SaveStore::open(save.string())->SetInt(SaveKeys::coins, -5);
    const Monkeyed m = monkey(save, "2000", "9");
    EXPECT_EQ(m.code, kExitFailed);
    EXPECT_NE(m.err.find("smileclinic: monkey run with seed 9, 2000 events"), std::string::npos) << m.err;
    EXPECT_NE(
        m.out.find("monkey: FAILED with seed 9: broken invariant: the saved wallet holds -5 coins (on the "
                   "screen \""),
        std::string::npos)
        << m.out;
}

TEST_F(MonkeyRun, TheSameSeedSendsTheSameEventsAndReachesTheSameScreens) {
    const Monkeyed first = monkey(folder / "a" / "save.db", "6000", "4");
    const Monkeyed second = monkey(folder / "b" / "save.db", "6000", "4");
    EXPECT_EQ(first.code, kExitOk) << first.out;
    EXPECT_NE(first.out.find("monkey: passed, seed 4"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("monkey: screens reached (frames): "), std::string::npos);
    EXPECT_EQ(summary(first.out), summary(second.out));
    EXPECT_NE(summary(first.out), summary(monkey(folder / "c" / "save.db", "6000", "5").out));
}
