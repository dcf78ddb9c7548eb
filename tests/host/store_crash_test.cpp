// The save file against the worst a phone does to a game: the process killed at any
// moment, and a file cut short. (store_test.cpp covers kinds of broken files and one
// kill at a quiet moment.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/sqlite_store.h"
#include "support/scratch.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 12;

// Write number v goes to key v % kKeys, as an integer on even v and as a text on odd v.
std::string keyOf(long long v) {
    return (v % 2 == 0 ? "n" : "t") + std::to_string(v % kKeys);
}

class StoreCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        file_ = (dir_ / "save.sqlite").string();
    }
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("save.sqlite.broken-", 0) == 0 && n.find("-wal") == std::string::npos &&
                n.find("-shm") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }

    // A writer process: opens the store and writes numbers from `first` on, telling the
    // parent each number after its setter has returned, until it is killed.
    pid_t startWriter(long long first, int ackFd) const {
        const pid_t child = fork();
        if (child != 0) return child;
        auto s = SqliteStore::open(file_);
        if (!s->messages().empty() || !s->persistent()) _exit(3);
        for (long long v = first;; ++v) {
            if (v % 2 == 0)
                s->setInt(keyOf(v), static_cast<int>(v));
            else
                s->setText(keyOf(v), std::to_string(v));
            if (write(ackFd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(4);
        }
    }

    testing::ScratchFolder scratch_{"tf-crash"};
    fs::path dir_;
    std::string file_;
};

TEST_F(StoreCrashTest, EveryAcknowledgedWriteSurvivesKillsAtRandomMoments) {
    std::mt19937 rng(20261223);
    // Up to 20 ms: a few dozen writes.
    std::uniform_int_distribution<int> delayUs(0, 20000);
    std::map<std::string, long long> acked;  // per key, the last number acknowledged
    long long next = 0;                      // the first number of the next writer
    int roundsWithWrites = 0;
    constexpr int kRounds = 60;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = startWriter(next, fds[1]);
        ASSERT_NE(child, -1);
        close(fds[1]);
        // Most kills come among the writes (after the first acknowledgement), some while
        // the writer is still opening the file.
        long long v = 0, last = -1;
        if (round % 4 != 0) {
            ASSERT_EQ(read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v));
            acked[keyOf(v)] = v;
            last = v;
        }
        const timespec pause{0, 1000L * delayUs(rng)};
        nanosleep(&pause, nullptr);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself, status " << WEXITSTATUS(status);

        // Every number that reached the pipe was acknowledged before the kill.
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) {
            acked[keyOf(v)] = v;
            last = v;
        }
        close(fds[0]);
        if (last >= 0) ++roundsWithWrites;

        auto s = SqliteStore::open(file_);
        ASSERT_TRUE(s->messages().empty()) << s->messages().front();
        ASSERT_TRUE(s->persistent());
        // At most one write was under way, unacknowledged, when the kill came.
        const long long newestPossible = (last >= 0 ? last : next - 1) + 1;
        for (const auto& [key, value] : acked) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(s->hasKey(key));
            const long long found =
                key[0] == 'n' ? s->getInt(key) : std::strtoll(s->getText(key).c_str(), nullptr, 10);
            EXPECT_GE(found, value);
            EXPECT_LE(found, newestPossible);
            EXPECT_EQ(keyOf(found), key);
        }
        // A new writer goes on above anything that may have reached the file.
        next = newestPossible + 1;
    }
    EXPECT_GE(roundsWithWrites, kRounds * 3 / 4);
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(StoreCrashTest, ACutShortFileIsMovedAsideAndAFreshStoreStarts) {
    {
        auto s = SqliteStore::open(file_);
        // Enough rows for a few pages, so a cut can land between pages.
        for (int i = 0; i < 300; ++i) s->setText("key" + std::to_string(i), std::string(60, 'x'));
    }
    ASSERT_FALSE(fs::exists(file_ + "-wal")) << "the store did not checkpoint on close";
    const std::string whole = testing::readWholeFile(file_);
    ASSERT_GT(whole.size(), 3 * 4096u);

    // Bytes kept of the file: inside the header, inside page 1, on a page boundary, half.
    // Cutting the last byte may cut only unused space; then every row must be there.
    const struct {
        std::size_t keep;
        bool lost;  ///< rows are certainly gone
    } cases[] = {{50, true},
                 {1000, true},
                 {4096, true},
                 {whole.size() / 2, true},
                 {whole.size() - 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("kept " + std::to_string(c.keep) + " bytes");
        for (const auto& p : asideFiles()) fs::remove(p);
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << whole.substr(0, c.keep);

        auto s = SqliteStore::open(file_);
        EXPECT_TRUE(s->persistent());
        if (!c.lost && s->messages().empty()) {
            EXPECT_EQ(s->all().size(), 300u);
            continue;
        }
        ASSERT_EQ(s->messages().size(), 1u);
        const std::string& msg = s->messages().front();
        EXPECT_NE(msg.find(file_ + " cannot be read"), std::string::npos) << msg;
        EXPECT_NE(msg.find("moved it to " + file_ + ".broken-"), std::string::npos) << msg;
        EXPECT_TRUE(s->all().empty());
        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testing::readWholeFile(aside[0]), whole.substr(0, c.keep));
    }
}

TEST_F(StoreCrashTest, TheGameStartsOnABrokenSaveWithOneClearLine) {
    // A save of ours (the SQLite header and the game's mark) whose insides are garbage:
    // a --save that is no database at all is refused instead (RefusedCommandLine).
    std::string garbage(200, '\x01');
    garbage.replace(0, 16, "SQLite format 3\0", 16);
    garbage.replace(68, 4, "TFRM");
    std::ofstream(file_, std::ios::binary) << garbage;
    const std::string err = (dir_ / "stderr.txt").string();
    const std::string cmd = "'" TF_GAME_EXE
                            "' --headless --scene TestEmpty --seconds 0.1 --save '" +
                            file_ + "' 2>'" + err + "'";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);

    const std::string text = testing::readWholeFile(err);
    EXPECT_NE(text.find("store: " + file_ + " cannot be read ("), std::string::npos) << text;
    EXPECT_NE(text.find("moved it to " + file_ + ".broken-"), std::string::npos) << text;
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::readWholeFile(aside[0]), garbage);
    // The fresh save is a good one.
    EXPECT_TRUE(SqliteStore::open(file_)->messages().empty());
}

}  // namespace
}  // namespace tf
