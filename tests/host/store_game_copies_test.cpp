// Several real copies of the game on one save file: started at the same moment on a
// fresh save, and two copies finishing levels while both run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/sqlite_store.h"
#include "progress/store_keys.h"
#include "support/scratch.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using namespace progress;

class StoreGameCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        file_ = (dir_ / "save.sqlite").string();
    }
    // Starts the game headless on the save with `args`; its standard error goes to
    // `name`.err in the test folder.
    pid_t startGame(const std::string& args, const std::string& name) const {
        const std::string cmd = "exec '" TF_GAME_EXE "' --headless --save '" + file_ +
                                "' --now '2026-12-23 10:00:00' " + args + " >/dev/null 2>'" +
                                (dir_ / (name + ".err")).string() + "'";
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }
    static int waitFor(pid_t child) {
        int status = 0;
        if (waitpid(child, &status, 0) != child) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The store lines a copy wrote to standard error.
    std::string storeLines(const std::string& name) const {
        std::istringstream in(testing::readWholeFile(dir_ / (name + ".err")));
        std::string line, found;
        while (std::getline(in, line))
            if (line.rfind("store:", 0) == 0) found += line + "\n";
        return found;
    }
    void removeSave() const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file_ + suffix);
    }

    testing::ScratchFolder scratch_{"tf-copies"};
    fs::path dir_;
    std::string file_;
};

TEST_F(StoreGameCopiesTest, CopiesStartingAtOnceOnAFreshSaveAllUseIt) {
    constexpr int kCopies = 10;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        removeSave();
        std::vector<pid_t> copies;
        for (int i = 0; i < kCopies; ++i)
            copies.push_back(
                startGame("--scene AnaMenu --seconds 0.2", "copy" + std::to_string(i)));
        for (int i = 0; i < kCopies; ++i) {
            EXPECT_EQ(waitFor(copies[i]), 0);
            EXPECT_EQ(storeLines("copy" + std::to_string(i)), "");
        }
        for (const auto& e : fs::directory_iterator(dir_))
            EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
        // The menu seeded the save for everyone.
        auto s = SqliteStore::open(file_);
        EXPECT_TRUE(s->messages().empty());
        EXPECT_EQ(s->getText(kFirstLife), "var");
        EXPECT_EQ(s->getInt(kSoundOn), 1);
    }
}

// Copy A plays level 5 slowly (it idles 30 s first, at 1000 frames a second); copy B
// opens after A and finishes level 6 with three stars long before A reaches its finish.
// A's finish must not lower "kacincilevel" from 7 to 6 nor clear level 6's stars.
TEST_F(StoreGameCopiesTest, AFinishInOneCopyKeepsTheProgressOfTheOther) {
    const fs::path scripts = fs::path(__FILE__).parent_path().parent_path() / "playthrough";
    {
        std::ifstream in(scripts / "level05.txt");
        std::ofstream out(dir_ / "slow05.txt");
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            double at = 0;
            if (line.empty() || line[0] == '#' || !(words >> at)) continue;
            out << at + 30 << words.rdbuf() << "\n";
        }
    }
    bool overlapped = false;
    for (int attempt = 0; attempt < 3 && !overlapped; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        removeSave();
        {
            auto s = SqliteStore::open(file_);
            s->setText(kFirstLife, "var");
            s->setText(kSecondLife, "var");
            s->setInt(kUnlockedLevel, 5);
        }
        ASSERT_FALSE(fs::exists(file_ + "-shm"));
        const pid_t a = startGame(
            "--scene 5 --fps 1000 --seconds 99 --input '" + (dir_ / "slow05.txt").string() + "'",
            "a");
        // A has the save open once SQLite's shared index of the journal is there.
        for (int i = 0; i < 500 && !fs::exists(file_ + "-shm"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const pid_t b = startGame(
            "--scene 6 --seconds 70 --input '" + (scripts / "level06.txt").string() + "'", "b");
        EXPECT_EQ(waitFor(b), 0);
        int status = 0;
        overlapped = waitpid(a, &status, WNOHANG) == 0;
        if (!overlapped) {
            waitpid(a, &status, 0);
            continue;
        }
        EXPECT_EQ(waitFor(a), 0);
        EXPECT_EQ(storeLines("a"), "");
        EXPECT_EQ(storeLines("b"), "");

        auto s = SqliteStore::open(file_);
        EXPECT_EQ(s->getInt(kUnlockedLevel), 7);
        EXPECT_EQ(s->getInt(starsKey(5)), 3);
        EXPECT_EQ(s->getInt(starsKey(6)), 3);
        EXPECT_EQ(s->getInt(starsKey(7)), 0);
    }
    EXPECT_TRUE(overlapped) << "copy A never was still running when copy B had finished";
}

}  // namespace
}  // namespace tf
