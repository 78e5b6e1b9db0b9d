// Opening the analytics file, writing one row per event and reading them back.
#include "engine/services/SqliteAnalytics.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/save/CommitListener.h"

namespace engine {

namespace {

// SQLite keeps retrying a lock held by another connection for up to this long, so a LogEvent on a
// contended file can hold its caller for about two seconds before the event counts as refused.
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kMemory = ":memory:";
// `id` is an alias of SQLite's rowid, so the insert leaves it out and SQLite numbers the rows
// itself. IF NOT EXISTS lets a reopened file keep its earlier rows.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS analytics_events(id INTEGER PRIMARY KEY, "
                                     "event TEXT NOT NULL, parameter TEXT NOT NULL, value TEXT NOT NULL, "
                                     "logged_at INTEGER NOT NULL)";
constexpr const char* kInsert = "INSERT INTO analytics_events(event, parameter, value, logged_at) "
                                "VALUES(?1, ?2, ?3, ?4)";
// Sorting by id gives the order of recording even when the wall clock was set back between two
// events.
constexpr const char* kSelectAll =
    "SELECT event, parameter, value, logged_at FROM analytics_events ORDER BY id";

std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// The text is fetched before its byte count, because fetching may convert the value and the count
// must describe the converted form. Building the string from that count keeps embedded NUL bytes.
std::string columnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

bool bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An explicit length keeps embedded NUL bytes; SQLITE_TRANSIENT because the view may not outlive the
    // call.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

} // namespace

// `path_` keeps the requested path even after the fallback to memory, so `persistent()` is what
// tells where the rows really go.
std::unique_ptr<SqliteAnalytics> SqliteAnalytics::open(const std::string& path) {
    std::unique_ptr<SqliteAnalytics> service(new SqliteAnalytics(path));
    const bool inMemory = path.empty() || path == kMemory;
    if (!inMemory) {
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // The error code is not looked at: if the folder could not be made, attach fails next and
        // logs it.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (service->attach(path)) {
            service->persistent_ = true;
            return service;
        }
        Log::error("analytics: cannot use '" + path + "'; recording in memory");
    }
    if (!service->attach(kMemory)) Log::error("analytics: no database at all; events are dropped");
    return service;
}

std::string SqliteAnalytics::pathBeside(const std::string& saveFilePath) {
    // A save that is no file has no folder: its reports stay in memory with it.
    if (saveFilePath.empty() || saveFilePath == ":memory:") return ":memory:";
    // A bare "save.db" has an empty parent path, which gives the relative "analytics.db".
    return (std::filesystem::path(saveFilePath).parent_path() / "analytics.db").string();
}

SqliteAnalytics::~SqliteAnalytics() { detach(); }

// Ends with both `db_` and `insert_` set, or with both null after a logged error, so open can call
// it a second time for memory.
bool SqliteAnalytics::attach(const std::string& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // A failed open usually still yields a handle, which carries the error text and has to be
    // closed: hence the log first, then detach.
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        Log::error("analytics: open '" + file + "' failed: " + errorText(db_));
        detach();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Reports are not precious: WAL with NORMAL sync may lose the last few on power loss, never the file.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable};
    for (const char* sql : setup) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            Log::error("analytics: '" + std::string(sql) + "' failed on '" + file +
                       "': " + (message ? message : errorText(db_)));
            sqlite3_free(message);
            detach();
            return false;
        }
    }
    // Preparing looks up the table, so this has to follow the CREATE TABLE above.
    if (sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) != SQLITE_OK) {
        Log::error("analytics: preparing the insert failed: " + errorText(db_));
        detach();
        return false;
    }
    return true;
}

// The statement goes first, since sqlite3_close refuses a connection that still has one. Nulling
// both pointers makes a repeated call harmless.
void SqliteAnalytics::detach() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteAnalytics::LogEvent(std::string_view event, std::string_view parameter, std::string_view value) {
    if (!insert_) {
        Log::error("analytics: event '" + std::string(event) + "' dropped, no database");
        return;
    }
    const std::int64_t stamp = timeSource_ ? timeSource_() : UnixMillisNow();
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    const bool bound = bindText(insert_, 1, event) && bindText(insert_, 2, parameter) &&
                       bindText(insert_, 3, value) && sqlite3_bind_int64(insert_, 4, stamp) == SQLITE_OK;
    if (bound && sqlite3_step(insert_) == SQLITE_DONE) {
        // Three refusals in a row log one error and count to 3; the next stored event logs "after
        // 3 events" and starts again from 0.
        if (refused_ > 0)
            Log::info("analytics: recording again after " + std::to_string(refused_) +
                      " events not recorded");
        refused_ = 0;
        NotifyCommitted();
    } else if (refused_++ == 0) {
        Log::error("analytics: event '" + std::string(event) + "' not recorded: " + errorText(db_) +
                   "; the next ones the file refuses are only counted");
    }
    sqlite3_reset(insert_);
}

std::vector<AnalyticsEvent> SqliteAnalytics::events() const {
    std::vector<AnalyticsEvent> rows;
    if (!db_) return rows;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr) != SQLITE_OK) {
        Log::error("analytics: reading events failed: " + errorText(db_));
        return rows;
    }
    int rc;
    // A read that breaks off midway still returns the rows gathered up to then.
    while ((rc = sqlite3_step(select)) == SQLITE_ROW)
        rows.push_back({columnString(select, 0), columnString(select, 1), columnString(select, 2),
                        sqlite3_column_int64(select, 3)});
    if (rc != SQLITE_DONE) Log::error("analytics: reading events stopped: " + errorText(db_));
    sqlite3_finalize(select);
    return rows;
}

} // namespace engine
