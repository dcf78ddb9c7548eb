// The time trials' command lines: a best run written out as a script, and a friend's run
// checked before it is kept (one line for what is wrong, and nothing kept).
#include "app/run_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/output_guard.h"
#include "host/manifest.h"
#include "host/store.h"
#include "progress/run_store.h"
#include "support/fixture.h"
#include "support/scratch.h"

namespace tf::testing {
namespace {

// The numbers agree with each other: 400 steps of 0.02 s make 8 s, which is both ms=8000 and the
// time of the release.
const std::string kRun =
    "# Three Forms run\n"
    "# run level=3 frames=600 steps=400 ms=8000 seed=7 fixedStep=0.02\n"
    "# settings settings.gameSpeed=100\n"
    "6.5 down Controls/right\n"
    "8 up Controls/right\n";

// Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
// statement, so the file is complete before importRun opens it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(RunFiles, TheBestRunIsWrittenAsItIsKept) {
    Fixture f;
    ScratchFolder dir("tf-export");
    f.store().setText(progress::bestRunKey(3), kRun);
    OutputGuard guard;
    std::ostringstream out, err;
    const auto file = (dir.path() / "best3.txt").string();
    EXPECT_EQ(exportRun(f.store(), f.game().manifest(), "Level3", file, guard, out, err), 0)
        << err.str();
    EXPECT_EQ(readWholeFile(file), kRun);
    // The level is asked for by name, "Level3", while the printed command gives index 3, so the
    // export has to look the name up in the manifest.
    EXPECT_NE(out.str().find("--headless --scene 3 --input " + file), std::string::npos)
        << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST(RunFiles, AnExportThatCannotBeIsOneLineAndWritesNothing) {
    Fixture f;
    ScratchFolder dir("tf-export");
    const auto save = (dir.path() / "save.sqlite").string();
    OutputGuard guard;
    // Nothing in this test creates save.sqlite, so the check below that c.file does not exist
    // holds for this case too, and shows that the refusal left no file behind.
    guard.protectSave(save);
    const struct {
        const char* what;
        const char* level;
        std::string stored;  // the level's kept run, "" for none
        std::string file;
        int status;
        const char* line;
    } cases[] = {
        {"no such level", "99", kRun, (dir.path() / "a.txt").string(), kUsageError,
         "has no scene \"99\""},
        {"no best run yet", "4", "", (dir.path() / "b.txt").string(), 1, "no best run yet"},
        {"a broken kept run", "5", "junk\n", (dir.path() / "c.txt").string(), 1, "is broken"},
        {"onto the save", "3", kRun, save, kUsageError, "choose another file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so level 4 must stay without a run. Level 99 does get one,
        // which leaves the missing scene as the reason for that refusal.
        if (!c.stored.empty())
            f.store().setText(progress::bestRunKey(std::atoi(c.level)), c.stored);
        std::ostringstream out, err;
        EXPECT_EQ(exportRun(f.store(), f.game().manifest(), c.level, c.file, guard, out, err),
                  c.status);
        const std::string e = err.str();
        EXPECT_NE(e.find(c.line), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

TEST(RunFiles, AnImportThatIsNoRunIsOneLineAndKeepsNothing) {
    Fixture f;
    ScratchFolder dir("tf-import");
    const std::string head = "# Three Forms run\n# run level=3 frames=600 steps=400\n";
    // The length 6 given with the picture keeps its two zero bytes; a plain C string would end at
    // the first and leave 4.
    const struct {
        const char* what;
        std::string text;  // "" for no file at all
        const char* line;
    } cases[] = {
        {"no file", "", "cannot read the run"},
        {"a picture", std::string("\x89PNG\0\0", 6), "not a text file"},
        {"no header", "6.5 down Controls/right\n", "no \"# Three Forms run\" header"},
        {"a menu run", "# Three Forms run\n# run level=0 frames=60\n", "no level clock"},
        {"a dump in it", head + "7 dump /tmp/x.json\n", "not \"dump\""},
        {"a broken line", head + "7 hop Controls/jump\n", ":3:"},
        {"a run that does not finish", head + "6.5 down Controls/right\n",
         "does not reach the level's finish"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a file name of its own, so the "no file" case finds nothing and no case
        // reads the text of an earlier one.
        const auto file = dir.path() / ("run" + std::to_string(n++) + ".txt");
        if (!c.text.empty()) write(file, c.text);
        std::ostringstream out, err;
        EXPECT_EQ(importRun(f.store(), TF_DATA_DIR, f.game().manifest(), file.string(), out, err),
                  1);
        const std::string e = err.str();
        EXPECT_NE(e.find(c.line), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        // Level 3 is the one named in head, so this is the key a wrongly accepted run would be
        // kept under.
        EXPECT_FALSE(f.store().hasKey(progress::rivalRunKey(3)));
    }
}

// The third argument says whether the store is in memory. With true the play settings are written
// into it; with false the store stays as it is and differences go to the log.
TEST(RunFiles, AKeptRunPlayedHeadlessTakesItsSettingsOnlyIntoAStoreInMemory) {
    RunHeader h;
    h.settings = {{"settings.quickStarts", 1}, {"settings.gameSpeed", 80}, {"settings.other", 5}};
    {
        testing::Fixture f;
        applyRunSettings(h, f.store(), true, f.game().log());
        EXPECT_EQ(f.store().getInt("settings.quickStarts"), 1);
        EXPECT_EQ(f.store().getInt("settings.gameSpeed"), 80);
        EXPECT_FALSE(f.store().hasKey("settings.other"));  // not a setting of the play
    }
    {
        testing::Fixture f;
        // Equal to the run's value, so it gives no log line. quickStarts is absent and reads as 0,
        // so it is reported but not written.
        f.store().setInt("settings.gameSpeed", 80);
        applyRunSettings(h, f.store(), false, f.game().log());
        EXPECT_FALSE(f.store().hasKey("settings.quickStarts"));
        EXPECT_TRUE(f.logged("played with settings.quickStarts 1, this save has 0"));
        EXPECT_FALSE(f.logged("settings.gameSpeed"));
    }
}

}  // namespace
}  // namespace tf::testing
