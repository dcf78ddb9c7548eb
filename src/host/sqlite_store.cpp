// The open store at work: reads from the mirror, writes and transactions against the
// file, and the mirror kept in step with other copies of the game. Opening is in
// sqlite_store_open.cpp.
#include "host/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>

#include "host/sqlite_calls.h"

namespace tf {

void SqliteStore::close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (dataVersion_) sqlite3_finalize(dataVersion_);
    dataVersion_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::~SqliteStore() {
    assert(depth_ == 0);
    close();
}

bool SqliteStore::prepareStatements(std::string& why) {
    const char* const upsert =
        "INSERT INTO store (key, value) VALUES (?1, ?2)"
        " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &dataVersion_, nullptr) != SQLITE_OK) {
        why = sqlite::lastError(db_);
        return false;
    }
    return true;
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

void SqliteStore::refresh() {
    // Inside a transaction the mirror is exact already: nobody else can write.
    if (!persistent() || depth_ > 0) return;
    takeInChanges();
}

void SqliteStore::takeInChanges() {
    assert(dataVersion_);
    if (!dataVersion_) return;
    sqlite3_reset(dataVersion_);
    const int rc = sqlite3_step(dataVersion_);
    const long long version = rc == SQLITE_ROW ? sqlite3_column_int64(dataVersion_, 0) : -1;
    sqlite3_reset(dataVersion_);
    std::string why;
    std::map<std::string, Value> rows;
    if (rc != SQLITE_ROW) {
        why = sqlite::lastError(db_);
    } else if (version == seenVersion_) {
        refreshFailed_ = false;
        return;
    } else if (sqlite::loadRows(db_, rows, why) == SQLITE_OK) {
        mirror_ = std::move(rows);
        seenVersion_ = version;
        refreshFailed_ = false;
        return;
    }
    // The values this run knows stay in use; the next look tries again.
    if (!refreshFailed_)
        report("store: cannot read " + file_ + " again (" + why +
               "); going on with the values read before");
    refreshFailed_ = true;
}

void SqliteStore::beginTransaction() {
    if (depth_++ > 0) return;
    batch_ = Batch{};
    if (!persistent()) return;
    std::string why;
    // IMMEDIATE takes the write lock now, so what is read below stays true until COMMIT.
    if (sqlite::exec(db_, "BEGIN IMMEDIATE", why) != SQLITE_OK) {
        batch_.error = why;
        return;
    }
    batch_.locked = true;
    takeInChanges();
}

void SqliteStore::endTransaction() {
    assert(depth_ > 0);
    if (depth_ <= 0) return;
    if (--depth_ > 0) return;
    Batch b = std::move(batch_);
    batch_ = Batch{};
    if (!persistent()) return;
    if (b.locked) {
        std::string why;
        const bool keep = b.error.empty();
        if (sqlite::exec(db_, keep ? "COMMIT" : "ROLLBACK", why) != SQLITE_OK && keep)
            b.error = why;
        // A failed COMMIT may leave the transaction open; nothing of it must stay.
        if (!sqlite3_get_autocommit(db_)) sqlite::exec(db_, "ROLLBACK", why);
    }
    if (b.keys.empty()) return;
    if (!b.error.empty()) {
        // The mirror keeps the new values either way, so the run stays consistent.
        std::string names;
        for (std::size_t i = 0; i < b.keys.size(); ++i) {
            if (std::find(b.keys.begin(), b.keys.begin() + i, b.keys[i]) != b.keys.begin() + i)
                continue;
            names += (names.empty() ? "\"" : ", \"") + b.keys[i] + "\"";
        }
        report("store: cannot save " + names + " to " + file_ + ": " + b.error);
        return;
    }
    if (onCommit_) onCommit_();
}

void SqliteStore::write(const std::string& key, const Value& v) {
    if (depth_ == 0 && persistent()) {
        // A lone write is a transaction of its own; an unchanged value needs none.
        takeInChanges();
        const auto it = mirror_.find(key);
        if (it != mirror_.end() && it->second == v) return;
        Transaction single(*this);
        write(key, v);
        return;
    }
    auto it = mirror_.find(key);
    if (it != mirror_.end() && it->second == v) return;  // nothing new to make durable
    mirror_[key] = v;
    if (!persistent()) return;
    batch_.keys.push_back(key);
    if (!batch_.error.empty()) return;  // the batch is lost already; the rest stays in memory
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<long long>(&v)) {
        sqlite3_bind_int64(upsert_, 2, *i);
    } else {
        const std::string& t = std::get<std::string>(v);
        sqlite3_bind_text(upsert_, 2, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) batch_.error = sqlite::lastError(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void SqliteStore::report(const std::string& line) {
    if (report_)
        report_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace tf
