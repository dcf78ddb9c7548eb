// Telling a save from somebody else's file without touching it, so that a mistyped
// --save is refused instead of being moved aside.
#include "host/save_probe.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "host/sqlite_store.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Each kind maps to its own literal, so comparing two names with EXPECT_STREQ is as strict as
// comparing the kinds, and a failure prints words instead of numbers.
const char* name(SaveFileKind k) {
    switch (k) {
        case SaveFileKind::Missing:
            return "Missing";
        case SaveFileKind::Empty:
            return "Empty";
        case SaveFileKind::Save:
            return "Save";
        case SaveFileKind::OtherDatabase:
            return "OtherDatabase";
        case SaveFileKind::NotDatabase:
            return "NotDatabase";
        case SaveFileKind::NotFile:
            return "NotFile";
        case SaveFileKind::Unreadable:
            return "Unreadable";
    }
    return "?";
}

// `bytes` with the SQLite header and, when `marked`, the game's mark in it.
std::string database(std::string bytes, bool marked) {
    // Growing to at least 100 bytes, the size of the SQLite header, keeps both replacements in
    // range: std::string::replace throws when its position lies past the end. Longer input keeps
    // its length, and the filler is nonzero, so an unmarked short file holds four 0x01 bytes at
    // offset 68.
    bytes.resize(std::max<std::size_t>(bytes.size(), 100), '\x01');
    // The explicit count of 16 takes in the zero byte that ends the magic text; without it the
    // literal would stop after 15 characters.
    bytes.replace(0, 16, "SQLite format 3\0", 16);
    // Offset 68 is the header's four-byte application id, stored big-endian, so these letters read
    // back as 0x5446524D.
    if (marked) bytes.replace(68, 4, "TFRM");
    return bytes;
}

// ASSERT_EQ needs a function returning void, and a failure there leaves only this helper, not the
// test that called it.
void sql(const fs::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // EXPECT instead of ASSERT, so that a failed statement still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SaveProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-probe-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so the string must be writable and
        // holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code, a failed removal doesn't throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string write(const std::string& rel, const std::string& bytes) const {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(dir_ / rel, std::ios::binary) << bytes;
        return (dir_ / rel).string();
    }
    // A set, because directory iteration has no fixed order and two listings must compare equal.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.insert(e.path().filename().string());
        return names;
    }
    fs::path dir_;
};

TEST_F(SaveProbeTest, TellsFilesByTheirFirstBytes) {
    const struct {
        std::string bytes;
        SaveFileKind kind;
    } cases[] = {
        {"", SaveFileKind::Empty},
        {"my notes\n", SaveFileKind::NotDatabase},
        {"SQLite format 3", SaveFileKind::NotDatabase},                             // 15 bytes
        {"SQLite format 3" + std::string(200, '\x01'), SaveFileKind::NotDatabase},  // no '\0'
        {database("", true), SaveFileKind::Save},  // a damaged save: moved aside, as before
        {database(std::string(4096, '\x02'), true), SaveFileKind::Save},
        {database("", false), SaveFileKind::OtherDatabase},  // damaged, and nothing says ours
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n) + " expecting " + name(c.kind));
        const std::string file = write("f" + std::to_string(n++), c.bytes);
        EXPECT_STREQ(name(probeSaveFile(file)), name(c.kind));
        std::ifstream in(file, std::ios::binary);
        // Read back after the probe, to show that it left the content alone.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    }
}

TEST_F(SaveProbeTest, TellsWhatIsNoPlainFile) {
    EXPECT_STREQ(name(probeSaveFile((dir_ / "none").string())), "Missing");
    EXPECT_STREQ(name(probeSaveFile(dir_.string())), "NotFile");
    // A pipe is not read (that would wait for a writer).
    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    EXPECT_STREQ(name(probeSaveFile((dir_ / "pipe").string())), "NotFile");
}

TEST_F(SaveProbeTest, ASaveOfTheStoreIsASave) {
    const std::string file = (dir_ / "save.sqlite").string();
    {
        auto store = SqliteStore::open(file);
        ASSERT_TRUE(store->persistent());
        store->setInt("canbir", 1);
    }
    EXPECT_STREQ(name(probeSaveFile(file)), "Save");
}

TEST_F(SaveProbeTest, ASaveWhoseMarkIsStillInItsLogIsASave) {
    // Killed before the log was copied into the file: the header has no mark yet.
    const std::string file = (dir_ / "save.sqlite").string();
    // The store stays open while the files are copied: closing the last connection would move the
    // log into the main file and delete it.
    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store->persistent());
    store->setInt("canbir", 1);
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::copy_file(file + suffix, (dir_ / "copy.sqlite").string() + suffix);
    store.reset();
    // Checks the premise: bytes 68 to 71 of the copy are still zero, so only the log beside it can
    // supply the mark.
    std::ifstream in(dir_ / "copy.sqlite", std::ios::binary);
    const std::string header(std::istreambuf_iterator<char>(in), {});
    ASSERT_GE(header.size(), 72u);
    ASSERT_EQ(header.substr(68, 4), std::string(4, '\0')) << "the mark is in the file already";
    EXPECT_STREQ(name(probeSaveFile((dir_ / "copy.sqlite").string())), "Save");
}

TEST_F(SaveProbeTest, AnotherProgramsDatabaseIsNoSaveAndIsLeftAsItWas) {
    sql(dir_ / "other.db", "PRAGMA journal_mode = WAL; CREATE TABLE notes (t TEXT);");
    // Setting user_version writes a header page, so this file has bytes and still counts as Empty.
    sql(dir_ / "blank.db", "PRAGMA user_version = 3;");  // a database without tables
    const auto before = files();
    const auto stamp = fs::last_write_time(dir_ / "other.db");
    EXPECT_STREQ(name(probeSaveFile((dir_ / "other.db").string())), "OtherDatabase");
    EXPECT_STREQ(name(probeSaveFile((dir_ / "blank.db").string())), "Empty");
    EXPECT_EQ(files(), before);  // no lock files left beside them
    EXPECT_EQ(fs::last_write_time(dir_ / "other.db"), stamp);
}

TEST_F(SaveProbeTest, TheMarkIsTheOneTheStoreWrites) {
    const std::string file = (dir_ / "save.sqlite").string();
    // Closed at once, so that the id is read below through a separate connection.
    SqliteStore::open(file).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), kSaveApplicationId);
    // sqlite3_close refuses with SQLITE_BUSY while a statement is still open, so this comes first.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
}  // namespace tf
