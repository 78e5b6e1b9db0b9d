// The SQLite side of the save store: opening, checking, loading and writing through.
#include "engine/save/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/save/CommitListener.h"
#include "engine/save/SaveFiles.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <type_traits>

namespace engine {

namespace {

// The kind column: which of the three types a key holds.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind "
                                     "INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM kv";
constexpr const char* kUpsert = "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A file we can read ourselves but SQLite cannot open points at the place (folder, descriptors),
// not at the file; only a file nobody can open counts as damaged.
bool readableRegularFile(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    FILE* handle = std::fopen(file.c_str(), "rb");
    if (!handle) return false;
    std::fclose(handle);
    return true;
}

// A path that is there but is no file (a folder, a device, a pipe) is the player's, never ours to move aside.
std::string notAFile(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return {};
    return std::filesystem::is_directory(status) ? "it is a folder, not a file" : "it is not a regular file";
}

std::string columnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// Runs `sql` and reads the first column of its first row; returns SQLite's step result.
int firstTextOf(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) text = columnString(statement, 0);
    sqlite3_finalize(statement);
    return rc;
}

// A file name inside a "file:" URI: the characters SQLite's URI reading would take for syntax are escaped.
std::string uriPath(const std::string& file) {
    std::string escaped;
    for (const char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", static_cast<unsigned char>(c));
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// SQLite turns a NaN double into NULL, so a NaN is kept as its 32 bits in an INTEGER instead.
bool bindFloat(sqlite3_stmt* statement, int index, float value) {
    if (std::isnan(value))
        return sqlite3_bind_int64(statement, index, std::bit_cast<std::uint32_t>(value)) == SQLITE_OK;
    return sqlite3_bind_double(statement, index, static_cast<double>(value)) == SQLITE_OK;
}

// Reads the value column of a row of the given kind; false when the stored value does not fit it.
template <class Value> bool readValue(sqlite3_stmt* row, int kind, Value& out) {
    const int type = sqlite3_column_type(row, 2);
    if (kind == kInt && type == SQLITE_INTEGER) {
        const std::int64_t stored = sqlite3_column_int64(row, 2);
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(stored);
        return true;
    }
    if (kind == kFloat && type == SQLITE_FLOAT) {
        // A double beyond a float (only an outside edit can store one) is an infinity, not undefined
        // behaviour.
        const double stored = sqlite3_column_double(row, 2);
        constexpr double kFloatMax = std::numeric_limits<float>::max();
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        out = stored > kFloatMax ? kInfinity : stored < -kFloatMax ? -kInfinity : static_cast<float>(stored);
        return true;
    }
    if (kind == kFloat && type == SQLITE_INTEGER) {
        const std::int64_t bits = sqlite3_column_int64(row, 2);
        if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return false;
        out = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        return true;
    }
    if (kind == kString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
        out = columnString(row, 2);
        return true;
    }
    return false;
}

} // namespace

std::string SaveStore::defaultPath(const AppIdentity& app) {
    return save_files::defaultPath(app.saveVariable, app.dataFolder);
}

SaveStore::SaveStore(std::string path) : path_(std::move(path)) {}

SaveStore::~SaveStore() {
    // A last try for what the file missed: the disk may have room again by the time the game closes.
    if (!unsaved_.empty() && upsert_ && batchDepth_ == 0) {
        const Batch lastTry(*this);
    }
    detach(false);
}

std::unique_ptr<SaveStore> SaveStore::open(const std::string& path) {
    std::unique_ptr<SaveStore> store(new SaveStore(path));
    // SQLite reads "" and ":memory:" as databases that vanish at close; they are no place to keep progress.
    const bool namesAFile = !path.empty() && path != ":memory:";
    Attach result = Attach::Unavailable;
    if (!namesAFile)
        store->reason_ = "the path names no file";
    else if (std::string what = notAFile(path); !what.empty())
        store->reason_ = what;
    else if (!save_files::ensureParentFolder(path))
        store->reason_ = "its folder cannot be created";
    else
        result = store->attach(path);
    std::string aside;
    if (result == Attach::Damaged) {
        aside = save_files::moveAside(path);
        if (aside.empty()) {
            result = Attach::Unavailable;
            store->reason_ = "the file is damaged and could not be moved aside";
        } else {
            Log::error("save: moved damaged " + path + " to " + aside + "; starting a fresh store");
            result = store->attach(path);
            if (result == Attach::Ok)
                store->notice_ = "the save file " + path + " was damaged; it is kept as " + aside +
                                 " and a fresh save was started";
        }
    }
    if (result == Attach::Ok) {
        store->persistent_ = true;
        Log::info("save: opened " + path + " with " + std::to_string(store->cache_.size()) + " keys");
        return store;
    }
    store->attachMemory();
    // A file that cannot be written may still be read: the run goes on from the progress it holds.
    const bool readBack = namesAFile && aside.empty() && store->loadReadOnly(path);
    store->notice_ = (aside.empty() ? "" : "the damaged save file " + path + " is kept as " + aside + "; ") +
                     "progress cannot be kept in " + path + " (" + store->reason_ + "); " +
                     (readBack ? "the game goes on from the progress saved there, but " : "") +
                     "this run's progress lives in memory only";
    Log::error("save: " + store->notice_);
    return store;
}

std::unique_ptr<SaveStore> SaveStore::openInMemory() {
    std::unique_ptr<SaveStore> store(new SaveStore(""));
    store->attachMemory();
    return store;
}

SaveStore::Attach SaveStore::attach(const std::string& file) {
    // A damaged file is kept as found; a -wal that was already there must not be checkpointed into it.
    const bool walWasThere = save_files::exists(file + "-wal");
    auto giveUp = [&](Attach result, int rc, const std::string& why) {
        Log::error("save: " + file + ": " + why);
        reason_ = unavailableReason(rc);
        detach(walWasThere);
        cache_.clear();
        return result;
    };
    auto failure = [](int rc) { return isDamage(rc) ? Attach::Damaged : Attach::Unavailable; };

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const bool fileAtFault = save_files::exists(file) && !readableRegularFile(file);
        return giveUp(fileAtFault ? Attach::Damaged : failure(rc), rc, "cannot open: " + errorText(db_));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1)
        return giveUp(Attach::Unavailable, SQLITE_READONLY, "the file is read-only");

    // Everything is checked before anything is written, so a file given up on is left as it was.
    // The full check, not quick_check: the file holds a few hundred rows at most, and it also
    // verifies the key index every write goes through. It reads a crash's WAL and keeps it.
    std::string verdict;
    rc = firstText("PRAGMA integrity_check", verdict);
    // Only a check that ran can find damage; a lock or a read error says nothing about the file.
    if (rc != SQLITE_ROW) return giveUp(failure(rc), rc, "cannot run the integrity check: " + errorText(db_));
    if (verdict != "ok") return giveUp(Attach::Damaged, SQLITE_CORRUPT, "integrity check failed: " + verdict);

    // Another program's database (or a "kv" of another shape) is not ours to write into.
    sqlite3_stmt* schema = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_master", -1, &schema, nullptr);
    if (rc != SQLITE_OK) return giveUp(failure(rc), rc, "cannot read the schema: " + errorText(db_));
    bool ours = true;
    bool hasTable = false;
    while (ours && (rc = sqlite3_step(schema)) == SQLITE_ROW) {
        hasTable = columnString(schema, 0) == "table" && columnString(schema, 1) == "kv";
        ours = hasTable;
    }
    sqlite3_finalize(schema);
    if (ours && rc != SQLITE_DONE)
        return giveUp(failure(rc), rc, "cannot read the schema: " + errorText(db_));
    if (ours && hasTable) {
        sqlite3_stmt* probe = nullptr;
        ours = sqlite3_prepare_v2(db_, kSelectAll, -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
    }
    if (!ours) return giveUp(Attach::Damaged, SQLITE_CORRUPT, "holds tables that are not a save store");

    // A program holding the write lock would make every write of this run wait and then fail.
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return giveUp(failure(rc), rc, "cannot take the write lock: " + errorText(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);

    // WAL persists in the file but synchronous does not: both are set on every open.
    std::string mode;
    firstText("PRAGMA journal_mode=WAL", mode);
    // Without WAL the rollback journal with synchronous=FULL is still durable, only slower.
    if (mode != "wal")
        Log::error("save: " + file + " could not switch to WAL (" + mode + "): " + errorText(db_));
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return giveUp(failure(rc), rc, "cannot set synchronous=FULL: " + errorText(db_));

    const Attach loaded = prepareSchemaAndLoad();
    if (loaded != Attach::Ok)
        return giveUp(loaded, sqlite3_extended_errcode(db_), "cannot load: " + errorText(db_));
    return Attach::Ok;
}

std::string SaveStore::unavailableReason(int rc) const {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the file is locked by another program";
    case SQLITE_READONLY: return "the file is read-only";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "permission denied";
    case SQLITE_CANTOPEN: return "the file cannot be opened or created there";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_IOERR: return "the disk reported a read or write error";
    case SQLITE_NOMEM: return "out of memory";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "the file is damaged";
    default: return "SQLite: " + errorText(db_);
    }
}

int SaveStore::firstText(const char* sql, std::string& text) { return firstTextOf(db_, sql, text); }

SaveStore::Attach SaveStore::prepareSchemaAndLoad() {
    int rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return isDamage(rc) ? Attach::Damaged : Attach::Unavailable;

    rc = loadRows(db_);
    if (rc != SQLITE_DONE) {
        cache_.clear();
        return isDamage(rc) ? Attach::Damaged : Attach::Unavailable;
    }

    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) {
        cache_.clear();
        return isDamage(rc) ? Attach::Damaged : Attach::Unavailable;
    }
    return Attach::Ok;
}

int SaveStore::loadRows(sqlite3* db) {
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &rows, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        std::string key = columnString(rows, 0);
        const int kind = sqlite3_column_int(rows, 1);
        Value value;
        if (readValue(rows, kind, value)) {
            cache_.insert_or_assign(std::move(key), std::move(value));
        } else {
            // Left in the file untouched; the next write of the key replaces it.
            Log::error("save: ignoring the unreadable value of key '" + key + "'");
        }
    }
    sqlite3_finalize(rows);
    return rc;
}

