// Opening the save: making sure the file is ours before anything in it changes, making a
// fresh one (also when several copies of the game start on it at once), reading a save
// that cannot be written, and moving a broken one aside.
#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "host/sqlite_calls.h"
#include "host/sqlite_store.h"

namespace tf {

namespace {

namespace fs = std::filesystem;
using sqlite::exec;
using sqlite::queryInt;
using sqlite::queryText;

// Marks the file as a Three Forms save ("TFRM"), so another program's database is not
// mistaken for one.
constexpr int kApplicationId = 0x5446524d;
constexpr int kLayoutVersion = 1;
// A second copy of the game on the same file waits this long for its turn to write.
constexpr int kBusyMilliseconds = 5000;

const char* const kCreate =
    "CREATE TABLE IF NOT EXISTS store ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL"  // no affinity: integers stay integers, texts stay texts
    ") WITHOUT ROWID";

// What a file says about itself, read inside one transaction: a copy of the game that is
// creating the save at the same moment is seen either not at all or whole.
struct Look {
    long long appId = 0;
    long long tables = 0;
    long long layout = 0;
    std::string check;
    std::string wrongLayout;  ///< why the table is not the store's; empty when it is
};

int look(sqlite3* db, Look& l, std::string& why) {
    int rc;
    if ((rc = queryInt(db, "PRAGMA application_id", l.appId, why)) != SQLITE_OK) return rc;
    if ((rc = queryInt(db, "SELECT count(*) FROM sqlite_master", l.tables, why)) != SQLITE_OK)
        return rc;
    if ((rc = queryInt(db, "PRAGMA user_version", l.layout, why)) != SQLITE_OK) return rc;
    return queryText(db, "PRAGMA quick_check", l.check, why);
}

// Why the file is not a save of this game; empty when it is one, or holds nothing yet.
std::string notOurs(const Look& l) {
    if (l.check != "ok") return "damaged: " + l.check;
    if (l.tables == 0) return {};
    if (l.appId != kApplicationId) return "not a Three Forms save (another program's database)";
    if (l.layout > kLayoutVersion)
        return "saved by a newer version of the game (layout version " + std::to_string(l.layout) +
               ")";
    if (l.layout != kLayoutVersion)
        return "unknown save layout version " + std::to_string(l.layout);
    if (!l.wrongLayout.empty()) return "wrong layout: " + l.wrongLayout;
    return {};
}

// The file's identity and, for a save of ours, its rows: one read transaction that
// changes nothing in the file.
int readSnapshot(sqlite3* db, Look& l, std::map<std::string, Store::Value>& rows,
                 std::string& why) {
    l = Look{};
    rows.clear();
    int rc = exec(db, "BEGIN", why);
    if (rc == SQLITE_OK) rc = look(db, l, why);
    if (rc == SQLITE_OK && l.tables != 0 && l.appId == kApplicationId &&
        l.layout == kLayoutVersion) {
        std::string layoutWhy;
        if (sqlite::loadRows(db, rows, layoutWhy) != SQLITE_OK) l.wrongLayout = layoutWhy;
    }
    std::string ignored;
    if (!sqlite3_get_autocommit(db)) exec(db, "COMMIT", ignored);
    return rc;
}

// SQLite's words, with the system's reason when there is one ("disk I/O error: No space
// left on device").
std::string errorOf(sqlite3* db, const std::string& why) {
    const int err = db ? sqlite3_system_errno(db) : 0;
    return err != 0 ? why + ": " + std::strerror(err) : why;
}

// Why `file` cannot be written, in the player's words where they are plain.
std::string cannotWrite(const std::string& file, const std::string& why) {
    fs::path folder = fs::path(file).parent_path();
    if (folder.empty()) folder = ".";
    if (access(folder.c_str(), W_OK) != 0) return "its folder cannot be written";
    if (access(file.c_str(), W_OK) != 0) return "the file is read-only";
    return why;
}

// An "immutable" URI for `file`: SQLite reads it without locks and without the shared
// index of the WAL journal, which a folder that cannot be written has no room for.
std::string immutableUri(const std::string& file) {
    std::error_code ec;
    fs::path p = fs::absolute(file, ec);
    if (ec) p = file;
    std::string uri = "file:";
    static const char kHex[] = "0123456789ABCDEF";
    for (const unsigned char c : p.lexically_normal().string()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// An immutable read ignores the WAL journal, so it is only right when the journal holds
// nothing (the last copy of the game closed the save cleanly).
bool journalIsEmpty(const std::string& file) {
    std::error_code ec;
    const auto size = fs::file_size(file + "-wal", ec);
    return ec || size == 0;
}

// Switching the journal needs the file to itself, and SQLite does not wait for that the
// way it waits for a write lock: a copy of the game starting at the same moment as
// another retries here for as long as it would wait for a lock.
int switchToWal(sqlite3* db, std::string& why) {
#ifdef __EMSCRIPTEN__
    // Not in the browser: its file system has no shared memory for WAL's index, and the
    // page copies the save folder to IndexedDB between frames, which needs the database
    // file whole after every commit, as a rollback journal leaves it. One tab plays at a
    // time there (the page's lock), so nothing waits on another copy either.
    std::string mode;
    return queryText(db, "PRAGMA journal_mode = DELETE", mode, why);
#endif
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
    for (int attempt = 0;; ++attempt) {
        std::string mode;
        const int rc = queryText(db, "PRAGMA journal_mode = WAL", mode, why);
        if ((rc & 0xff) != SQLITE_BUSY || Clock::now() >= giveUp) return rc;
        sqlite3_sleep(1 + attempt % 7);  // uneven waits, so the copies do not keep meeting
    }
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Empty when `file` can hold a save (absent or a regular file); otherwise what it is. A
// device must not get a journal beside it, and /dev/null would swallow every write.
std::string notAPlaceForASave(const std::string& file) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (ec || st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular)
        return {};
    switch (st.type()) {
        case fs::file_type::directory:
            return "it is a folder, not a file";
        case fs::file_type::character:
            return "it is a character device, not a file";
        case fs::file_type::block:
            return "it is a block device, not a file";
        case fs::file_type::fifo:
            return "it is a pipe, not a file";
        case fs::file_type::socket:
            return "it is a socket, not a file";
        default:
            return "it is not a regular file";
    }
}

}  // namespace

std::string SqliteStore::asideName(const std::string& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file + ".broken-" + stamp;
    std::string name = base;
    for (int n = 2; exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& file) {
    std::unique_ptr<SqliteStore> s(new SqliteStore());
    std::string why = file == ":memory:" ? std::string() : notAPlaceForASave(file);
    Opening first = Opening::Unusable;
    if (why.empty()) {
        first = s->tryOpen(file, why);
        if (first == Opening::Opened) return s;
    }

    if (first == Opening::Broken && exists(file)) {
        const std::string aside = asideName(file);
        std::error_code ec;
        fs::rename(file, aside, ec);
        if (!ec) {
            // The journal files belong to the broken database; a fresh one must not
            // replay them.
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                std::error_code ignored;
                if (exists(file + suffix)) fs::rename(file + suffix, aside + suffix, ignored);
            }
            s->messages_.push_back("store: " + file + " cannot be read (" + why +
                                   "); moved it to " + aside + " and started a fresh store");
            if (s->tryOpen(file, why) == Opening::Opened) return s;
        } else {
            why += "; moving it aside failed: " + ec.message();
        }
    }
    s->messages_.push_back("store: cannot use " + file + " (" + why +
                           "); progress is kept in memory only this run");
    const Opening memory = s->tryOpen(":memory:", why);
    assert(memory == Opening::Opened);
    (void)memory;
    return s;
}

SqliteStore::Opening SqliteStore::tryOpen(const std::string& file, std::string& why) {
    close();
    mirror_.clear();
    seenVersion_ = -1;
    file_ = ":memory:";
    // Only a file that is plainly not a good save is moved aside; a locked, unreadable
    // or missing one is left alone for the player to sort out.
    auto failed = [&](int rc) {
        close();
        return sqlite::isBrokenFile(rc) ? Opening::Broken : Opening::Unusable;
    };
    auto connect = [&](const std::string& name, int flags) {
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite::lastError(db_);
            return rc;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyMilliseconds);
        return SQLITE_OK;
    };

    int rc = connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc != SQLITE_OK) return failed(rc);
    // Look first and change nothing: a file that turns out not to be ours is moved aside
    // exactly as it was.
    Look l;
    rc = readSnapshot(db_, l, mirror_, why);
    std::string readOnly;  // why this run cannot write the save; empty when it can
    if (rc != SQLITE_OK) {
        if (sqlite::isBrokenFile(rc) || file == ":memory:" || !exists(file) ||
            !journalIsEmpty(file))
            return failed(rc);
        // Typically a folder that cannot be written: SQLite cannot make the shared index
        // of the WAL journal there. A read that needs no index still gets the progress.
        readOnly = cannotWrite(file, errorOf(db_, why));
        close();
        const std::string first = readOnly;
        if (connect(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) != SQLITE_OK ||
            readSnapshot(db_, l, mirror_, why) != SQLITE_OK) {
            why = first;  // the reason the player can act on
            close();
            return Opening::Unusable;
        }
    }
    if (std::string reason = notOurs(l); !reason.empty()) {
        why = std::move(reason);
        close();
        return Opening::Broken;
    }
    if (readOnly.empty() && sqlite3_db_readonly(db_, "main") == 1)
        readOnly = "the file is read-only";

