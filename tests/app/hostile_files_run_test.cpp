// The real executable on hostile files: FIFOs, devices and folders where files should be,
// data that names files outside its folder, link loops. Each run ends (under a time
// limit, so a run that would hang fails instead) with its exit status and one clear
// line on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_tree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// One change to the test's folder (`data/` is the data folder; `outside.json`, a valid
/// template file, lies beside it).
using Step = tf::testing::FileStep;

struct Result {
    int status = -1;
    std::vector<std::string> lines;  ///< standard error
};

std::string row() {
    return tf::testing::sceneRow();
}

class HostileFilesRun : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { remove(); }

    void reset() {
        remove();
        std::string pattern = (fs::temp_directory_path() / "tf-hostile-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Runs as another user must get in (the folder that cannot be read).
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(dir_ / "data/scenes/templates");
        fs::create_directories(dir_ / "data/assets/animators");
        fs::create_directories(dir_ / "home");
        apply({{Step::Text, "data/scenes/manifest.json", row()},
               {Step::Text, "data/scenes/menu.json",
                R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
                    "camera": {"orthoSize": 5}}]})"},
               {Step::Text, "outside.json", R"({"templates": {"Far": {"name": "Far"}}})"}});
    }
    void remove() {
        if (dir_.empty()) return;
        std::error_code ec;
        fs::permissions(dir_ / "data/scenes/templates/locked", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
        dir_.clear();
    }

    void apply(const std::vector<Step>& steps) { tf::testing::makeFiles(dir_, steps); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    /// Runs the game in the test's folder with `args` after the environment `env`
    /// ("NAME=value" words); its home is the folder's home/ (only an absolute one counts).
    /// `asOther` runs it as the user nobody when the tests run as root, who would read
    /// every folder. The run is killed after a minute.
    Result run(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               bool asOther = false) const {
        std::string cmd = "cd '" + dir_.string() + "' && env 'HOME=" + (dir_ / "home").string() +
                          "' XDG_DATA_HOME=";
        for (const auto& e : env) cmd += " '" + e + "'";
        cmd += " timeout -k 5 60";
        if (asOther && ::geteuid() == 0)
            cmd += " setpriv --reuid=65534 --regid=65534 --clear-groups";
        cmd += " '" TF_GAME_EXE "'";
        for (const auto& a : args) cmd += " '" + a + "'";
        cmd += " </dev/null >'" + (dir_ / "stdout.txt").string() + "' 2>'" +
               (dir_ / "stderr.txt").string() + "'";
        Result r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::istringstream in(read(dir_ / "stderr.txt"));
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) r.lines.push_back(l);
        return r;
    }

    fs::path dir_;
};

const std::vector<std::string> kHeadless = {"--data", "data",   "--headless", "--seconds",
                                            "0.5",    "--save", ":memory:"};
const std::vector<std::string> kCheck = {"--data", "data", "--check"};
// The window on SDL's offscreen driver, for the settings, which only the window reads.
// SDL's video drivers leave allocations behind at exit that the leak checker of a
// sanitizer build would report.
const std::vector<std::string> kWindow = {"--data", "data", "--screenshot", "shot.png",
                                          "--at",   "0",    "--save",       ":memory:"};
