// The default analytics service: every event becomes a row of `analytics_events` in a local SQLite file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/AnalyticsService.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Rows: id, event, parameter, value (text, stored as given), logged_at (ms since 1970 UTC). Values are
// bound, never spliced into SQL. Nothing here throws: a failure is logged and the event is dropped, and a
// file that cannot be opened or is not a database leaves the service recording in memory.
class SqliteAnalytics : public AnalyticsService {
  public:
    // Empty or ":memory:" records in memory. Creates missing parent folders. Never returns null.
    static std::unique_ptr<SqliteAnalytics> open(const std::string& path);
    static std::unique_ptr<SqliteAnalytics> openInMemory() { return open(":memory:"); }
    // "analytics.db" in the folder of the given save file; ":memory:" for a save that names no file ("" or
    // ":memory:").
    static std::string pathBeside(const std::string& saveFilePath);

    ~SqliteAnalytics() override;
    SqliteAnalytics(const SqliteAnalytics&) = delete;
    SqliteAnalytics& operator=(const SqliteAnalytics&) = delete;

    void LogEvent(std::string_view event, std::string_view parameter, std::string_view value) override;
    std::vector<AnalyticsEvent> events() const override;

    // Where the stamps come from (tests fix them); the wall clock by default.
    void setTimeSource(std::function<std::int64_t()> unixMillis) { timeSource_ = std::move(unixMillis); }
    const std::string& path() const { return path_; }
    // False when the rows only live in memory.
    bool persistent() const { return persistent_; }

  private:
    explicit SqliteAnalytics(std::string path) : path_(std::move(path)) {}
    bool attach(const std::string& file);
    void detach();

    std::string path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::function<std::int64_t()> timeSource_ = UnixMillisNow;
    // Events the file refused since the last one it took: a full disk is logged once, not once per event.
    int refused_ = 0;
};

} // namespace engine
