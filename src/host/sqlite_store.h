#pragma once
/// The store the game uses outside tests: an SQLite file (one table of keys and typed
/// values) mirrored in memory. docs/store.md says what it promises.
///
/// Reads come from the mirror, so the several reads per fixed step cost a map lookup.
/// The mirror follows the file: `refresh()` (once per frame) and every transaction take
/// in what another copy of the game wrote meanwhile. Each write goes to the file at once,
/// in its own transaction unless it is inside a `Store::Transaction` (WAL journal,
/// synchronous=FULL): when a setter or the outermost transaction returns, the values
/// survive a crash, a kill or a power cut.
///
/// Opening never loses a save: a file that cannot be written (read-only folder or file,
/// full disk) is read and its progress used for the run, with one message that changes
/// cannot be kept. A file that is plainly no save of this game (not a database, damaged,
/// another program's database, a layout this version does not know) is renamed aside
/// unchanged with a clear message, and a fresh store is started; when even that fails the
/// game goes on with a store in memory. Nothing here throws or aborts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tf {

class SqliteStore : public Store {
public:
    /// Opens (or creates) the store at `file`; ":memory:" keeps it in memory only.
    /// Always returns a usable store; what went wrong on the way is in `messages()`.
    /// Several copies of the game may open the same file at the same moment, a fresh
    /// one included.
    static std::unique_ptr<SqliteStore> open(const std::string& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool hasKey(const std::string& key) const override { return mirror_.count(key) != 0; }
    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key) const override;
    void setText(const std::string& key, const std::string& value) override;
    std::map<std::string, Value> all() const override { return mirror_; }
    /// One cheap query (SQLite's data version); the whole table is read again only when
    /// another connection has committed since the last look.
    void refresh() override;

    /// The file in use; ":memory:" when nothing is written to disk.
    const std::string& file() const { return file_; }
    /// True when the values reach a file (false for ":memory:", for a save that cannot be
    /// written and after a fallback to memory).
    bool persistent() const { return db_ != nullptr && file_ != ":memory:"; }
    /// One line each about what happened while opening (a file moved aside, a save that
    /// cannot be written, a fallback to memory). The caller shows them on standard error
    /// and in the game's log.
    const std::vector<std::string>& messages() const { return messages_; }
    /// Where later failures (a write refused by a full disk ...) are reported, one
    /// line each. Until set they go to standard error.
    void setReporter(std::function<void(const std::string&)> report) {
        report_ = std::move(report);
    }

    /// Called after every commit that reached the file: once per write outside a
    /// transaction, once per outermost transaction that wrote something (the web build
    /// copies the save folder to the browser's storage then). Not called for ":memory:",
    /// a failed commit or a transaction that wrote nothing.
    void setOnCommit(std::function<void()> committed) { onCommit_ = std::move(committed); }

    /// The name a broken file is moved to: `file` + ".broken-YYYYMMDD-HHMMSS" (UTC),
    /// with "-2", "-3" ... added when that name is taken.
    static std::string asideName(const std::string& file);

protected:
    void beginTransaction() override;
    void endTransaction() override;

private:
    /// Broken: the file is plainly no good save and is moved aside. Unusable: it cannot
    /// be opened now (missing folder, no permission, locked) and is left alone.
    enum class Opening { Opened, Broken, Unusable };

    /// The outermost transaction under way.
    struct Batch {
        bool locked = false;            ///< BEGIN IMMEDIATE succeeded
        std::vector<std::string> keys;  ///< written in it, in order
        std::string error;              ///< why it cannot reach the file; empty when fine
    };

    SqliteStore() = default;
    /// Opens `file`, checks it is ours, reads every row; `why` says what failed.
    /// Implemented in sqlite_store_open.cpp.
    Opening tryOpen(const std::string& file, std::string& why);
    /// Makes the checked save ready for writing: WAL journal, the table created when
    /// missing (under the write lock), the rows read again. Unusable here means the file
    /// can be read but not written; `why` says why.
    Opening makeWritable(std::string& why);
    /// Prepares the statements of a store open for writing.
    bool prepareStatements(std::string& why);
    void close();

    /// Reads the table again when another connection has committed since the last look.
    void takeInChanges();
    void write(const std::string& key, const Value& v);
    void report(const std::string& line);

    std::string file_ = ":memory:";
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* dataVersion_ = nullptr;
    /// SQLite's data version when the mirror was last filled from the file.
    long long seenVersion_ = -1;
    bool refreshFailed_ = false;  ///< the last re-read failed (reported once)
    int depth_ = 0;               ///< open transactions
    Batch batch_;
    std::map<std::string, Value> mirror_;
    std::vector<std::string> messages_;
    std::function<void(const std::string&)> report_;
    std::function<void()> onCommit_;
};

}  // namespace tf
