// Hostile data folders: files named by the data that lead out of the folder, special
// files where scenes should be, link loops among the templates. `--check` and a game
// load each give one line naming the file and what is wrong, and open nothing outside
// the folder; error lines never echo bytes of a file that is not a scene.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/animator_controller.h"
#include "host/animator_library.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/scene_check.h"
#include "host/scene_loader.h"
#include "support/file_tree.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

/// One change to the data folder. Paths are relative to the test's folder: `data/` is
/// the data folder, and `outside.json` (a valid template file) lies beside it.
using Step = tf::testing::FileStep;

constexpr const char* kMenu = R"({"objects": [{"name": "Main Camera", "camera": {}}]})";
/// The bytes a PNG file starts with.
const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);

std::string row(const std::string& final) {
    return tf::testing::sceneRow(final);
}

class HostileData : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { remove(); }

    /// A fresh, sound data folder.
    void reset() {
        remove();
        std::string pattern = (fs::temp_directory_path() / "tf-hostile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "data/scenes/templates");
        fs::create_directories(root_ / "data/assets/animators");
        apply({{Step::Text, "data/scenes/manifest.json", row("final.json")},
               {Step::Text, "data/scenes/menu.json", kMenu},
               {Step::Text, "data/scenes/final.json", kMenu},
               {Step::Text, "outside.json", R"({"templates": {"Far": {"name": "Far"}}})"}});
    }
    void remove() {
        if (root_.empty()) return;
        std::error_code ec;
        fs::permissions(root_ / "data/scenes/templates/locked", fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
        root_.clear();
    }

    void apply(const std::vector<Step>& steps) { tf::testing::makeFiles(root_, steps); }
    std::string data() const { return (root_ / "data").string(); }

    std::vector<std::string> check() const {
        std::ostringstream out;
        const int count = checkScenes(data(), out);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        EXPECT_EQ(count, static_cast<int>(lines.size()));
        return lines;
    }

    /// Loads the closing scene as the game does; the error line, empty when it loaded.
    std::string load() const {
        Services services;
        services.factory = std::make_unique<SceneLoader>(data());
        services.clock = std::make_unique<FakeClock>(0);
        services.dataDir = data();
        Game game(std::move(services));
        std::string error;
        if (!game.manifest().loadFromData(data(), error)) return error;
        const SceneEntry* e = game.manifest().byName("FinalScene1");
        if (!e) return "no FinalScene1";
        game.loadNow(*e, error);
        return error;
    }

    fs::path root_;
};

/// Only text: no byte of a picture, no control character.
bool printable(const std::string& line) {
    for (unsigned char c : line)
        if (c < 0x20 || c >= 0x7f) return false;
    return true;
}

TEST_F(HostileData, EachIsOneLineInTheCheckAndAtLoad) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        const char* line;  ///< the check's only line starts with it
        bool atLoad;       ///< the game's load fails with that line too
    } cases[] = {
        {"include climbing out",
         {{Step::Text, "data/scenes/final.json", R"({"include": ["../../outside.json"]})"}},
         "scenes/final.json: (file): include[0]: scenes/../../outside.json: leads outside the "
         "data folder; not opened",
         true},
        {"absolute include",
         {{Step::Text, "data/scenes/final.json", R"({"include": ["/etc/hostname"]})"}},
         "scenes/final.json: (file): include[0]: scenes//etc/hostname: an absolute path (data "
         "names files relative to scenes/)",
         true},
        {"include through a link out",
         {{Step::Link, "data/scenes/far.json", "../../outside.json"},
          {Step::Text, "data/scenes/final.json", R"({"include": ["far.json"]})"}},
         "scenes/final.json: (file): include[0]: scenes/far.json: leads outside the data folder",
         true},
        {"scene file of the row climbing out",
         {{Step::Text, "data/scenes/manifest.json", row("../../outside.json")}},
         "scenes/../../outside.json: leads outside the data folder; not opened",
         true},
        {"scene file of the row by absolute path",
         {{Step::Text, "data/scenes/manifest.json", row("/etc/hostname")}},
         "scenes//etc/hostname: an absolute path",
         true},
        {"scene file a link out",
         {{Step::Link, "data/scenes/final.json", "../../outside.json"}},
         "scenes/final.json: leads outside the data folder; not opened",
         true},
        {"scene file a FIFO",
         {{Step::Fifo, "data/scenes/final.json", ""}},
         "scenes/final.json: is a pipe (FIFO), not a regular file",
         true},
        {"scene file a folder",
         {{Step::Folder, "data/scenes/final.json", ""}},
         "scenes/final.json: is a folder, not a file",
         true},
        {"included picture",
         {{Step::Text, "data/scenes/pic.png", kPicture},
          {Step::Text, "data/scenes/final.json", R"({"include": ["pic.png"]})"}},
         "scenes/pic.png: line 1, column 1: bad JSON: syntax error while parsing value - invalid "
         "literal",
         true},
        {"template file a link loop",
         {{Step::Link, "data/scenes/templates/self.json", "self.json"}},
         "scenes/templates/self.json: cannot be read (Too many levels of symbolic links)",
         false},
        {"template file a link out",
         {{Step::Link, "data/scenes/templates/far.json", "../../../outside.json"}},
         "scenes/templates/far.json: leads outside the data folder; not opened",
         false},
        {"template file a FIFO",
         {{Step::Fifo, "data/scenes/templates/pipe.json", ""}},
         "scenes/templates/pipe.json: is a pipe (FIFO), not a regular file",
         false},
        {"asset index a link out",
         {{Step::Link, "data/assets/index.json", "../../outside.json"}},
         "assets/index.json: leads outside the data folder; not opened",
         false},
        {"asset index a picture",
         {{Step::Text, "data/assets/index.json", kPicture}},
         "assets/index.json: line 1, column 1: bad JSON: syntax error while parsing value - "
         "invalid literal",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        apply(c.steps);
        const auto lines = check();
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + "\n" + lines.back());
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        EXPECT_TRUE(printable(lines[0])) << lines[0];
        if (c.atLoad) {
            const std::string error = load();
            EXPECT_NE(error.find(c.line), std::string::npos) << error;
            EXPECT_TRUE(printable(error)) << error;
        }
    }
}

