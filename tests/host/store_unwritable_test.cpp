// A save that can be read but not written (a read-only folder or file, a full disk) is
// still the player's progress: the run uses it, says once that nothing of it is kept, and
// leaves the file as it was. Each case runs in a child process: as an ordinary user when
// the tests run as root (root ignores file permissions), with a file size limit of 0 for
// the full disk (SQLite can grow no file then, as on a full disk).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/sqlite_store.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

class StoreUnwritableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-ro-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = (dir_ / "save.sqlite").string();
    }
    void TearDown() override {
        chmod(dir_.c_str(), 0700);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Opens the save in a child with `limit` applied; returns "persistent=P level=N"
    // and then the store's messages, one per line.
    std::string openInChild(void (*limit)()) const {
        int out[2];
        if (pipe(out) != 0) return "no pipe";
        const pid_t child = fork();
        if (child == 0) {
            close(out[0]);
            limit();
            auto s = SqliteStore::open(file_);
            std::string text = "persistent=" + std::to_string(s->persistent()) +
                               " level=" + std::to_string(s->getInt("kacincilevel")) + "\n";
            for (const std::string& m : s->messages()) text += m + "\n";
            // The run goes on; its changes stay in memory.
            s->setInt("kacincilevel", 9);
            if (s->getInt("kacincilevel") != 9) text += "write lost in memory\n";
            if (write(out[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                _exit(4);
            _exit(0);
        }
        close(out[1]);
        std::string text;
        char buf[512];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            text += "child status " + std::to_string(status) + "\n";
        return text;
    }

    // A save holding progress, left as a kill leaves it (its journal not yet folded in).
    void saveKilledMidRun() const {
        const pid_t child = fork();
        if (child == 0) {
            auto s = SqliteStore::open(file_);
            s->setInt("kacincilevel", 4);
            std::raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }

    fs::path dir_;
    std::string file_;
};

void asOrdinaryUser() {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(6);
}

void withFullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(7);
}

TEST_F(StoreUnwritableTest, TheProgressInASaveThatCannotBeWrittenIsUsed) {
    const struct {
        const char* name;
        bool killed;          // the save was left by a kill, its WAL journal not folded in
        mode_t folder, file;  // permissions
        void (*limit)();
        const char* reason;
    } cases[] = {
        {"read-only folder", false, 0555, 0644, asOrdinaryUser, "its folder cannot be written"},
        {"read-only file", false, 0777, 0444, asOrdinaryUser, "the file is read-only"},
        {"read-only folder and file after a kill", true, 0555, 0444, asOrdinaryUser,
         "the file is read-only"},
        {"full disk", false, 0700, 0644, withFullDisk, "disk I/O error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chmod(dir_.c_str(), 0700);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        if (c.killed) {
            saveKilledMidRun();
            ASSERT_TRUE(fs::exists(file_ + "-wal"));
        } else {
            SqliteStore::open(file_)->setInt("kacincilevel", 4);
            ASSERT_FALSE(fs::exists(file_ + "-wal"));
        }
        for (const auto& e : fs::directory_iterator(dir_)) chmod(e.path().c_str(), c.file);
        chmod(dir_.c_str(), c.folder);
        const std::string before = readFile(file_);

        const std::string seen = openInChild(c.limit);
        EXPECT_EQ(seen.substr(0, seen.find('\n')), "persistent=0 level=4") << seen;
        const std::string expected = "store: " + file_ + " cannot be written (" + c.reason;
        EXPECT_NE(seen.find(expected), std::string::npos) << seen;
        EXPECT_NE(seen.find("the progress in it is used, but nothing of this run is kept"),
                  std::string::npos)
            << seen;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 2) << seen;  // said once
        EXPECT_EQ(readFile(file_), before);
        for (const auto& e : fs::directory_iterator(dir_))
            EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos);
    }
}

void withNearlyFullDisk() {
    // Room for the state dump, none for SQLite's 32 KB shared index of the journal.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit some{16384, 16384};
    if (setrlimit(RLIMIT_FSIZE, &some) != 0) _exit(7);
}

// The real program: it says so once, and the run starts with the saved progress.
TEST_F(StoreUnwritableTest, TheGameStartsWithTheProgressOfASaveThatCannotBeWritten) {
    const fs::path out = dir_.string() + "-out";
    const struct {
        const char* name;
        mode_t folder;
        void (*limit)();
        const char* reason;
    } cases[] = {
        {"read-only folder", 0555, asOrdinaryUser, "its folder cannot be written"},
        {"full disk", 0700, withNearlyFullDisk, "disk I/O error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chmod(dir_.c_str(), 0700);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        fs::remove_all(out);
        fs::create_directory(out);
        chmod(out.c_str(), 0777);
        SqliteStore::open(file_)->setInt("kacincilevel", 4);
        chmod(dir_.c_str(), c.folder);

        const std::string cmd = "exec '" TF_GAME_EXE
                                "' --headless --scene TestEmpty --seconds 0.1 --save '" +
                                file_ + "' --dump '" + (out / "dump.json").string() +
                                "' >/dev/null 2>'" + (out / "err.txt").string() + "'";
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            c.limit();
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string err = readFile(out / "err.txt");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << err;
        const std::string line = "store: " + file_ + " cannot be written (" + c.reason;
        EXPECT_EQ(err.find(line), err.rfind("store: ")) << err;  // one store line, this one
        EXPECT_NE(readFile(out / "dump.json").find("\"kacincilevel\": 4"), std::string::npos)
            << readFile(out / "dump.json");
    }
    fs::remove_all(out);
}

TEST_F(StoreUnwritableTest, AnEmptyPlaceThatCannotBeWrittenFallsBackToMemory) {
    chmod(dir_.c_str(), 0555);
    const std::string seen = openInChild(asOrdinaryUser);
    EXPECT_EQ(seen.substr(0, seen.find('\n')), "persistent=0 level=0") << seen;
    EXPECT_NE(seen.find("progress is kept in memory only this run"), std::string::npos) << seen;
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace tf
