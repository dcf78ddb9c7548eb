// One save, several copies of the game: a second window, a headless run beside the
// window, a tool. Here the copies are stores on one file in this process and forked
// children; store_game_copies_test.cpp runs the real executable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/log.h"
#include "host/sqlite_store.h"
#include "progress/level_progress.h"
#include "progress/life_timers.h"
#include "progress/store_keys.h"
#include "support/scratch.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using namespace progress;

constexpr UtcSeconds kNow = 1798020000;  // 2026-12-23 10:00:00

class StoreSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        file_ = (dir_ / "save.sqlite").string();
    }
    std::unique_ptr<SqliteStore> open() const {
        auto s = SqliteStore::open(file_);
        EXPECT_TRUE(s->messages().empty()) << s->messages().front();
        EXPECT_TRUE(s->persistent());
        return s;
    }

    testing::ScratchFolder scratch_{"tf-share"};
    fs::path dir_;
    std::string file_;
};

// What this copy of the game saw when it last looked, what the other copy wrote after
// that, and what this copy then does without looking again (the worst moment: the other
// copy's write lands between this copy's frame start and its own write).
TEST_F(StoreSharingTest, AWriteNeverUndoesWhatTheOtherCopyWroteMeanwhile) {
    const std::string lostEarlier = formatDateTime(kNow - 1500);  // due back by now
    const std::string lostNow = formatDateTime(kNow);
    const struct {
        const char* name;
        std::function<void(Store&)> before;  // both copies see this
        std::function<void(Store&)> other;   // the other copy, afterwards
        std::function<void(Store&)> mine;    // this copy, on what it saw before
        std::map<std::string, Store::Value> after;
    } cases[] = {
        {"a later level finished elsewhere",
         [](Store& s) { s.setInt(kUnlockedLevel, 5); },
         [](Store& s) { EXPECT_EQ(finishLevel(s, 6, 3), 3); },
         [](Store& s) { EXPECT_EQ(finishLevel(s, 5, 2), 2); },
         {{kUnlockedLevel, 7LL}, {starsKey(5), 2LL}, {starsKey(6), 3LL}, {starsKey(7), 0LL}}},
        {"the same level finished elsewhere with more stars",
         [](Store& s) { s.setInt(kUnlockedLevel, 5); },
         [](Store& s) { finishLevel(s, 5, 3); },
         [](Store& s) { EXPECT_EQ(finishLevel(s, 5, 1), 3); },
         {{kUnlockedLevel, 6LL}, {starsKey(5), 3LL}, {starsKey(6), 0LL}}},
        {"the level intro's unlock after a later finish elsewhere",
         [](Store& s) { s.setInt(kUnlockedLevel, 1); },
         [](Store& s) { finishLevel(s, 2, 3); },
         [](Store& s) { unlockAfter(s, 1); },
         {{kUnlockedLevel, 3LL}, {starsKey(2), 3LL}, {starsKey(3), 0LL}}},
        {"a life lost elsewhere, then one lost here",
         [](Store& s) { restoreAllLives(s); },
         [](Store& s) {
             FakeClock c(kNow - 60);
             Log log;
             recordLifeLoss(s, c, log);
         },
         [](Store& s) {
             FakeClock c(kNow);
             Log log;
             recordLifeLoss(s, c, log);
         },
         {{kFirstLife, formatDateTime(kNow - 60)},
          {kSecondLife, formatDateTime(kNow - 60 + 1200)}}},
        {"a life back and lost again elsewhere, then this copy sees the old loss run out",
         [&](Store& s) {
             s.setText(kFirstLife, lostEarlier);
             s.setText(kSecondLife, "var");
         },
         [&](Store& s) {
             s.setText(kFirstLife, "var");
             s.setText(kFirstLife, lostNow);
         },
         [](Store& s) {
             FakeClock c(kNow);
             Log log;
             refreshLives(s, c, log);
         },
         {{kFirstLife, lostNow}, {kSecondLife, std::string("var")}}},
        {"both lives lost elsewhere, then this copy moves the second life up",
         [&](Store& s) {
             s.setText(kFirstLife, "var");
             s.setText(kSecondLife, lostEarlier);
         },
         [&](Store& s) {
             s.setText(kFirstLife, lostNow);
             s.setText(kSecondLife, formatDateTime(kNow + 1200));
         },
         [](Store& s) {
             FakeClock c(kNow);
             Log log;
             refreshLives(s, c, log);
         },
         {{kFirstLife, lostNow}, {kSecondLife, formatDateTime(kNow + 1200)}}},
        {"first-run defaults after the other copy has played",
         [](Store&) {},
         [&](Store& s) {
             seedDefaults(s);
             s.setText(kFirstLife, lostNow);
             s.setInt(kMusicOn, 0);
         },
         [](Store& s) { seedDefaults(s); },
         {{kFirstLife, lostNow},
          {kSecondLife, std::string("var")},
          {kMusicOn, 0LL},
          {kSoundOn, 1LL}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_ + suffix);
        {
            auto first = open();
            c.before(*first);
        }
        auto mine = open();
        auto other = open();
        c.other(*other);
        c.mine(*mine);
        EXPECT_EQ(mine->all(), c.after);
        mine.reset();
        other.reset();
        EXPECT_EQ(open()->all(), c.after);
    }
}

TEST_F(StoreSharingTest, EachFrameSeesWhatTheOtherCopyWrote) {
    auto mine = open();
    auto other = open();
    mine->setInt(kUnlockedLevel, 3);
    mine->refresh();
    other->refresh();
    EXPECT_EQ(other->getInt(kUnlockedLevel), 3);

    other->setInt(kUnlockedLevel, 7);
    other->setText(kFirstLife, "var");
    mine->refresh();
    EXPECT_EQ(mine->getInt(kUnlockedLevel), 7);
    EXPECT_EQ(mine->getText(kFirstLife), "var");
    // A tool that empties the table is seen too.
    {
        auto tool = open();
        Store::Transaction batch(*tool);
        for (const auto& [key, value] : tool->all()) tool->setInt(key, 0);
    }
    mine->refresh();
    EXPECT_EQ(mine->getInt(kUnlockedLevel), 0);
    EXPECT_EQ(mine->getText(kFirstLife), "");
}

TEST_F(StoreSharingTest, AnUnchangedValueIsWrittenWhenTheOtherCopyChangedIt) {
    auto mine = open();
    auto other = open();
    mine->setInt(kMusicOn, 1);
    other->setInt(kMusicOn, 0);
    // This copy still believes 1; the file says 0. Switching music on must reach the file.
    mine->setInt(kMusicOn, 1);
    EXPECT_EQ(open()->getInt(kMusicOn), 1);
}

TEST_F(StoreSharingTest, ManyCopiesStartingAtOnceOnAFreshFileAllGetTheSave) {
    constexpr int kCopies = 12;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file_ + suffix);
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kCopies; ++i) {
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                // Every copy waits for the same moment, then opens.
                close(go[1]);
                char c;
                if (read(go[0], &c, 1) != 0) _exit(5);
                auto s = SqliteStore::open(file_);
                for (const std::string& m : s->messages()) std::fprintf(stderr, "%s\n", m.c_str());
                if (!s->messages().empty()) _exit(3);
                if (!s->persistent()) _exit(4);
                s->setInt("copy" + std::to_string(i), i);
                _exit(0);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);  // the starting gun
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a copy had trouble opening (status " << status << ")";
        }
        auto s = open();
        EXPECT_EQ(s->all().size(), static_cast<std::size_t>(kCopies));
        for (const auto& e : fs::directory_iterator(dir_))
            EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
    }
}

