// The wall clock at its edges, through the real program: a --now the game's clocks cannot
// show is refused, and a clock jumped back by an absurd amount gives no lost life back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/sqlite_store.h"
#include "progress/store_keys.h"
#include "support/scratch.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Runs the real program with files in a scratch folder. GoogleTest builds a new fixture for each
// test, so the tests share no save or error file.
class NowOptionTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = scratch_.path(); }
    // Exit status of a headless run with `args`; its standard error in `err`.
    int run(const std::string& args, std::string& err) const {
        const std::string cmd = "'" TF_GAME_EXE "' --headless " + args + " >/dev/null 2>'" +
                                (dir_ / "err.txt").string() + "'";
        const int raw = std::system(cmd.c_str());
        err = testing::readWholeFile(dir_ / "err.txt");
        // A run that ends by a signal gives -1, so a crash can't pass for the 0 or 2 that the
        // tests expect.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    testing::ScratchFolder scratch_{"tf-now"};
    fs::path dir_;
};

TEST_F(NowOptionTest, AMomentOutsideTheYears1970To9999IsRefusedInOneLine) {
    // The first two are well-formed but too early; the five-digit year already fails to read as a
    // date-time and gets the other message.
    const struct {
        const char* now;
        const char* says;
    } cases[] = {
        {"1969-12-31 23:59:59", "lies before 1970"},
        {"0000-01-01 00:00:00", "lies before 1970"},
        {"10000-01-01 00:00:00", "is not a UTC date-time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        std::string err;
        EXPECT_EQ(run("--scene TestEmpty --seconds 0.1 --save :memory: --now '" +
                          std::string(c.now) + "'",
                      err),
                  2);
        EXPECT_EQ(err.find("threeforms: --now: \"" + std::string(c.now) + "\" "), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    std::string err;
    // Only the starting moment has to lie in range: twelve seconds on from here the clock stands
    // two seconds into the year 10000, and the run must still end normally.
    EXPECT_EQ(
        run("--scene TestEmpty --seconds 12 --save :memory: --now '9999-12-31 23:59:50'", err), 0)
        << err;
    EXPECT_EQ(
        run("--scene TestEmpty --seconds 0.1 --save :memory: --now '1970-01-01 00:00:00'", err), 0)
        << err;
}

TEST_F(NowOptionTest, AClockJumpedFarBackGivesNoLostLifeBack) {
    const std::string file = (dir_ / "save.sqlite").string();
    {
        // The scope closes the store before the game opens the same file.
        auto s = SqliteStore::open(file);
        s->setText(progress::kFirstLife, "2026-12-23 09:50:00");
        s->setText(progress::kSecondLife, "var");
        s->setInt(progress::kMusicOn, 1);
        s->setInt(progress::kSoundOn, 1);
    }
    // The jumps share one save, so the stored values have to outlast three runs in a row.
    for (const char* jump : {"-1e300", "-1e18", "-9.9e307"}) {
        SCOPED_TRACE(jump);
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before the run reads it.
        std::ofstream(dir_ / "jump.txt") << "0.5 clock " << jump << "\n";
        std::string err;
        ASSERT_EQ(
            run("--scene AnaMenu --seconds 2 --save '" + file +
                    "' --now '2026-12-23 10:00:00' --input '" + (dir_ / "jump.txt").string() + "'",
                err),
            0)
            << err;
        auto s = SqliteStore::open(file);
        // The stored moment is ten minutes before --now and must come back unchanged.
        EXPECT_EQ(s->getText(progress::kFirstLife), "2026-12-23 09:50:00");
        EXPECT_EQ(s->getText(progress::kSecondLife), "var");
    }
}

}  // namespace
}  // namespace tf