bool SaveStore::loadReadOnly(const std::string& file) {
    if (!readableRegularFile(file)) return false;
    // Through the log beside the file when SQLite can read it; with no room for the log's index, the file
    // alone, which is whole only when no log with commits is left beside it.
    std::error_code ec;
    const auto logSize = std::filesystem::file_size(file + "-wal", ec);
    const bool logLeft = !ec && logSize > 0;
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        if (logLeft && std::string_view(mode) == "?immutable=1") break;
        sqlite3* db = nullptr;
        const std::string uri = "file:" + uriPath(file) + mode;
        std::string verdict, others;
        const bool loaded =
            sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            firstTextOf(db, "PRAGMA integrity_check", verdict) == SQLITE_ROW && verdict == "ok" &&
            firstTextOf(db, "SELECT count(*) FROM sqlite_master WHERE name <> 'kv'", others) == SQLITE_ROW &&
            others == "0" && loadRows(db) == SQLITE_DONE;
        sqlite3_close(db);
        if (loaded) {
            Log::info("save: read " + std::to_string(cache_.size()) + " keys from " + file + " (read-only)");
            return true;
        }
        cache_.clear();
    }
    return false;
}

void SaveStore::detach(bool keepWal) {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) {
        if (keepWal) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SaveStore::attachMemory() {
    detach(false);
    cache_.clear();
    persistent_ = false;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        prepareSchemaAndLoad() == Attach::Ok)
        return true;
    // Still usable: the cache alone holds the values.
    Log::error("save: cannot even open a store in memory: " + errorText(db_));
    detach(false);
    return false;
}

