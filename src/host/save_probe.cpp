#include "host/save_probe.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "host/file_read.h"

namespace tf {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[] = "SQLite format 3";  // and its '\0': the first 16 bytes
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kApplicationIdAt = 68;  // big-endian, in the database header

// "file:" URI of an absolute path, for SQLite's URI parameters.
std::string fileUri(const fs::path& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path.string()) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += hex[u >> 4];
            uri += hex[u & 15];
        }
    }
    return uri;
}

bool queryInt(sqlite3* db, const char* sql, long long& out) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW;
    if (ok) out = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return ok;
}

// A database whose header has no mark: look inside, reading only.
SaveFileKind probeInside(const fs::path& file) {
    std::error_code ec;
    const fs::path abs = fs::absolute(file, ec);
    if (ec) return SaveFileKind::OtherDatabase;
    // With no write-ahead log the file is complete: "immutable" reads it without the
    // lock files a reader would otherwise leave beside it.
    fs::path wal = abs;
    wal += "-wal";
    const std::uintmax_t walSize = fs::file_size(wal, ec);
    const bool walInUse = !ec && walSize > 0;
    const std::string uri = fileUri(abs) + (walInUse ? "?mode=ro" : "?immutable=1");

    sqlite3* db = nullptr;
    long long appId = 0, tables = 0;
    const bool opened = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                        nullptr) == SQLITE_OK;
    // Another copy of the game may be making this very save: wait for it as the store
    // would, rather than take a locked file for another program's database.
    if (opened) sqlite3_busy_timeout(db, 5000);
    const bool read = opened && queryInt(db, "PRAGMA application_id", appId) &&
                      queryInt(db, "SELECT count(*) FROM sqlite_master", tables);
    sqlite3_close(db);
    if (!read) return SaveFileKind::OtherDatabase;
    if (appId == kSaveApplicationId) return SaveFileKind::Save;
    return tables == 0 ? SaveFileKind::Empty : SaveFileKind::OtherDatabase;
}

}  // namespace

SaveFileKind probeSaveFile(const std::string& file) {
    // The reader of the data files: it follows symlinks, looks before it opens and never
    // waits on a pipe, also one swapped in after the look.
    std::string header, error;
    bool notRegular = false;
    switch (readFileStart(file, file, kHeaderSize, header, error, &notRegular)) {
        case FileRead::Missing:
            return SaveFileKind::Missing;
        case FileRead::Refused:
            return notRegular ? SaveFileKind::NotFile : SaveFileKind::Unreadable;
        case FileRead::Ok:
            break;
    }
    const std::size_t got = header.size();
    if (got == 0) return SaveFileKind::Empty;
    if (got < sizeof kMagic || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return SaveFileKind::NotDatabase;
    if (got >= kApplicationIdAt + 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(header.data() + kApplicationIdAt);
        const long long appId =
            (static_cast<long long>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        if (appId == kSaveApplicationId) return SaveFileKind::Save;
    }
    // Another copy of the game may be making this save at this moment (its mark can
    // still be on the way into the file): look again for a while before calling it
    // another program's database.
    SaveFileKind kind = probeInside(file);
    for (int attempt = 0; kind == SaveFileKind::OtherDatabase && attempt < 40; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        kind = probeInside(file);
    }
    return kind;
}

}  // namespace tf