const std::vector<std::string> kWindowEnv = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                             "ASAN_OPTIONS=detect_leaks=0"};
// A picture drawn without a window, for the font.
const std::vector<std::string> kPicture = {
    "--data", "data", "--headless", "--screenshot", "shot.png", "--at", "0", "--save", ":memory:"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(HostileFilesRun, EachRunEndsWithItsStatusAndOneLine) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> args;
        std::vector<std::string> env;
        bool asOther;
        int status;
        std::string line;  ///< the only line on standard error holds it
    } cases[] = {
        {"FIFO as the input script",
         {{Step::Fifo, "walk.txt", ""}},
         plus(kHeadless, {"--input", "walk.txt"}),
         {},
         false,
         2,
         "walk.txt: is a pipe (FIFO), not a regular file"},
        {"a device as the input script",
         {},
         plus(kHeadless, {"--input", "/dev/zero"}),
         {},
         false,
         2,
         "/dev/zero: is a device, not a regular file"},
        {"a folder as the input script",
         {{Step::Folder, "walk", ""}},
         plus(kHeadless, {"--input", "walk"}),
         {},
         false,
         2,
         "walk: is a folder, not a file"},
        {"FIFO as the scene file, run",
         {{Step::Fifo, "data/scenes/menu.json", ""}},
         kHeadless,
         {},
         false,
         1,
         "threeforms: menu.json: scenes/menu.json: is a pipe (FIFO), not a regular file"},
        {"FIFO as the scene file, check",
         {{Step::Fifo, "data/scenes/menu.json", ""}},
         kCheck,
         {},
         false,
         1,
         "scenes/menu.json: is a pipe (FIFO), not a regular file"},
        {"FIFO as the scene row",
         {{Step::Fifo, "data/scenes/manifest.json", ""}},
         kHeadless,
         {},
         false,
         1,
         "scenes/manifest.json: is a pipe (FIFO), not a regular file"},
        {"the scene file a link to a device",
         {{Step::Link, "data/scenes/menu.json", "/dev/zero"}},
         kHeadless,
         {},
         false,
         1,
         "scenes/menu.json: leads outside the data folder; not opened"},
        {"include climbing out, run",
         {{Step::Text, "data/scenes/menu.json", R"({"include": ["../../outside.json"]})"}},
         kHeadless,
         {},
         false,
         1,
         "include[0]: scenes/../../outside.json: leads outside the data folder; not opened"},
        {"include climbing out, check",
         {{Step::Text, "data/scenes/menu.json", R"({"include": ["../../outside.json"]})"}},
         kCheck,
         {},
         false,
         1,
         "scenes/menu.json: (file): include[0]: scenes/../../outside.json: leads outside the "
         "data folder; not opened"},
        {"absolute include",
         {{Step::Text, "data/scenes/menu.json", R"({"include": ["/etc/hostname"]})"}},
         kCheck,
         {},
         false,
         1,
         "scenes/menu.json: (file): include[0]: scenes//etc/hostname: an absolute path"},
        {"scene file a link out, run",
         {{Step::Link, "data/scenes/menu.json", "../../outside.json"}},
         kHeadless,
         {},
         false,
         1,
         "scenes/menu.json: leads outside the data folder; not opened"},
        {"template file a link out, check",
         {{Step::Link, "data/scenes/templates/far.json", "../../../outside.json"}},
         kCheck,
         {},
         false,
         1,
         "scenes/templates/far.json: leads outside the data folder; not opened"},
        {"link loops among the templates",
         {{Step::Link, "data/scenes/templates/self.json", "self.json"},
          {Step::Link, "data/scenes/templates/up", ".."}},
         kCheck,
         {},
         false,
         1,
         "scenes/templates/self.json: cannot be read (Too many levels of symbolic links)"},
        {"a template folder that cannot be read",
         {{Step::Locked, "data/scenes/templates/locked", ""}},
         kCheck,
         {},
         true,
         1,
         "scenes/templates/locked: cannot read the folder (Permission denied)"},
        // Optional files of the window: one line, and the game goes on.
        {"FIFO as the settings",
         {{Step::Fifo, "home/.local/share/ThreeForms/ThreeForms/settings.json", ""}},
         kWindow,
         kWindowEnv,
         false,
         0,
         "settings.json: is a pipe (FIFO), not a regular file; the advert game id stays unset"},
        {"FIFO as the font",
         {{Step::Fifo, "font.ttf", ""}},
         kPicture,
         {"TF_FONT=font.ttf"},
         false,
         0,
         "text: TF_FONT font.ttf: is a pipe (FIFO), not a regular file; looking in the usual "
         "places"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        apply(c.steps);
        const Result r = run(c.args, c.env, c.asOther);
        EXPECT_EQ(r.status, c.status);
        ASSERT_EQ(r.lines.size(), 1u) << ::testing::PrintToString(r.lines);
        EXPECT_NE(r.lines[0].find(c.line), std::string::npos) << r.lines[0];
    }
}

TEST_F(HostileFilesRun, HeadlessRunsTakeControllersFromTheDataFolder) {
    // The game's camera controller, changed: it starts in its flight (60 units in 4 s).
    json camera = json::parse(read(fs::path(TF_DATA_DIR) / "assets/animators/camera.json"));
    ASSERT_EQ(camera["defaultState"], "follow");
    camera["defaultState"] = "flight";
    apply({{Step::Text, "data/assets/animators/camera.json", camera.dump()},
           {Step::Text, "data/scenes/menu.json",
            R"({"objects": [{"name": "Main Camera", "camera": {},
                "animator": {"controller": "camera"}}]})"}});
    const Result r = run(plus(kHeadless, {"--dump", "out.json"}));
    ASSERT_EQ(r.status, 0) << ::testing::PrintToString(r.lines);
    const json dump = json::parse(read(dir_ / "out.json"));
    const json* cam = nullptr;
    for (const auto& o : dump["objects"])
        if (o["path"] == "Main Camera") cam = &o;
    ASSERT_TRUE(cam);
    EXPECT_EQ((*cam)["animator"]["state"], "flight");
    EXPECT_GT((*cam)["position"][0].get<double>(), 5.0);
}

}  // namespace