TEST_F(StoreSharingTest, ATransactionIsKeptWholeOrNotAtAll) {
    {
        auto s = open();
        s->setInt(kUnlockedLevel, 5);
    }
    // Killed inside a level finish: neither the unlock nor the stars stay.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto s = SqliteStore::open(file_);
        Store::Transaction batch(*s);
        s->setInt(kUnlockedLevel, 6);
        s->setInt(starsKey(6), 0);
        s->setInt(starsKey(5), 3);
        std::raise(SIGKILL);
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = open();
    EXPECT_EQ(s->all(), (std::map<std::string, Store::Value>{{kUnlockedLevel, 5LL}}));

    // A whole level finish is one commit, and the hook hears of it once.
    int commits = 0;
    s->setOnCommit([&] { ++commits; });
    EXPECT_EQ(finishLevel(*s, 5, 2), 2);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(finishLevel(*s, 5, 1), 2);  // nothing new: no commit
    EXPECT_EQ(commits, 1);
    s->setInt(kMusicOn, 1);  // a lone write commits by itself
    EXPECT_EQ(commits, 2);
    s.reset();
    EXPECT_EQ(open()->all(),
              (std::map<std::string, Store::Value>{
                  {kUnlockedLevel, 6LL}, {starsKey(5), 2LL}, {starsKey(6), 0LL}, {kMusicOn, 1LL}}));
}

TEST_F(StoreSharingTest, WhileATransactionIsOpenTheOtherCopyWaitsItsTurn) {
    // The other copy is forked before this one opens the file (SQLite connections must
    // not cross a fork); it opens when told, in the middle of this copy's transaction.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(go[1]);
        char c;
        if (read(go[0], &c, 1) != 1) _exit(5);
        auto other = SqliteStore::open(file_);
        if (!other->messages().empty() || !other->persistent()) _exit(3);
        unlockAfter(*other, 9);
        _exit(other->getInt(kUnlockedLevel) == 10 ? 0 : 4);
    }
    close(go[0]);
    auto mine = open();
    mine->setInt(kUnlockedLevel, 5);
    {
        Store::Transaction batch(*mine);
        ASSERT_EQ(write(go[1], "x", 1), 1);
        usleep(300 * 1000);
        unlockAfter(*mine, 6);
    }
    close(go[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    mine->refresh();
    EXPECT_EQ(mine->getInt(kUnlockedLevel), 10);
    EXPECT_EQ(mine->getInt(starsKey(7)), 0);
}

}  // namespace
}  // namespace tf
