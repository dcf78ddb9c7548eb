/*
 * Wraps SQLite calls so that results arrive as strings, integers or a map, with error text copied
 * out. Each query prepares and finalizes its own statement, so no cursor outlives the call. "Row"
 * and "done" are folded into SQLITE_OK; other codes pass through unchanged for isBrokenFile to
 * judge.
 */
#include "host/sqlite_calls.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>

namespace tf::sqlite {

// A null handle is what sqlite3_open_v2 leaves when it cannot allocate a connection.
std::string lastError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

int exec(sqlite3* db, const std::string& sql, std::string& why) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) why = msg ? msg : lastError(db);
    // SQLite allocated the message, so its own free must release it; null is fine here.
    sqlite3_free(msg);
    return rc;
}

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
    // The error text is fetched before finalizing, while it still describes the failed call.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) why = lastError(db);
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, long long& out, std::string& why) {
    std::string text;
    const int rc = queryText(db, sql, text, why);
    // Text without leading digits, or no row, gives 0; on failure `out` keeps its value.
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

int loadRows(sqlite3* db, std::map<std::string, Store::Value>& into, std::string& why) {
    // A failure midway leaves `into` partly filled, so takeInChanges and makeWritable load into a
    // local map and move it over on success.
    into.clear();
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM store", -1, &rows, nullptr);
    if (rc != SQLITE_OK) {
        why = lastError(db);
        return rc;
    }
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(rows, 0);
        if (!k) continue;
        const std::string key = reinterpret_cast<const char*>(k);
        switch (sqlite3_column_type(rows, 1)) {
            case SQLITE_INTEGER:
                into[key] = static_cast<long long>(sqlite3_column_int64(rows, 1));
                break;
            case SQLITE_FLOAT:
                // Halves round away from zero: 2.5 becomes 3, -2.5 becomes -3.
                into[key] = static_cast<long long>(std::llround(sqlite3_column_double(rows, 1)));
                break;
            case SQLITE_NULL:
                break;
            default: {
                const unsigned char* t = sqlite3_column_text(rows, 1);
                // The explicit byte count keeps text with embedded zero bytes whole.
                into[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                        static_cast<std::size_t>(sqlite3_column_bytes(rows, 1)));
            }
        }
    }
    if (rc != SQLITE_DONE) why = lastError(db);
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool isBrokenFile(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX, 779, masks to
    // 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace tf::sqlite
