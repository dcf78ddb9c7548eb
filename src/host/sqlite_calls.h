#pragma once
/// Small helpers over the SQLite C interface for the store (sqlite_store*.cpp). Each
/// returns the SQLite result code (SQLITE_OK on success) and fills `why` with SQLite's
/// own words when a call fails.

#include <map>
#include <string>

#include "host/store.h"

struct sqlite3;

namespace tf::sqlite {

std::string lastError(sqlite3* db);

/// Runs `sql` (one or more statements, no rows wanted).
int exec(sqlite3* db, const std::string& sql, std::string& why);

/// The first column of the first row of `sql` as text; empty when there is no row.
int queryText(sqlite3* db, const char* sql, std::string& out, std::string& why);
int queryInt(sqlite3* db, const char* sql, long long& out, std::string& why);

/// Every row of the store's table, replacing what `into` held. A value stored as a real
/// number (only a hand-edited file has those) is rounded; NULLs are skipped.
int loadRows(sqlite3* db, std::map<std::string, Store::Value>& into, std::string& why);

/// True when `rc` says the file itself is no good database (not one at all, or damaged),
/// as opposed to a place that cannot be used now (no permission, locked, disk full).
bool isBrokenFile(int rc);

}  // namespace tf::sqlite
