#include "host/sqlite_store.h"

#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace tf {

namespace {

// Marks the file as a Three Forms save ("TFRM"), so another program's database is not
// mistaken for one.
constexpr int kApplicationId = 0x5446524d;
constexpr int kLayoutVersion = 1;

const char* const kCreate =
    "CREATE TABLE store ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL"  // no affinity: integers stay integers, texts stay texts
    ") WITHOUT ROWID";

const char* const kUpsert =
    "INSERT INTO store (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

std::string lastError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Runs one statement that returns at most one row and gives its first column as text.
// Returns the SQLite result code of the failure, or SQLITE_OK.
int queryText(sqlite3* db, const char* sql, std::string& out, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
        } else if (rc == SQLITE_DONE) {
            out.clear();
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) why = lastError(db);
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, long long& out, std::string& why) {
    std::string text;
    const int rc = queryText(db, sql, text, why);
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

int exec(sqlite3* db, const std::string& sql, std::string& why) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) why = msg ? msg : lastError(db);
    sqlite3_free(msg);
    return rc;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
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
    std::string why;
    const Opening first = s->tryOpen(file, why);
    if (first == Opening::Opened) return s;

    if (first == Opening::Broken && exists(file)) {
        const std::string aside = asideName(file);
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        if (!ec) {
            // The journal files belong to the broken database; a fresh one must not
            // replay them.
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                std::error_code ignored;
                if (exists(file + suffix))
                    std::filesystem::rename(file + suffix, aside + suffix, ignored);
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
    // Only a file that is plainly not a good save is moved aside; a locked, unreadable
    // or missing one is left alone for the player to sort out.
    auto failed = [&](int rc) {
        close();
        const int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Opening::Broken
                                                                     : Opening::Unusable;
    };
    auto broken = [&](std::string reason) {
        why = std::move(reason);
        close();
        return Opening::Broken;
    };

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        why = lastError(db_);
        return failed(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    // A second copy of the game on the same file waits briefly instead of failing.
    sqlite3_busy_timeout(db_, 2000);

    // The first read is where a file that is no database at all shows itself.
    long long appId = 0, tables = 0, layout = 0;
    std::string check;
    if ((rc = queryInt(db_, "PRAGMA application_id", appId, why)) != SQLITE_OK) return failed(rc);
    if ((rc = queryInt(db_, "SELECT count(*) FROM sqlite_master", tables, why)) != SQLITE_OK)
        return failed(rc);
    if ((rc = queryText(db_, "PRAGMA quick_check", check, why)) != SQLITE_OK) return failed(rc);
    if (check != "ok") return broken("damaged: " + check);
    if (tables != 0 && appId != kApplicationId)
        return broken("not a Three Forms save (another program's database)");
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;

    if (!readOnly) {
        // WAL: a write is one append to the log; FULL syncs it before the setter returns.
        std::string mode;
        if ((rc = queryText(db_, "PRAGMA journal_mode = WAL", mode, why)) != SQLITE_OK)
            return failed(rc);
        if ((rc = exec(db_, "PRAGMA synchronous = FULL", why)) != SQLITE_OK) return failed(rc);
        if (tables == 0) {
            const std::string init =
                "BEGIN; PRAGMA application_id = " + std::to_string(kApplicationId) +
                "; PRAGMA user_version = " + std::to_string(kLayoutVersion) + "; " + kCreate +
                "; COMMIT";
            if ((rc = exec(db_, init, why)) != SQLITE_OK) return failed(rc);
        }
    }
    if (readOnly && tables == 0) {
        why = "the file is read-only";
        return failed(SQLITE_READONLY);
    }
    if ((rc = queryInt(db_, "PRAGMA user_version", layout, why)) != SQLITE_OK) return failed(rc);
    if (layout != kLayoutVersion)
        return broken("unknown save layout version " + std::to_string(layout));

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM store", -1, &rows, nullptr) != SQLITE_OK)
        return broken("wrong layout: " + lastError(db_));
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(rows, 0);
        if (!k) continue;
        const std::string key = reinterpret_cast<const char*>(k);
        switch (sqlite3_column_type(rows, 1)) {
            case SQLITE_INTEGER:
                mirror_[key] = static_cast<long long>(sqlite3_column_int64(rows, 1));
                break;
            case SQLITE_FLOAT:  // only a hand-edited file has these
                mirror_[key] = static_cast<long long>(std::llround(sqlite3_column_double(rows, 1)));
                break;
            case SQLITE_NULL:
                break;
            default: {
                const unsigned char* t = sqlite3_column_text(rows, 1);
                mirror_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                           static_cast<std::size_t>(sqlite3_column_bytes(rows, 1)));
            }
        }
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) {
        why = lastError(db_);
        return failed(rc);
    }
    file_ = file;
    if (readOnly) {
        // The values are there to play with; nothing of this run can be kept.
        messages_.push_back("store: " + file + " is read-only; progress of this run is not kept");
        close();
        return Opening::Opened;
    }
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK)
        return broken("wrong layout: " + lastError(db_));
    return Opening::Opened;
}

void SqliteStore::close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::~SqliteStore() {
    close();
}

int SqliteStore::getInt(const std::string& key) const {
    const auto it = mirror_.find(key);
    if (it == mirror_.end()) return 0;
    const auto* v = std::get_if<long long>(&it->second);
    if (!v) return 0;
    // Only a hand-edited file holds numbers outside int.
    return *v > INT_MAX ? INT_MAX : *v < INT_MIN ? INT_MIN : static_cast<int>(*v);
}

std::string SqliteStore::getText(const std::string& key) const {
    const auto it = mirror_.find(key);
    if (it == mirror_.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string{};
}

void SqliteStore::setInt(const std::string& key, int value) {
    write(key, Value(static_cast<long long>(value)));
}

void SqliteStore::setText(const std::string& key, const std::string& value) {
    write(key, Value(value));
}

void SqliteStore::write(const std::string& key, const Value& v) {
    auto it = mirror_.find(key);
    if (it != mirror_.end() && it->second == v) return;  // nothing new to make durable
    mirror_[key] = v;
    if (!upsert_) return;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<long long>(&v)) {
        sqlite3_bind_int64(upsert_, 2, *i);
    } else {
        const std::string& t = std::get<std::string>(v);
        sqlite3_bind_text(upsert_, 2, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    // The mirror keeps the new value either way, so the run stays consistent.
    if (rc != SQLITE_DONE)
        report("store: cannot save \"" + key + "\" to " + file_ + ": " + lastError(db_));
    else if (onCommit_ && persistent())
        onCommit_();
}

void SqliteStore::report(const std::string& line) {
    if (report_)
        report_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace tf