const SaveStore::Value* SaveStore::find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

void SaveStore::write(std::string_view key, Value value) {
    // The kind column stores the variant's index.
    static_assert(std::is_same_v<std::variant_alternative_t<kInt, Value>, int> &&
                  std::is_same_v<std::variant_alternative_t<kFloat, Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<kString, Value>, std::string>);
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second.index() != value.index())
        Log::info("save: key '" + std::string(key) + "' changes its type");
    // The running game keeps the value even when the disk refuses it, so what it shows stays consistent.
    if (it != cache_.end())
        it->second = std::move(value);
    else
        it = cache_.emplace(std::string(key), std::move(value)).first;
    if (!upsert_) return;

    if (batchDepth_ == 0 && unsaved_.empty()) {
        if (writeRow(it->first, it->second)) {
            writesWorkAgain();
            NotifyCommitted();
        } else {
            unsaved_.insert(it->first);
            writeFailed("key '" + std::string(key) + "'");
        }
        return;
    }
    // What the file missed goes with this write, in one transaction: written alone, the key could land beside
    // the older half of a batch that failed.
    std::optional<Batch> catchUp;
    if (batchDepth_ == 0) catchUp.emplace(*this);
    ++batchWrites_;
    batchKeys_.insert(it->first);
    // Once a batch has failed the rest of it stays off the file: written alone it would tear the batch.
    if (!batchFailed_ && !writeRow(it->first, it->second)) {
        batchFailed_ = true;
        writeFailed("key '" + std::string(key) + "'");
    }
}

