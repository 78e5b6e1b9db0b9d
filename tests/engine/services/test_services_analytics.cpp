/*
 * Checks the analytics sinks by logging events as three strings and reading them back as rows. The
 * fixture's tests work on an in-memory database with a fixed clock, so rows and printed text can
 * be compared exactly. The other SQLite tests use real files in folders they delete at the end:
 * one reopens a file to find its row, one caps the file size to make writes fail, and one hands
 * over junk instead of a database. The last test covers the recording sink, which is set up with
 * neither a database nor a clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/SqliteAnalytics.h"
#include "support/FileSizeCap.h"

namespace {

constexpr std::int64_t kStamp = 1709287200250; // 2024-03-01T10:00:00.250Z

// GoogleTest builds a new fixture object for each test, so each starts with an empty database.
struct AnalyticsFixture : ::testing::Test {
    std::unique_ptr<engine::SqliteAnalytics> analytics = engine::SqliteAnalytics::openInMemory();
    void SetUp() override {
        analytics->setTimeSource([] { return kStamp; });
    }
};

TEST_F(AnalyticsFixture, EveryEventBecomesARowAndPrintsAsALine) {
    analytics->LogEvent("MainMenuEvents", "ButtonClick", "Play");
    analytics->LogEvent("LevelProgression", "Started", "Level3");
    const std::vector<engine::AnalyticsEvent> expected = {
        {"MainMenuEvents", "ButtonClick", "Play", kStamp},
        {"LevelProgression", "Started", "Level3", kStamp},
    };
    EXPECT_EQ(analytics->events(), expected);
    std::ostringstream out;
    analytics->print(out);
    EXPECT_EQ(out.str(), "2024-03-01T10:00:00.250Z \"MainMenuEvents\" \"ButtonClick\" \"Play\"\n"
                         "2024-03-01T10:00:00.250Z \"LevelProgression\" \"Started\" \"Level3\"\n");
}

TEST_F(AnalyticsFixture, OddStringsAreStoredLiterally) {
    // The NUL case passes its length, 3 + 1 + 4 = 8, because a plain literal would be cut to
    // "nul".
    const std::string odd[] = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE analytics_events; --",
        "?1 ?2 :name @x $y",
        std::string("nul\0byte", 8),
        "line\nbreak",
        "\xe2\x9c\x93 unicode",
        "",
    };
    for (const std::string& s : odd) analytics->LogEvent(s, s, s);
    const auto rows = analytics->events();
    ASSERT_EQ(rows.size(), std::size(odd));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].event, odd[i]);
        EXPECT_EQ(rows[i].parameter, odd[i]);
        EXPECT_EQ(rows[i].value, odd[i]);
    }
    std::ostringstream out;
    analytics->print(out);
    EXPECT_NE(out.str().find("\"\\\"quoted\\\"\""), std::string::npos);
    // The newline must come out as the four characters \x0a, or one event would take two lines.
    EXPECT_NE(out.str().find("\"line\\x0abreak\""), std::string::npos) << "one line per event";
}

TEST(SqliteAnalytics, RowsPersistInTheirOwnFile) {
    const auto dir = std::filesystem::path(SMILE_BINARY_DIR) / "test_services_analytics";
    std::filesystem::remove_all(dir);
    // The folder was just removed and the test does not create it, so the engine has to for
    // persistent() to hold.
    const std::string path = engine::SqliteAnalytics::pathBeside((dir / "save.db").string());
    EXPECT_EQ(std::filesystem::path(path).filename(), "analytics.db");
    {
        // This scope ends the first instance, so the row read below can only have come from the
        // file.
        auto analytics = engine::SqliteAnalytics::open(path);
        EXPECT_TRUE(analytics->persistent());
        analytics->LogEvent("LevelProgression", "Pause", "Level1");
    }
    auto reopened = engine::SqliteAnalytics::open(path);
    ASSERT_EQ(reopened->events().size(), 1u);
    EXPECT_EQ(reopened->events()[0].parameter, "Pause");
    // The real clock runs here. The bound falls in 2020 and would also fail a time kept in
    // seconds, about 1.7 billion.
    EXPECT_GT(reopened->events()[0].unixMillis, 1600000000000);
    reopened.reset();
    std::filesystem::remove_all(dir);
}

TEST(SqliteAnalytics, AFullDiskIsLoggedOnceNotOncePerEvent) {
    const auto dir = std::filesystem::path(SMILE_BINARY_DIR) / "test_services_analytics_full";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "analytics.db").string();
    auto analytics = engine::SqliteAnalytics::open(path);
    analytics->LogEvent("LevelProgression", "Start", "Level1");
    {
        // Writes that grow the file fail until this block ends; the event logged before gives the
        // file its size.
        const FileSizeCap full(FileSizeCap::largestOf(path));
        engine::LogCapture log;
        for (int i = 0; i < 10; ++i) analytics->LogEvent("LevelProgression", "Pause", "Level1");
        EXPECT_EQ(log.errorCount(), 1) << log.text();
    }
    engine::LogCapture log;
    analytics->LogEvent("LevelProgression", "Complete", "Level1");
    // The first event stored after the failures reports how many were lost, here the ten from the
    // loop.
    EXPECT_TRUE(log.contains("after 10 events not recorded")) << log.text();
    EXPECT_EQ(analytics->events().back().parameter, "Complete");
    analytics.reset();
    std::filesystem::remove_all(dir);
}

TEST(SqliteAnalytics, AFileThatIsNotADatabaseFallsBackToMemoryWithoutCrashing) {
    const auto dir = std::filesystem::path(SMILE_BINARY_DIR) / "test_services_analytics_bad";
    std::filesystem::create_directories(dir);
    const auto file = dir / "analytics.db";
    {
        // The inner scope closes the stream, so all 4096 bytes are written before open() reads
        // them.
        std::ofstream junk(file, std::ios::binary);
        junk << std::string(4096, 'x');
    }
    engine::LogCapture log;
    auto analytics = engine::SqliteAnalytics::open(file.string());
    EXPECT_FALSE(analytics->persistent());
    EXPECT_GT(log.errorCount(), 0);
    analytics->LogEvent("E", "P", "V");
    EXPECT_EQ(analytics->events().size(), 1u);
    analytics.reset();
    std::filesystem::remove_all(dir);
}

TEST(RecordingAnalytics, KeepsEventsInOrder) {
    engine::RecordingAnalytics analytics;
    analytics.LogEvent("A", "b", "c");
    analytics.LogEvent("D", "e", "f");
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[1].event, "D");
}

} // namespace
