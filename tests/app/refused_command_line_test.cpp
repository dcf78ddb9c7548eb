// Command lines the game refuses, run for real: exit status 2, one line on standard error,
// and not one byte of the player's save, the --save file or the game data changed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built game as a child process inside a throwaway folder and judges it from outside, by
// exit status, standard error and the files left behind. SetUp fills the folder and lets the game
// itself create two saves; run() then turns an argument list into a Result, and files() turns the
// folder into a map that can be compared with a later one. The refusal test takes that map once
// and holds it against the folder after each command, so its cases share one folder and a change
// made by one case also fails the ones after it.
struct Result {
    int status = -1;
    std::string err;
};

// The time is compared as well as the bytes, so a file rewritten with identical contents still
// counts as touched.
struct FileState {
    std::string bytes;
    fs::file_time_type modified;
    bool operator==(const FileState& o) const { return bytes == o.bytes && modified == o.modified; }
};

// GoogleTest builds a new fixture object for each test, so each test gets its own folder and
// freshly made saves.
class RefusedCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-refused-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why the pattern is a modifiable string and
        // dir_ is taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "data" / "scenes");
        fs::create_directories(dir_ / "data" / "assets");
        fs::create_directories(dir_ / "out");
        write("data/scenes/manifest.json",
              R"({"scenes": [{"index": 0, "name": "AnaMenu", "file": "menu.json"}]})");
        write("data/scenes/menu.json", R"({"objects": [{"name": "Main Camera",
            "position": [0, 0, -10], "camera": {"orthoSize": 5}}]})");
        write("data/assets/index.json", "{}");
        write("notes.txt", "a file typed by mistake\n");
        // SQLite takes a zero-length file for an empty database, so this one is accepted as a new
        // save, unlike notes.txt.
        write("empty.sqlite", "");
        sqlite3* db = nullptr;
        // A genuine database with a table that is not the game's: it gets past the "is not an
        // SQLite database" refusal and has to be caught by the later "not a Three Forms save".
        ASSERT_EQ(sqlite3_open(path("foreign.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (a); INSERT INTO t VALUES (1)", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        write("dump-save.txt", "0 dump xdg/ThreeForms/ThreeForms/save.sqlite\n");
        write("dump-data.txt", "0 dump \"data/assets/x.json\"\n");
        write("dump-mine.txt",
              "# the --save file's log\n0.5 dump savedir/../../../mine.sqlite-wal\n");

        // The player's save and a save of one's own, made by the game itself.
        ASSERT_EQ(run({"--headless", "--seconds", "0.1"}).status, 0);
        ASSERT_EQ(run({"--headless", "--seconds", "0.1", "--save", "mine.sqlite"}).status, 0);
        // Shows that the game really keeps its per-user save here. Without it the cases below
        // could guard a path the game does not use.
        ASSERT_TRUE(fs::exists(dir_ / "xdg/ThreeForms/ThreeForms/save.sqlite"));
        ASSERT_TRUE(fs::exists(dir_ / "mine.sqlite"));
        fs::create_symlink(dir_ / "xdg/ThreeForms/ThreeForms/save.sqlite", dir_ / "link.json");
        fs::create_symlink(dir_ / "xdg/ThreeForms/ThreeForms", dir_ / "savedir");
        fs::create_symlink(dir_ / "data/scenes", dir_ / "datalink");
    }
    // Runs even when SetUp stopped at a failed assertion. The error code keeps a failed removal
    // from throwing, and remove_all deletes links without following them.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void write(const std::string& rel, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // run reads it.
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    std::string path(const std::string& rel) const { return (dir_ / rel).string(); }
    // A file that cannot be opened reads as empty.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Every file of the folder but the captured output: bytes and time of change.
    std::map<std::string, FileState> files() const {
        std::map<std::string, FileState> all;
        // The iterator does not descend into linked folders by default, so savedir and datalink
        // appear as single entries and their files are not listed twice.
        for (auto it = fs::recursive_directory_iterator(dir_); it != fs::end(it); ++it) {
            const fs::path rel = fs::relative(it->path(), dir_);
            // Each run rewrites the captured output, which would otherwise look like a change.
            if (rel == "out") {
                it.disable_recursion_pending();
                continue;
            }
            // Asked first, because is_regular_file follows links and would record link.json as a
            // copy of the save. Storing the target shows a link that was redirected or replaced by
            // a file.
            if (it->is_symlink()) {
                all[rel.string()] = {"-> " + fs::read_symlink(it->path()).string(), {}};
            } else if (it->is_regular_file()) {
                all[rel.string()] = {read(it->path()), fs::last_write_time(it->path())};
            }
        }
        return all;
    }

    // The game in the test's folder with its own data folder (unless the arguments name
    // one) and its own per-user folder.
    Result run(const std::vector<std::string>& args) const {
        // The cd makes relative arguments count from the test's folder, and the two variables, set
        // for this one command, keep the game out of the real user's home.
        std::string cmd = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" + path("xdg") +
                          "' HOME='" + dir_.string() + "' '" TF_GAME_EXE "'";
        bool ownData = false;
        for (const auto& a : args) ownData = ownData || a == "--data";
        if (!ownData) cmd += " --data data";
        // The quotes let an empty value reach the game as an argument of its own. An argument must
        // not contain a single quote itself.
        for (const auto& a : args) cmd += " '" + a + "'";
        cmd += " >'" + path("out/stdout.txt") + "' 2>'" + path("out/stderr.txt") + "'";
        Result r;
        const int raw = std::system(cmd.c_str());
        // -1 means the shell did not exit normally, a status neither test accepts.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read(dir_ / "out/stderr.txt");
        return r;
    }

    fs::path dir_;
};

TEST_F(RefusedCommandLine, ExitsWithOneLineAndTouchesNoSaveAndNoData) {
    // Relative to dir_, so the same string works as an argument and as a key of files().
    const std::string save = "xdg/ThreeForms/ThreeForms/save.sqlite";
    // Far beyond the largest double, about 1.8e308, and longer than the 240 characters allowed for
    // the whole message.
    const std::string digits(400, '9');
    using Args = std::vector<std::string>;
    const struct {
        Args args;
        const char* says;  // a part of the one line
    } cases[] = {
        // Output onto the player's save, however spelled.
        {{"--headless", "--seconds", "1", "--dump", save}, "would overwrite the save "},
        {{"--headless", "--seconds", "1", "--dump", save + "-wal"}, "write-ahead log"},
        {{"--headless", "--seconds", "1", "--dump", "link.json"}, "would overwrite the save "},
        {{"--headless", "--seconds", "1", "--dump", "savedir/../ThreeForms/save.sqlite-journal"},
         "journal"},
        {{"--headless", "--seconds", "1", "--dump", "savedir/save.sqlite-shm"}, "shared-memory"},
        {{"--headless", "--screenshot", save, "--at", "0"}, "--screenshot: "},
        {{"--headless", "--seconds", "1", "--input", "dump-save.txt"}, "dump-save.txt:1: dump: "},
        // ... onto the --save file.
        {{"--headless", "--seconds", "1", "--save", "mine.sqlite", "--dump", "mine.sqlite"},
         "would overwrite the save "},
        {{"--headless", "--seconds", "1", "--save", "mine.sqlite", "--input", "dump-mine.txt"},
         "dump-mine.txt:2: dump: "},
        // ... into the game data.
        {{"--headless", "--seconds", "1", "--dump", "data/scenes/menu.json"}, "game data"},
        {{"--headless", "--seconds", "1", "--dump", "datalink/new.json"}, "game data"},
        {{"--headless", "--screenshot", "data/assets/shot.png", "--at", "0"}, "game data"},
        {{"--headless", "--seconds", "1", "--input", "dump-data.txt"}, "game data"},
        {{"--headless", "--seconds", "1", "--save", "data/scenes/new.sqlite"}, "game data"},
        // A --save that is somebody else's file is left alone.
        {{"--headless", "--seconds", "1", "--save", "notes.txt"}, "is not an SQLite database"},
        {{"--headless", "--seconds", "1", "--save", "foreign.db"}, "not a Three Forms save"},
        {{"--headless", "--seconds", "1", "--save", "data"}, "is not a file"},
        // Empty values.
        {{"--headless", "--seconds", "1", "--save", ""}, "--save needs a value"},
        {{"--headless", "--seconds", "1", "--dump", ""}, "--dump needs a value"},
        {{"--headless", "--seconds", "1", "--input", ""}, "--input needs a value"},
        {{"--headless", "--seconds", "1", "--scene", ""}, "--scene needs a value"},
        {{"--headless", "--seconds", "1", "--data", ""}, "--data needs a value"},
        {{"--headless", "--screenshot", "", "--at", "0"}, "--screenshot needs a value"},
        // Numbers out of range, on the player's save (no --save).
        {{"--headless", "--seconds", "nan"}, "--seconds: \"nan\" is not a number from 0 to"},
        {{"--headless", "--seconds", "inf"}, "--seconds: \"inf\""},
        {{"--headless", "--seconds", "1e300"}, "--seconds: \"1e300\""},
        {{"--headless", "--seconds", "-1"}, "--seconds: \"-1\""},
        {{"--headless", "--seconds", digits}, "--seconds: \"999"},
        {{"--headless", "--screenshot", "out/a.png", "--at", "nan"}, "--at: \"nan\""},
        {{"--headless", "--screenshot", "out/a.png", "--at", "1e300"}, "--at: \"1e300\""},
        {{"--headless", "--screenshot", "out/a.png", "--at", "-1"}, "--at: \"-1\""},
        {{"--headless", "--seconds", "1", "--fps", "0"}, "--fps: \"0\" is not a whole number"},
        {{"--headless", "--seconds", "1", "--fps", "-1"}, "--fps: \"-1\""},
        {{"--headless", "--seconds", "1", "--fps", digits}, "--fps: \"999"},
        {{"--headless", "--seconds", "1", "--seed", "4294967296"}, "--seed: \"4294967296\""},
        {{"--headless", "--seconds", "1", "--seed", "-1"}, "--seed: \"-1\""},
        {{"--headless", "--monkey", "4294967296"}, "--monkey: \"4294967296\""},
        {{"--headless", "--monkey", "-1"}, "--monkey: \"-1\""},
        {{"--headless", "--screenshot", "out/a.png", "--at", "0", "--width", "99999999999"},
         "--width: \"99999999999\""},
        {{"--headless", "--screenshot", "out/a.png", "--at", "0", "--height", "-5"},
         "--height: \"-5\""},
    };

    const auto before = files();
    // The loops below would pass without checking these files if they were missing from the map.
    ASSERT_TRUE(before.count(save) && before.count("mine.sqlite") &&
                before.count("data/scenes/menu.json"));
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += " '" + a.substr(0, 50) + "'";
        SCOPED_TRACE(shown);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        // Must come before the newline check: on an empty string find gives npos and size() - 1
        // wraps to the same value, so that check would pass.
        ASSERT_FALSE(r.err.empty());
        // The first newline has to be the last character, which means exactly one finished line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line:\n" << r.err;
        EXPECT_LE(r.err.size(), 240u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        const auto after = files();
        // This direction finds changed and deleted files; the loop after it finds new ones, such
        // as a data/scenes/new.sqlite created before the refusal.
        for (const auto& [file, state] : before) {
            const auto it = after.find(file);
            EXPECT_TRUE(it != after.end() && it->second == state) << file << " changed";
        }
        for (const auto& [file, state] : after)
            EXPECT_TRUE(before.count(file)) << file << " appeared";
    }
}

// The accepted neighbours of the refused cases: 4294967295 is the largest 32-bit seed where
// 4294967296 is refused, and data/4.json lies in the data folder but outside its two guarded
// subfolders.
TEST_F(RefusedCommandLine, WhatIsNotRefused) {
    using Args = std::vector<std::string>;
    const Args cases[] = {
        {"--headless", "--seconds", "0.1", "--save", "mine.sqlite", "--dump", "out/1.json"},
        {"--headless", "--seconds", "0.1", "--save", "empty.sqlite", "--dump", "out/2.json"},
        {"--headless", "--seconds", "0.1", "--save", "new.sqlite", "--dump", "out/3.json"},
        {"--headless", "--seconds", "0", "--fps", "1000", "--seed", "4294967295", "--save",
         ":memory:", "--dump", "data/4.json"},  // beside scenes/ and assets/
    };
    for (const auto& args : cases) {
        // The save's name in the first three cases, the frame rate "1000" in the last.
        SCOPED_TRACE(args[4]);
        const Result r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    // Exit status 0 alone would not show that the dumps were written or that a missing --save file
    // was created.
    for (const char* f : {"out/1.json", "out/2.json", "out/3.json", "data/4.json", "new.sqlite"})
        EXPECT_TRUE(fs::exists(dir_ / f)) << f;
}

}  // namespace
