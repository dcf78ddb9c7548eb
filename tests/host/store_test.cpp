/*
 * Exercises SqliteStore through real files on disk: what a reopened store gives back, what remains
 * after its process is killed, and what opening does with a file or path it cannot use. The
 * fixture gives each test its own folder and one save path inside it, and the tests create the
 * file themselves. Most follow one pattern: write through a store, let it go out of scope or reset
 * it, open the same path again and compare. Where a damaged or foreign file is needed, the raw
 * SQLite API or a plain stream prepares it before the store opens it. Trouble is read from
 * messages(), and persistent() tells whether values go to the file or stay in memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/sqlite_store.h"
#include "support/scratch.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class SqliteStoreTest : public ::testing::Test {
protected:
    // Only the path is worked out here; no file exists until a test opens a store or writes one.
    void SetUp() override {
        dir_ = scratch_.path();
        file_ = (dir_ / "save.sqlite").string();
    }
    // Files in the folder whose name starts with `prefix`.
    std::vector<fs::path> filesStarting(const std::string& prefix) const {
        std::vector<fs::path> out;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // The prefix "save.sqlite" therefore also catches the journals and the files moved aside.
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }

    testing::ScratchFolder scratch_{"tf-store"};
    fs::path dir_;
    std::string file_;
};

TEST_F(SqliteStoreTest, KeepsIntegersAndTextsApartAcrossReopen) {
    {
        auto s = SqliteStore::open(file_);
        // The streamed front() is evaluated only when the assertion fails, that is when there is
        // at least one message, so an empty list is never indexed.
        ASSERT_TRUE(s->messages().empty()) << s->messages().front();
        EXPECT_TRUE(s->persistent());
        s->setText("canbir", "var");
        s->setText("caniki", "2026-12-23 10:00:00");
        s->setInt("kacincilevel", 4);
        s->setInt("7.leveldekiyildizlar", 3);
        s->setInt("negative", -12);
        s->setText("digits", "42");  // a text that looks like a number stays a text
        s->setText("empty", "");
        s->setInt("musicon", 1);
        s->setInt("musicon", 0);  // overwritten
        // The same key changes type: the text written next must replace the integer, so that
        // getInt gives 0 afterwards and the key counts once.
        s->setInt("switched", 5);
        s->setText("switched", "now a text");
    }
    auto s = SqliteStore::open(file_);
    ASSERT_TRUE(s->messages().empty());
    const struct {
        const char* key;
        bool has;
        int asInt;
        const char* asText;
    } cases[] = {
        {"canbir", true, 0, "var"},
        {"caniki", true, 0, "2026-12-23 10:00:00"},
        {"kacincilevel", true, 4, ""},
        {"7.leveldekiyildizlar", true, 3, ""},
        {"negative", true, -12, ""},
        {"digits", true, 0, "42"},
        {"empty", true, 0, ""},
        {"musicon", true, 0, ""},
        {"switched", true, 0, "now a text"},
        {"soundon", false, 0, ""},
        {"", false, 0, ""},
    };
    // Each key is asked in all three ways. A getter of the wrong type gives 0 or "", the same as
    // for an absent key, so only hasKey tells "musicon" (stored 0) from "soundon" (never written).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s->hasKey(c.key), c.has);
        EXPECT_EQ(s->getInt(c.key), c.asInt);
        EXPECT_EQ(s->getText(c.key), c.asText);
    }
    const auto all = s->all();
    // Eleven writes went to nine different keys, since "musicon" and "switched" were each written
    // twice.
    EXPECT_EQ(all.size(), 9u);
    EXPECT_EQ(all.at("kacincilevel"), Store::Value(4LL));
    EXPECT_EQ(all.at("digits"), Store::Value(std::string("42")));
}

TEST_F(SqliteStoreTest, KeysAreDataNotSql) {
    // The quote and bracket would end a value pasted into an SQL string and the rest would drop
    // the table. The double quote, line break and non-ASCII bytes must come back unchanged as
    // well.
    const std::string nasty = "x'); DROP TABLE store; --\"\n\xc3\xa7";
    {
        auto s = SqliteStore::open(file_);
        s->setText(nasty, "still here");
        s->setInt("other", 1);
    }
    auto s = SqliteStore::open(file_);
    EXPECT_TRUE(s->messages().empty());
    EXPECT_EQ(s->getText(nasty), "still here");
    EXPECT_EQ(s->getInt("other"), 1);
}

TEST_F(SqliteStoreTest, EveryWriteSurvivesAKill) {
    // The child writes and is killed without any chance to close the database.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Opened after the fork, because an SQLite connection must not be carried from parent to
        // child.
        auto s = SqliteStore::open(file_);
        s->setText("canbir", "var");
        s->setText("caniki", "var");
        for (int i = 0; i < 50; ++i) s->setInt("kacincilevel", i);
        s->setText("canbir", "2026-12-23 10:00:00");
        std::raise(SIGKILL);
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that left through _exit would fail here, so the checks below run only after a real
    // kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto s = SqliteStore::open(file_);
    EXPECT_TRUE(s->messages().empty());
    EXPECT_EQ(s->getText("canbir"), "2026-12-23 10:00:00");
    EXPECT_EQ(s->getText("caniki"), "var");
    // The loop's last value was 49, so finding 48 or less would mean that a write whose setter had
    // returned was lost.
    EXPECT_EQ(s->getInt("kacincilevel"), 49);
}

TEST_F(SqliteStoreTest, BrokenFilesAreMovedAsideAndAFreshStoreStarts) {
    // Not a database; a database of another program; a save with its table swapped out.
    const struct {
        const char* name;
        // Writes the bad file and returns the words the store's message must contain as the
        // reason.
        std::string (*make)(const std::string& file);
    } cases[] = {
        {"garbage",
         [](const std::string& f) {
             // The temporary stream is closed at the end of this statement, so the file is
             // complete before it is read or opened.
             std::ofstream(f, std::ios::binary) << std::string(3000, '\x5a') << "not sqlite";
             return std::string("file is not a database");
         }},
        {"foreign database",
         [](const std::string& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE t(a); INSERT INTO t VALUES(1)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
             return std::string("another program's database");
         }},
        {"wrong layout",
         [](const std::string& f) {
             { SqliteStore::open(f)->setInt("a", 1); }
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // Only the table is replaced, by one with the same name but other columns, so finding
             // a table called store is not enough to accept the file.
             sqlite3_exec(db, "DROP TABLE store; CREATE TABLE store(k, v)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
             return std::string("wrong layout");
         }},
        {"newer layout",
         [](const std::string& f) {
             { SqliteStore::open(f)->setInt("kacincilevel", 4); }
             // A later version of the game, which also keeps a rollback journal: nothing
             // here may change the file before it is moved aside.
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // The journal mode is recorded in the database header. Turning on write-ahead logging
             // before checking the layout version would alter those bytes, and the comparison with
             // `before` would fail.
             sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA user_version = 2", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
             return std::string("saved by a newer version of the game (layout version 2)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the last case's save, journals and moved files, so that a leftover cannot satisfy
        // the checks of this one.
        for (const auto& p : filesStarting("save.sqlite")) fs::remove(p);
        const std::string why = c.make(file_);
        const std::string before = testing::readWholeFile(file_);

        auto s = SqliteStore::open(file_);
        ASSERT_EQ(s->messages().size(), 1u);
        const std::string& msg = s->messages().front();
        EXPECT_NE(msg.find(file_), std::string::npos) << msg;
        EXPECT_NE(msg.find(why), std::string::npos) << msg;
        EXPECT_NE(msg.find("moved it to " + file_ + ".broken-"), std::string::npos) << msg;
        EXPECT_TRUE(s->persistent());
        EXPECT_TRUE(s->all().empty());

        // The old file is kept as it was, under its new name.
        const auto aside = filesStarting("save.sqlite.broken-");
        ASSERT_FALSE(aside.empty());
        bool kept = false;
        // One exact match is enough, because the prefix could also match a journal moved along
        // with the save.
        for (const auto& p : aside) kept = kept || testing::readWholeFile(p) == before;
        EXPECT_TRUE(kept);

        s->setInt("kacincilevel", 2);
        // Closes the store first, so that the value 2 has to come from the file.
        s.reset();
        EXPECT_EQ(SqliteStore::open(file_)->getInt("kacincilevel"), 2);
    }
}

TEST_F(SqliteStoreTest, AnUnusablePlaceFallsBackToMemoryAndTouchesNothing) {
    const std::string missingFolder = (dir_ / "no" / "such" / "folder" / "save.sqlite").string();
    auto s = SqliteStore::open(missingFolder);
    ASSERT_EQ(s->messages().size(), 1u);
    EXPECT_NE(s->messages().front().find("in memory only"), std::string::npos)
        << s->messages().front();
    EXPECT_FALSE(s->persistent());
    s->setText("canbir", "var");
    EXPECT_EQ(s->getText("canbir"), "var");
    // The missing parent folders must not be created on the way to the fallback.
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(SqliteStoreTest, APlaceThatIsNoFileIsRefusedAndGetsNoJournal) {
    // The link has to be followed: the expected message names the kind of its target, not the
    // link.
    fs::create_symlink("/dev/null", dir_ / "null-link");
    fs::create_directory(dir_ / "folder");
    const struct {
        std::string file;
        const char* what;
    } cases[] = {
        {"/dev/null", "it is a character device, not a file"},
        {(dir_ / "null-link").string(), "it is a character device, not a file"},
        {(dir_ / "folder").string(), "it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // /dev is shared with everything else on the machine: only what this open makes
        // counts.
        std::vector<std::string> journals;
        // Only names that are absent before the open are remembered, so a file that was already
        // there cannot fail the test.
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            if (!fs::exists(c.file + suffix)) journals.push_back(c.file + suffix);
        auto s = SqliteStore::open(c.file);
        ASSERT_EQ(s->messages().size(), 1u);
        EXPECT_EQ(s->messages().front(), "store: cannot use " + c.file + " (" + c.what +
                                             "); progress is kept in memory only this run");
        EXPECT_FALSE(s->persistent());
        s->setInt("kacincilevel", 3);
        EXPECT_EQ(s->getInt("kacincilevel"), 3);
        for (const std::string& journal : journals) EXPECT_FALSE(fs::exists(journal)) << journal;
    }
    EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

TEST_F(SqliteStoreTest, MemoryStoreKeepsNothingOnDisk) {
    // Memory asked for by name is no trouble, so there is no message, unlike the fallback for an
    // unusable path, which reports one.
    auto s = SqliteStore::open(":memory:");
    EXPECT_TRUE(s->messages().empty());
    EXPECT_FALSE(s->persistent());
    s->setInt("musicon", 1);
    EXPECT_EQ(s->getInt("musicon"), 1);
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace tf
