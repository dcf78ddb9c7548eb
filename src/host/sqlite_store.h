#pragma once
/// The store the game uses outside tests: an SQLite file (one table of keys and typed
/// values) mirrored in memory.
///
/// Reads come from the mirror, so the several reads per fixed step cost a map lookup.
/// Each write goes to the file at once, in its own transaction (WAL journal,
/// synchronous=FULL): when a setter returns, the value survives a crash, a kill or a
/// power cut. A file that cannot be opened or read (not a database, damaged, another
/// program's database) is renamed aside with a clear message and a fresh store is
/// started; when even that fails the game goes on with a store in memory. Nothing here
/// throws or aborts.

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

    /// The file in use; ":memory:" when nothing is written to disk.
    const std::string& file() const { return file_; }
    /// True when the values reach a file (false for ":memory:" and after a fallback).
    bool persistent() const { return db_ != nullptr && file_ != ":memory:"; }
    /// One line each about what happened while opening (a file moved aside, a fallback
    /// to memory). The caller shows them on standard error and in the game's log.
    const std::vector<std::string>& messages() const { return messages_; }
    /// Where later failures (a write refused by a full disk ...) are reported, one
    /// line each. Until set they go to standard error.
    void setReporter(std::function<void(const std::string&)> report) {
        report_ = std::move(report);
    }

    /// Called after every write that reached the file (the web build copies the save
    /// folder to the browser's storage then). Not called for ":memory:" or a failed write.
    void setOnCommit(std::function<void()> committed) { onCommit_ = std::move(committed); }

    /// The name a broken file is moved to: `file` + ".broken-YYYYMMDD-HHMMSS" (UTC),
    /// with "-2", "-3" ... added when that name is taken.
    static std::string asideName(const std::string& file);

private:
    /// Broken: the file is plainly no good save and is moved aside. Unusable: it cannot
    /// be opened now (missing folder, no permission, locked) and is left alone.
    enum class Opening { Opened, Broken, Unusable };

    SqliteStore() = default;
    /// Opens `file`, checks it is ours, reads every row; `why` says what failed.
    Opening tryOpen(const std::string& file, std::string& why);
    void close();
    void write(const std::string& key, const Value& v);
    void report(const std::string& line);

    std::string file_ = ":memory:";
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Value> mirror_;
    std::vector<std::string> messages_;
    std::function<void(const std::string&)> report_;
    std::function<void()> onCommit_;
};

}  // namespace tf
