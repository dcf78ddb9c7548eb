// What a run may write: never the save (nor its journals) nor the game data, however the
// path is spelled, and a dump refused at the moment it would be written.
#include "app/output_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "support/fixture.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

class OutputGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-guard-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "user");
        fs::create_directories(dir_ / "data" / "scenes");
        fs::create_directories(dir_ / "data" / "assets");
        fs::create_directories(dir_ / "elsewhere");
        write("user/save.sqlite", "the player's progress");
        write("data/scenes/menu.json", "{}");
        fs::create_symlink(dir_ / "user" / "save.sqlite", dir_ / "link-save");
        fs::create_symlink("user/save.sqlite-wal", dir_ / "link-wal");  // dangling, relative
        fs::create_symlink(dir_ / "user", dir_ / "userlink");
        fs::create_symlink("chain2", dir_ / "chain1");
        fs::create_symlink(dir_ / "user" / "save.sqlite-journal", dir_ / "chain2");
        fs::create_symlink(dir_ / "data" / "scenes", dir_ / "datalink");
        fs::create_hard_link(dir_ / "user" / "save.sqlite", dir_ / "hard.sqlite");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(dir_ / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string at(const std::string& rel) const { return (dir_ / rel).string(); }

    OutputGuard guardFor(const std::string& saveName) const {
        OutputGuard g;
        g.protectSave(at(saveName));
        g.protectSave(":memory:");  // nothing to guard
        g.protectFolder(at("data/scenes"));
        g.protectFolder(at("data/assets"));
        return g;
    }

    fs::path dir_;
};

TEST_F(OutputGuardTest, RefusesTheSaveItsJournalsAndTheGameDataHoweverSpelled) {
    const struct {
        const char* file;
        const char* refusal;  // part of the reason; null: allowed
    } cases[] = {
        {"user/save.sqlite", "would overwrite the save "},
        {"user/save.sqlite-wal", "the save's write-ahead log"},
        {"user/save.sqlite-shm", "the save's shared-memory file"},
        {"user/save.sqlite-journal", "the save's journal"},
        {"user/../user/save.sqlite", "would overwrite the save "},
        {"elsewhere/../user/save.sqlite-wal", "write-ahead log"},  // does not exist yet
        {"userlink/save.sqlite-journal", "journal"},               // through a linked folder
        {"userlink/../user/save.sqlite", "would overwrite the save "},
        {"link-save", "would overwrite the save "},
        {"link-wal", "write-ahead log"},  // a dangling symlink creates its target
        {"chain1", "journal"},
        {"hard.sqlite", "would overwrite the save "},  // the same file by another name
        {"data/scenes/menu.json", "lies in the game data"},
        {"data/assets/new/deeper.png", "lies in the game data"},
        {"datalink/x.json", "lies in the game data"},
        {"data/scenes", "lies in the game data"},
        {"elsewhere/out.json", nullptr},
        {"data/scenes/../../elsewhere/x.json", nullptr},
        {"user/save.sqlite.json", nullptr},
        {"user/other.sqlite", nullptr},
        {"data/notes.txt", nullptr},          // the data folder beside scenes/ and assets/
        {"data/scenes-old/x.json", nullptr},  // a longer name is another folder
    };
    // However the save itself was named, by its folder, a linked folder or a symlink.
    for (const char* saveName : {"user/save.sqlite", "userlink/save.sqlite", "link-save"}) {
        const OutputGuard guard = guardFor(saveName);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("save named ") + saveName + ", writing " + c.file);
            std::string why;
            const bool allowed = guard.allows(at(c.file), why);
            if (!c.refusal) {
                EXPECT_TRUE(allowed) << why;
                continue;
            }
            ASSERT_FALSE(allowed);
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
            EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        }
    }
}

TEST_F(OutputGuardTest, ARelativePathCountsFromTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_ / "elsewhere");
    const OutputGuard guard = guardFor("user/save.sqlite");
    std::string why;
    EXPECT_FALSE(guard.allows("../user/save.sqlite-shm", why));
    EXPECT_FALSE(guard.allows("../data/scenes/menu.json", why));
    EXPECT_TRUE(guard.allows("out.json", why)) << why;
    fs::current_path(before);
}

TEST_F(OutputGuardTest, AScriptDumpThatNowLeadsToTheSaveIsOneLogLineAndNothingWritten) {
    testing::Fixture f;
    f.load(R"({"objects": [{"name": "Thing"}]})");
    const OutputGuard guard = guardFor("user/save.sqlite");
    InputScript script;
    script.file = "walk.txt";
    InputEvent dump;
    dump.kind = InputEvent::Kind::Dump;
    dump.line = 3;
    dump.path = at("late.json");
    std::string why;
    ASSERT_TRUE(guard.allows(dump.path, why)) << "checked before the run: " << why;

    // Made a symlink to the save after the checks before the run.
    fs::create_symlink(dir_ / "user" / "save.sqlite", dir_ / "late.json");
    std::vector<Key> pressed;
    fireEvent(f.game(), script, dump, pressed, &guard);
    EXPECT_EQ(read("user/save.sqlite"), "the player's progress");
    int lines = 0;
    for (const std::string& l : f.logLines())
        if (l.rfind("walk.txt:3: dump: \"", 0) == 0 &&
            l.find("would overwrite the save ") != std::string::npos &&
            l.find("nothing written") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);

    // The final --dump is asked about again too: exit status 1, the reason on err.
    HeadlessRun run;
    run.dumpFile = dump.path;
    run.guard = &guard;
    std::ostringstream err;
    EXPECT_EQ(runHeadless(f.game(), script, run, err), 1);
    EXPECT_EQ(read("user/save.sqlite"), "the player's progress");
    EXPECT_NE(err.str().find("--dump: "), std::string::npos) << err.str();

    // A dump elsewhere is written as before.
    dump.path = at("elsewhere/fine.json");
    fireEvent(f.game(), script, dump, pressed, &guard);
    EXPECT_FALSE(read("elsewhere/fine.json").empty());
}

}  // namespace
}  // namespace tf