    if (readOnly.empty()) {
        const Opening writable = makeWritable(why);
        if (writable != Opening::Unusable) {
            if (writable == Opening::Opened) file_ = file;
            return writable;
        }
        readOnly = cannotWrite(file, why);
    }
    // The save cannot be written this run; what it holds is still the player's progress.
    if (l.tables == 0) {
        why = readOnly;
        close();
        return Opening::Unusable;
    }
    close();
    file_ = file;
    messages_.push_back("store: " + file + " cannot be written (" + readOnly +
                        "); the progress in it is used, but nothing of this run is kept");
    return Opening::Opened;
}

SqliteStore::Opening SqliteStore::makeWritable(std::string& why) {
    // Unusable here means "cannot write": the caller falls back to reading.
    auto cannot = [&](const std::string& what) {
        why = errorOf(db_, what);
        std::string ignored;
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK", ignored);
        return Opening::Unusable;
    };
    // WAL: a write is one append to the log; FULL syncs it before the setter returns.
    if (switchToWal(db_, why) != SQLITE_OK) return cannot(why);
    if (exec(db_, "PRAGMA synchronous = FULL", why) != SQLITE_OK) return cannot(why);

    // The write lock makes this copy the only one that may create the table; another
    // copy starting at the same moment waits here and then finds the save made.
    if (exec(db_, "BEGIN IMMEDIATE", why) != SQLITE_OK) return cannot(why);
    Look l;
    if (look(db_, l, why) != SQLITE_OK) return cannot(why);
    if (std::string reason = notOurs(l); !reason.empty()) {
        cannot(reason);
        why = std::move(reason);
        close();
        return Opening::Broken;
    }
    if (l.tables == 0) {
        const std::string init = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                 "; PRAGMA user_version = " + std::to_string(kLayoutVersion) +
                                 "; " + kCreate;
        if (exec(db_, init, why) != SQLITE_OK) return cannot(why);
    }
    // Under the lock the rows and the data version belong together.
    std::map<std::string, Value> rows;
    if (sqlite::loadRows(db_, rows, why) != SQLITE_OK) return cannot(why);
    if (!prepareStatements(why)) return cannot(why);
    sqlite3_reset(dataVersion_);
    if (sqlite3_step(dataVersion_) != SQLITE_ROW) return cannot(sqlite::lastError(db_));
    seenVersion_ = sqlite3_column_int64(dataVersion_, 0);
    sqlite3_reset(dataVersion_);
    if (exec(db_, "COMMIT", why) != SQLITE_OK) return cannot(why);
    mirror_ = std::move(rows);
    return Opening::Opened;
}

}  // namespace tf