TEST_F(HostileData, LinkLoopsAmongTheTemplatesEndTheWalk) {
    // Folder links are not followed; a template file reached through a link inside the
    // folder is still read.
    apply({{Step::Link, "data/scenes/templates/up", ".."},
           {Step::Folder, "data/scenes/templates/a", ""},
           {Step::Link, "data/scenes/templates/a/back", "../.."},
           {Step::Text, "data/scenes/shared.json", R"({"templates": {"T": {"name": "T"}}})"},
           {Step::Link, "data/scenes/templates/t.json", "../shared.json"}});
    const auto lines = check();
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(HostileData, AFolderThatCannotBeReadIsOneLine) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder (the end-to-end test covers it)";
    apply({{Step::Folder, "data/scenes/templates/locked", ""},
           {Step::Text, "data/scenes/templates/locked/t.json", R"({"templates": {}})"}});
    fs::permissions(root_ / "data/scenes/templates/locked", fs::perms::none);
    const auto lines = check();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "scenes/templates/locked: cannot read the folder (Permission denied)");
}

TEST_F(HostileData, ControllersComeOnlyFromTheDataFolder) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        const char* name;  ///< the controller asked for
        const char* says;  ///< in its one log line
    } cases[] = {
        {"climbing out",
         {},
         "../../../outside",
         "assets/animators/../../../outside.json: leads outside"},
        {"absolute", {}, "/etc/hostname", "an absolute path"},
        {"a link out",
         {{Step::Link, "data/assets/animators/far.json", "../../../outside.json"}},
         "far",
         "assets/animators/far.json: leads outside the data folder"},
        {"a FIFO", {{Step::Fifo, "data/assets/animators/pipe.json", ""}}, "pipe", "is a pipe"},
        {"a picture",
         {{Step::Text, "data/assets/animators/pic.json", kPicture}},
         "pic",
         "assets/animators/pic.json: line 1, column 1: bad JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apply(c.steps);
        Log log;
        AnimatorLibrary library(data(), log);
        EXPECT_FALSE(library.get(c.name));
        EXPECT_FALSE(library.get(c.name));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(printable(log.lines()[0])) << log.lines()[0];
    }
}

// The host reads data only from the folder the front end hands it: a game given none
// finds no controller, even one the source tree has, and says so once, without
// looking in the current folder or a folder built into the program.
TEST(NoDataFolder, AGameGivenNoFolderFindsNoControllerAndSaysWhyOnce) {
    Services services;
    services.clock = std::make_unique<FakeClock>(0);
    Game game(std::move(services));
    EXPECT_FALSE(game.animators().get("boss"));
    EXPECT_FALSE(game.animators().get("boss"));
    ASSERT_EQ(game.log().lines().size(), 1u);
    EXPECT_NE(game.log().lines()[0].find("assets/animators/boss.json: no such file (no data "
                                         "folder was given)"),
              std::string::npos)
        << game.log().lines()[0];
}

}  // namespace
}  // namespace tf