bool SaveStore::writeRow(std::string_view key, const Value& value) {
    // A null pointer would bind NULL, so the empty key gets a real empty text.
    const char* keyText = key.data() ? key.data() : "";
    bool bound =
        sqlite3_bind_text64(upsert_, 1, keyText, key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK &&
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index())) == SQLITE_OK;
    if (const int* number = std::get_if<int>(&value))
        bound = bound && sqlite3_bind_int(upsert_, 3, *number) == SQLITE_OK;
    else if (const float* real = std::get_if<float>(&value))
        bound = bound && bindFloat(upsert_, 3, *real);
    else {
        const std::string& text = std::get<std::string>(value);
        bound = bound && sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC,
                                             SQLITE_UTF8) == SQLITE_OK;
    }
    const int rc = bound ? sqlite3_step(upsert_) : SQLITE_MISUSE;
    if (rc != SQLITE_DONE) {
        failedRc_ = bound ? sqlite3_extended_errcode(db_) : rc;
        failedText_ = errorText(db_);
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

void SaveStore::writeFailed(std::string_view what) {
    ++failedWrites_;
    // One line for the whole stretch of refused writes, not one per write.
    if (writesFailing_) return;
    writesFailing_ = true;
    const std::string problem = "progress cannot be saved in " + path_ + " (" + unavailableReason(failedRc_) +
                                "); the game goes on and saves it as soon as writing works again";
    Log::error("save: " + problem + " [refused: " + std::string(what) + ": " + failedText_ + "]");
    if (writeProblemReport_) writeProblemReport_(problem);
}

void SaveStore::writesWorkAgain() {
    if (!writesFailing_) return;
    Log::info("save: writing to " + path_ + " works again after " + std::to_string(failedWrites_) +
              " refused writes; everything is saved");
    writesFailing_ = false;
    failedWrites_ = 0;
}

void SaveStore::beginBatch() {
    if (batchDepth_++ > 0) return;
    batchFailed_ = false;
    batchWrites_ = 0;
    batchKeys_.clear();
    if (!db_ || !upsert_) return;
    // IMMEDIATE takes the write lock now, so a lock held elsewhere fails the batch before its first write.
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    transactionOpen_ = rc == SQLITE_OK;
    if (!transactionOpen_) {
        batchFailed_ = true;
        failedRc_ = sqlite3_extended_errcode(db_);
        failedText_ = errorText(db_);
        writeFailed("starting a batch of writes");
    }
}

void SaveStore::endBatch() {
    if (--batchDepth_ > 0) return;
    if (!db_ || !upsert_) return;
    // The keys an earlier failure kept off the file join this commit.
    for (auto key = unsaved_.begin(); transactionOpen_ && !batchFailed_ && key != unsaved_.end(); ++key) {
        const Value* value = batchKeys_.count(*key) ? nullptr : find(*key);
        if (value && !writeRow(*key, *value)) {
            batchFailed_ = true;
            writeFailed("key '" + *key + "'");
        }
    }
    if (transactionOpen_ && !batchFailed_) {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            transactionOpen_ = false;
            unsaved_.clear();
            batchKeys_.clear();
            writesWorkAgain();
            NotifyCommitted();
            return;
        }
        failedRc_ = sqlite3_extended_errcode(db_);
        failedText_ = errorText(db_);
        batchFailed_ = true;
        writeFailed("committing a batch of writes");
    }
    // SQLite may already have rolled the transaction back after the error; it is never left open.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    transactionOpen_ = false;
    if (batchFailed_) {
        unsaved_.insert(batchKeys_.begin(), batchKeys_.end());
        // Said with the first refusal only; the stretch that follows is counted, not logged.
        if (failedWrites_ == 1)
            Log::info(
                "save: a batch of " + std::to_string(batchWrites_) +
                " writes was rolled back; its values are kept for this run and saved with the next write "
                "that succeeds");
    }
    batchKeys_.clear();
}

SaveStore::Batch::Batch(SaveStore& store) : store_(store) { store_.beginBatch(); }

SaveStore::Batch::~Batch() { store_.endBatch(); }

int SaveStore::GetInt(std::string_view key, int def) const {
    const Value* value = find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : def;
}

void SaveStore::SetInt(std::string_view key, int value) { write(key, value); }

float SaveStore::GetFloat(std::string_view key, float def) const {
    const Value* value = find(key);
    const float* real = value ? std::get_if<float>(value) : nullptr;
    return real ? *real : def;
}

void SaveStore::SetFloat(std::string_view key, float value) { write(key, value); }

std::string SaveStore::GetString(std::string_view key, std::string_view def) const {
    const Value* value = find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(def);
}

void SaveStore::SetString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

bool SaveStore::HasKey(std::string_view key) const { return find(key) != nullptr; }

} // namespace engine
