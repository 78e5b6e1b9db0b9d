// The autoplay player through the executable's own path: it plays the shipped levels in order through the
// real screens with one line each, its payments adding up to the saved wallet, and the careless style
// reaches the failed panel of the filler and the pliers, restarts, and pauses on the way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/SaveKeys.h"
#include "engine/save/SaveStore.h"
#include "engine/services/SqliteAnalytics.h"

namespace fs = std::filesystem;

namespace {

struct Played {
    int code = 0;
    std::vector<std::string> lines;
    std::string out, err;
    // What the save and the analytics file beside it hold after the run.
    int coins = 0;
    float bar = 0.0f;
    std::vector<engine::AnalyticsEvent> reports;
    // The shop's unlock keys set to 1 ("TeethUnlock3"), and its "shop:" lines; the patients' ("Character_3"),
    // the chosen patient and the stored name.
    std::set<std::string> unlocked;
    std::vector<std::string> shopLines;
    std::set<std::string> patientsUnlocked;
    int selectedPlayer = 0;
    std::string username;
};

Played autoplay(std::vector<std::string> extra, bool headless = true) {
    // A folder of its own, also apart from the same test of another build running at the same time: the
    // analytics file lies beside the save.
    const fs::path folder =
        fs::temp_directory_path() /
        ("smile-autoplay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path save = folder / "save.db";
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
        if (line.rfind("level ", 0) == 0 || line.rfind("autoplay:", 0) == 0)
            p.lines.push_back(line);
        else if (line.rfind("shop:", 0) == 0)
            p.shopLines.push_back(line);
    if (fs::exists(save)) {
        const auto store = engine::SaveStore::open(save.string());
        p.coins = store->GetInt(SaveKeys::coins);
        p.bar = store->GetFloat(SaveKeys::RewarProgressBar);
        for (const char* prefix : {"TeethUnlock", "ChairUnlock"})
            for (int n = 0; n < 32; ++n)
                if (store->GetInt(SaveKeys::numbered(prefix, n)) == 1)
                    p.unlocked.insert(SaveKeys::numbered(prefix, n));
        for (int n = 1; n <= 40; ++n)
            if (store->GetInt(SaveKeys::numbered(SaveKeys::CharacterPrefix, n)) == 1)
                p.patientsUnlocked.insert(SaveKeys::numbered(SaveKeys::CharacterPrefix, n));
        p.selectedPlayer = store->GetInt(SaveKeys::SelectedPlayer, SaveKeys::SelectedPlayerDefault);
        p.username = store->GetString(SaveKeys::username);
        p.reports =
            engine::SqliteAnalytics::open(engine::SqliteAnalytics::pathBeside(save.string()))->events();
    }
    fs::remove_all(folder);
    return p;
}

// The number after `key ` in a report line ("paid 120, wallet 300").
int numberAfter(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(key + " ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 1));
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

    // Through the real panels: every kind of choice is taken, each line's payment adds up to its wallet,
    // and the save holds the sum.
    int paid = 0;
    for (const char* choice : {"claim by no thanks", "double video", "triple video", "; no thanks",
                               "double video closed early", "triple video closed early", "100-coin video"}) {
        EXPECT_TRUE(std::any_of(p.lines.begin(), p.lines.end() - 1, [&](const std::string& line) {
            return line.find(choice) != std::string::npos;
        })) << choice;
    }
    for (int level = 0; level < 30; ++level) {
        const std::string& line = p.lines[static_cast<std::size_t>(level)];
        paid += numberAfter(line, "paid");
        EXPECT_EQ(numberAfter(line, "wallet"), paid) << line;
    }
    EXPECT_EQ(p.coins, paid);
    EXPECT_NE(p.lines.back().find(std::to_string(paid) + " coins paid"), std::string::npos) << p.lines.back();
    EXPECT_LE(p.bar, 1.0000001f) << "the reward bar never runs past full";

    // Each level's progression reports, in order.
    std::vector<std::string> progression;
    for (const auto& e : p.reports)
        if (e.event == "LevelProgression") progression.push_back(e.parameter + " " + e.value);
    ASSERT_EQ(progression.size(), 90u);
    for (int level = 1; level <= 30; ++level)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(progression[static_cast<std::size_t>(3 * (level - 1) + k)],
                      std::string(k == 0   ? "Started"
                                  : k == 1 ? "Complete"
                                           : "NextLevel") +
                          " Level" + std::to_string(level));
}

TEST(Autoplay, CarelessPlayMeetsTheFailedPanelRestartsAndPausesOnTheWay) {
    const Played p = autoplay({"--autoplay", "12", "--bad-play", "--seed", "3"});
    ASSERT_EQ(p.code, kExitOk) << p.err;
    ASSERT_EQ(p.lines.size(), 13u) << p.out;
    EXPECT_NE(p.out.find("left level"), std::string::npos) << "home or restart from the pause panel";
    int paid = 0;
    bool failedAndRestarted = false;
    for (std::size_t i = 0; i + 1 < p.lines.size(); ++i) {
        const std::string& line = p.lines[i];
        paid += numberAfter(line, "paid");
        if (line.find(" failed: ") != std::string::npos) {
            failedAndRestarted = failedAndRestarted || line.find("; restart, paid 0") != std::string::npos;
            EXPECT_NE(line.find("paid 0"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(failedAndRestarted) << p.out;
    EXPECT_EQ(p.coins, paid);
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
    const fs::path content =
        fs::temp_directory_path() / ("smile-autoplay-two-pulls-" + std::to_string(::getpid()) + ".json");
    std::ofstream(content) << catalogue.dump();
    const Played p = autoplay({"--autoplay", "1", "--content", content.string()});
    fs::remove(content);
    ASSERT_EQ(p.code, kExitOk) << p.err;
    ASSERT_EQ(p.lines.size(), 2u) << p.out;
    EXPECT_EQ(p.lines[0].rfind("level 1 complete: Change 1 + Color 1 + Change 1; ", 0), 0u) << p.lines[0];
}

TEST(Autoplay, APictureOfTheBotAtWorkEndsTheRunAtItsTime) {
    const fs::path shot =
        fs::temp_directory_path() / ("smile-autoplay-pull-" + std::to_string(::getpid()) + ".png");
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

TEST(Autoplay, TheShopperSpendsWhatItEarnsAndEveryUnlockItReportsIsSaved) {
    const Played p = autoplay({"--autoplay", "12", "--shopper", "--seed", "5"});
    ASSERT_EQ(p.code, kExitOk) << p.err;
    ASSERT_EQ(p.lines.size(), 13u) << p.out;
    ASSERT_FALSE(p.shopLines.empty()) << p.out;

    // In the order printed, the wallet goes down by each purchase's price and up by each level's payment.
    int wallet = 0, paid = 0, spent = 0, purchases = 0, videos = 0;
    std::set<std::string> reported;
    std::istringstream text(p.out);
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("level ", 0) == 0) {
            paid += numberAfter(line, "paid");
            wallet += numberAfter(line, "paid");
            EXPECT_EQ(numberAfter(line, "wallet"), wallet) << line;
        } else if (line.rfind("shop: UNLOCK bought ", 0) == 0) {
            const int price = numberAfter(line, "for");
            ASSERT_GT(price, 0) << line;
            wallet -= price;
            spent += price;
            ++purchases;
            EXPECT_EQ(numberAfter(line, "wallet"), wallet) << line;
        } else if (line.rfind("patients: bought ", 0) == 0) {
            // The patients' purchases spend from the same wallet.
            wallet -= numberAfter(line, "for");
            spent += numberAfter(line, "for");
            EXPECT_EQ(numberAfter(line, "wallet"), wallet) << line;
        } else if (line.rfind("shop: video unlocked ", 0) == 0) {
            ++videos;
        } else if (line.rfind("shop: ", 0) == 0 && line.find(" coin purchases for ") == std::string::npos) {
            EXPECT_NE(line.find("not available"), std::string::npos) << "an unexpected shop report: " << line;
        }
        if (line.rfind("shop: ", 0) == 0 && line.find("(") != std::string::npos &&
            line.find(" coin purchases for ") == std::string::npos)
            reported.insert(line.substr(line.find('(') + 1, line.find(')') - line.find('(') - 1));
    }
    EXPECT_GT(purchases, 0);
    EXPECT_GT(videos, 0);
    EXPECT_EQ(p.coins, paid - spent) << "the saved wallet: payments minus purchases";
    for (const std::string& key : reported) EXPECT_TRUE(p.unlocked.contains(key)) << key;
    EXPECT_EQ(reported.size(), static_cast<std::size_t>(purchases + videos)) << "each unlock a new design";
    // Nothing else was unlocked, and the summary agrees: no coins taken without an unlock.
    EXPECT_EQ(p.unlocked, reported);
    const std::string& summary = p.shopLines.back();
    EXPECT_NE(summary.find(std::to_string(purchases) + " coin purchases for "), std::string::npos) << summary;
    EXPECT_NE(summary.find(" - " + std::to_string(spent) + " spent"), std::string::npos) << summary;
    EXPECT_NE(summary.find(" 0 faults; wallet " + std::to_string(p.coins) + " = "), std::string::npos)
        << summary;
}

TEST(Autoplay, ShoppingIsAWayOfAutoplaying) {
    const ParsedOptions parsed = ParseCommandLine({"--headless", "--shopper"});
    EXPECT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find("--shopper"), std::string::npos) << parsed.error;
}

TEST(Autoplay, TheShopperNamesItselfPicksPatientsAndTheChosenOneSitsInTheChairAfterEachLoad) {
    const Played p = autoplay({"--autoplay", "14", "--shopper", "--seed", "2"});
    ASSERT_EQ(p.code, kExitOk) << p.err;
    ASSERT_EQ(p.lines.size(), 15u) << p.out;
    EXPECT_EQ(p.username, "Dr Bot") << "typed into the first start's name popup";

    int wallet = 0, paid = 0, spent = 0, bought = 0, videos = 0, picks = 0, seated = 0;
    int chosen = 1;
    std::set<std::string> reported{"Character_1"};
    std::istringstream text(p.out);
    int names = 0;
    for (std::string line; std::getline(text, line);) {
        names += line.rfind("name: typed \"Dr Bot\"", 0) == 0;
        if (line.rfind("level ", 0) == 0) {
            paid += numberAfter(line, "paid");
            wallet += numberAfter(line, "paid");
        } else if (line.rfind("shop: UNLOCK bought ", 0) == 0) {
            wallet -= numberAfter(line, "for");
            spent += numberAfter(line, "for");
        } else if (line.rfind("patients: bought patient ", 0) == 0) {
            const int n = numberAfter(line, "patient");
            EXPECT_TRUE(n == 2 || n >= 10) << "a coin patient: " << line;
            wallet -= numberAfter(line, "for");
            spent += numberAfter(line, "for");
            EXPECT_EQ(numberAfter(line, "wallet"), wallet) << line;
            reported.insert("Character_" + std::to_string(n));
            chosen = n;
            ++bought;
        } else if (line.rfind("patients: video unlocked patient ", 0) == 0) {
            const int n = numberAfter(line, "patient");
            EXPECT_TRUE(n <= 9 && n != 2) << "a video patient: " << line;
            reported.insert("Character_" + std::to_string(n));
            chosen = n;
            ++videos;
        } else if (line.rfind("patients: picked patient ", 0) == 0) {
            chosen = numberAfter(line, "patient");
            EXPECT_TRUE(reported.contains("Character_" + std::to_string(chosen))) << "owned: " << line;
            ++picks;
        } else if (line.rfind("patients: patient ", 0) == 0) {
            EXPECT_NE(line.find(" sits in the chair"), std::string::npos) << line;
            EXPECT_EQ(numberAfter(line, "patient"), chosen)
                << "the last choice, after the next load: " << line;
            ++seated;
        }
    }
    EXPECT_EQ(names, 1);
    EXPECT_GT(bought, 0);
    EXPECT_GT(videos, 0);
    EXPECT_GT(picks, 0);
    EXPECT_GE(seated, 12);
    EXPECT_EQ(p.patientsUnlocked, reported) << "every unlock reported is saved, and nothing else";
    EXPECT_EQ(p.selectedPlayer, chosen);
    EXPECT_EQ(p.coins, paid - spent)
        << "the saved wallet: payments minus the shop's and the patients' purchases";
    ASSERT_GE(p.shopLines.size(), 1u);
    EXPECT_NE(p.out.find("patients: " + std::to_string(bought) + " coin purchases"), std::string::npos)
        << p.out;
    EXPECT_NE(p.out.find(std::to_string(seated) + " loads with the chosen patient in the chair, 0 faults"),
              std::string::npos)
        << p.out;
}
