// The persistent key-value store: ints, floats and strings under string keys, in one SQLite file.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/runtime/AppIdentity.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Every write goes to disk in its own transaction before the call returns, unless a Batch is open; reads come
// from a cache loaded at open. A key holds one value of one type: reading it as another type gives the
// default, and writing another type replaces the value. Opening never throws: a damaged file is moved aside
// and a fresh store is used, and if the file cannot be written (or made) the store lives in memory, starting
// from what the file holds when it can still be read.
class SaveStore {
  public:
    // While one lives, the store's writes go to the file as one transaction, committed when the outermost
    // batch ends, as durable as a single write: a crash keeps all of them or none. Reads see the batch's
    // values at once. If any write of it fails, the file keeps none of them (rolled back, an error line);
    // the running game keeps them all, as it does for a failed single write.
    class Batch {
      public:
        explicit Batch(SaveStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SaveStore& store_;
    };

    // The file the application's save variable names, else save.db in its folder under the user's data
    // directory ($XDG_DATA_HOME, else $HOME/.local/share).
    static std::string defaultPath(const AppIdentity& app);

    // Never returns null. Creates missing parent folders.
    static std::unique_ptr<SaveStore> open(const std::string& path);
    // A store that forgets everything when it goes (tests, and the last resort of open()).
    static std::unique_ptr<SaveStore> openInMemory();

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float def = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string_view value);
    // True for a key of any type, also an empty string.
    bool HasKey(std::string_view key) const;

    // The file asked for, also when the store fell back to memory.
    const std::string& path() const { return path_; }
    // False when the values only live in memory and are lost at exit.
    bool persistent() const { return persistent_; }
    // What the player should be told about this store, in plain words: that a damaged file was moved aside
    // (naming the kept copy), or why progress lives in memory only. Empty when the file opened cleanly.
    const std::string& notice() const { return notice_; }

    // Told once, in plain words, when the file starts refusing writes (a full disk, an I/O error), and not
    // again for each write while it goes on; again only if writing failed anew after it had worked. The game
    // keeps every value, and what the file missed is written with the next write that succeeds, in one
    // transaction, so the file never holds half of a batch.
    using WriteProblemReport = std::function<void(const std::string& problem)>;
    void onWriteProblem(WriteProblemReport report) { writeProblemReport_ = std::move(report); }
    // Keys whose latest value the file does not hold yet.
    std::size_t unsavedKeys() const { return unsaved_.size(); }

  private:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    enum class Attach { Ok, Damaged, Unavailable };

    explicit SaveStore(std::string path);

    Attach attach(const std::string& file);
    // Why a file could not be used, from SQLite's result, for the notice.
    std::string unavailableReason(int rc) const;
    Attach prepareSchemaAndLoad();
    // Reads every row of `db` into the cache; SQLite's last step result (SQLITE_DONE when all were read).
    int loadRows(sqlite3* db);
    // Fills the cache from a file this run cannot write, when it reads cleanly; false when it does not.
    bool loadReadOnly(const std::string& file);
    // Runs `sql` and reads the first column of its first row; returns SQLite's step result.
    int firstText(const char* sql, std::string& text);
    // Closes the connection; keepWal leaves a damaged file's WAL unmerged.
    void detach(bool keepWal);
    bool attachMemory();
    const Value* find(std::string_view key) const;
    void write(std::string_view key, Value value);
    // Sends one row to the file; false when SQLite refused it.
    bool writeRow(std::string_view key, const Value& value);
    void writeFailed(std::string_view what);
    void writesWorkAgain();
    void beginBatch();
    void endBatch();

    std::string path_;
    bool persistent_ = false;
    std::string notice_;
    // Why the last attach gave up, in plain words.
    std::string reason_;
    // Batches open now (they nest); whether the file's transaction is open; whether a write of it failed.
    int batchDepth_ = 0;
    bool transactionOpen_ = false;
    bool batchFailed_ = false;
    int batchWrites_ = 0;
    // The keys of the open batch: a rollback leaves all of them unsaved.
    std::set<std::string, std::less<>> batchKeys_;
    std::set<std::string, std::less<>> unsaved_;
    // Whether the file is refusing writes now, and how many it refused since it started.
    bool writesFailing_ = false;
    int failedWrites_ = 0;
    // SQLite's result and message for the last refused write.
    int failedRc_ = 0;
    std::string failedText_;
    WriteProblemReport writeProblemReport_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
};

} // namespace engine
