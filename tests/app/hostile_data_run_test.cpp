// The executable on hostile data folders: `--check` and a headless run of the scene
// each end with one line on standard error and exit status 1 or 2, never an abort (an
// exception out of the JSON parser, a Box2D assert), a stack overflow or a runaway
// memory use. Data the check accepts must run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/file_tree.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 unless the command exits normally, and no case accepts -1.
struct Result {
    int status = -1;
    std::vector<std::string> lines;  ///< standard error
};

/// A data folder with a complete scene row: every entry is an empty menu scene except
/// FinalScene1 (scenes/final.json), which the case writes.
class DataFolder {
public:
    DataFolder() {
        // mkdtemp fills in the X's inside this string, so root_ is taken from it only after the
        // call.
        std::string pattern = (fs::temp_directory_path() / "tf-hostile-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
        fs::create_directories(root_ / "scenes" / "templates");
        fs::create_directories(root_ / "assets");
        write("scenes/manifest.json", tf::testing::sceneRow("final.json"));
        write("scenes/menu.json", R"({"objects": [{"name": "Main Camera", "camera": {}}]})");
        write("assets/materials.json", R"({"default": {"friction": 0.4}})");
    }
    ~DataFolder() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Replaces the whole file, so a case can overwrite a default such as assets/materials.json. It
    // makes no folders: the parent must be one the constructor created.
    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }

    Result run(const std::string& options) const {
        const fs::path err = root_ / "stderr.txt";
        // Standard output is dropped; standard error goes to a file in the data folder that each
        // run overwrites, so the lines belong to the latest run alone.
        const std::string cmd = "'" TF_GAME_EXE "' " + options + " --data '" + root_.string() +
                                "' >/dev/null 2>'" + err.string() + "'";
        const int raw = std::system(cmd.c_str());
        Result r;
        // A crash gives -1 or the shell's 128 plus the signal number (134 for an abort), so it
        // cannot pass for exit status 1 or 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(err);
        // Blank lines are kept and count against the one line allowed.
        for (std::string l; std::getline(in, l);) r.lines.push_back(l);
        return r;
    }

private:
    fs::path root_;
};

struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  ///< scenes/final.json and others
    const char* line;      ///< in the one error line; null: the data is sound and must run
    // When false, the check must still fail but the run must exit with 0.
    bool runReads = true;  ///< whether a headless run of the scene reads the broken file
};

// Each level opens an object and its children array, two JSON levels. So 300 levels make 602 with
// the outer pair, under the parser's 1024, and reach the object limit of 256; 100000 levels stop
// at the parser.
std::string nested(int levels) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}

// T0 is a leaf and each later template holds `width` copies of the one before, so the text grows
// with levels times width but the objects with width to the power of levels. Eight levels of ten
// are 80 references in the file and 100 million leaves when expanded.
std::string multiplying(int levels, int width) {
    std::string s = R"({"templates": {"T0": {"name": "leaf"})";
    for (int i = 1; i <= levels; ++i) {
        s += ", \"T" + std::to_string(i) + R"(": {"name": "n", "children": [)";
        for (int k = 0; k < width; ++k)
            s += std::string(k ? ", " : "") + R"({"template": "T)" + std::to_string(i - 1) + "\"}";
        s += "]}";
    }
    return s + R"(}, "objects": [{"template": "T)" + std::to_string(levels) + "\"}]}";
}

const std::string kCamera = R"({"name": "Main Camera", "camera": {}})";

// Puts the object under test after a camera, so the scene is complete but for what the case
// breaks.
std::string scene(const std::string& object) {
    return R"({"objects": [)" + kCamera + ", " + object + "]}";
}

TEST(HostileDataRun, OneLineAndExitStatusOneOrTwo) {
    // Names both a template file and a material, so that a case can break either one and the run
    // still reaches it.
    const std::string uses =
        R"({"include": ["templates/t.json"], "objects": [)" + kCamera +
        R"(, {"template": "T"}, {"name": "F", "colliders": [{"material": "default"}]}]})";
    // The expected columns point at the last character of the bad number, so respacing those JSON
    // texts changes them. 1e400 is too big for a double and fails in the parser, while 1e39 fits a
    // double but not a float, so it gets as far as the range check, which names the object. In the
    // nested scale case each number is within its limit, yet four scales of 1e5 and a size of 1e5
    // multiply to sides of 1e25, whose area no float holds.
    const Case cases[] = {
        {"number beyond double range in a scene",
         {{"scenes/final.json", scene(R"({"name": "A", "position": [1e400, 0]})")}},
         "number overflow parsing '1e400'"},
        {"number beyond double range in a template",
         {{"scenes/final.json", uses},
          {"scenes/templates/t.json",
           R"({"templates": {"T": {"name": "T", "scale": [-1e400, 1]}}})"}},
         "scenes/templates/t.json: line 1, column 50: bad JSON: number overflow"},
        {"number beyond double range in the materials",
         {{"scenes/final.json", uses},
          {"scenes/templates/t.json", R"({"templates": {"T": {"name": "T"}}})"},
          {"assets/materials.json", R"({"default": {"friction": 1e400}})"}},
         "assets/materials.json: line 1, column 30: bad JSON: number overflow"},
        {"number beyond double range in the asset index",
         {{"scenes/final.json", scene(R"({"name": "A"})")},
          {"assets/index.json", R"({"sprites": [1e400]})"}},
         "assets/index.json: line 1, column 18: bad JSON: number overflow",
         false},
        {"position beyond float range",
         {{"scenes/final.json",
           scene(R"({"name": "A", "position": [1e39, 0], "body": {}, "colliders": [{}]})")}},
         "A: object.position: expected a number from -1000000 to 1000000"},
        {"negative damping",
         {{"scenes/final.json",
           scene(R"({"name": "A", "body": {"linearDamping": -1}, "colliders": [{}]})")}},
         "A: body.linearDamping: expected a number from 0 to 1000, got -1"},
        {"radius that overflows the mass",
         {{"scenes/final.json",
           scene(
               R"({"name": "A", "body": {}, "colliders": [{"shape": "circle", "radius": 1e30}]})")}},
         "A: colliders[0].radius: expected a number from -100000 to 100000"},
        {"size that overflows the mass",
         {{"scenes/final.json",
           scene(R"({"name": "A", "body": {}, "colliders": [{"size": [1e20, 1e20]}]})")}},
         "A: colliders[0].size: expected a number from -100000 to 100000"},
        {"scale that nests beyond float range",
         {{"scenes/final.json",
           R"({"objects": [)" + kCamera + R"(, {"name": "A", "scale": [1e5, 1e5], "children": [
             {"name": "B", "scale": [1e5, 1e5], "children": [{"name": "C", "scale": [1e5, 1e5], "children": [
             {"name": "D", "scale": [1e5, 1e5], "body": {}, "colliders": [{"size": [1e5, 1e5]}]}]}]}]}]})"}},
         nullptr},
        {"small collider far from its body's origin",
         {{"scenes/final.json",
           scene(
               R"({"name": "A", "body": {}, "colliders": [{"size": [0.1, 0.1], "offset": [3000, 0]}]})")}},
         nullptr},
        {"polygon whose points all but coincide",
         {{"scenes/final.json",
           scene(R"({"name": "A", "body": {}, "colliders": [{"shape": "polygon",
             "points": [[0, 0], [0.001, 0], [0.001, 0.001], [0, 0.0010001]]}]})")}},
         nullptr},
        {"template holding a copy of itself",
         {{"scenes/final.json",
           R"({"templates": {"T": {"name": "t", "children": [{"template": "T"}]}}, "objects": [{"template": "T"}]})"}},
         "t/children[0]: object.template: \"T\" contains a copy of itself"},
        {"objects nested too deep",
         {{"scenes/final.json", nested(100000)}},
         "bad JSON: arrays and objects nested deeper than 1024 levels"},
        {"objects nested past the object limit",
         {{"scenes/final.json", nested(300)}},
         "objects nest deeper than 256 levels"},
        {"templates that multiply into millions of objects",
         {{"scenes/final.json", multiplying(8, 10)}},
         "the scene makes more than 200000 objects"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no broken file carries over to the next.
        DataFolder d;
        for (const auto& [file, text] : c.files) d.write(file, text);
        const Result check = d.run("--check");
        // Loads the one scene the case wrote and plays it briefly; the save stays in memory.
        const Result run = d.run("--headless --seconds 0.1 --save :memory: --scene FinalScene1");
        // Sound data must pass in silence both times. The front() calls below are evaluated only
        // when the expectation fails, that is, when there is a line to show.
        if (!c.line) {
            EXPECT_EQ(check.status, 0) << c.what;
            EXPECT_TRUE(check.lines.empty()) << c.what << ": " << check.lines.front();
            EXPECT_EQ(run.status, 0) << c.what;
            EXPECT_TRUE(run.lines.empty()) << c.what << ": " << run.lines.front();
            continue;
        }
        EXPECT_TRUE(check.status == 1 || check.status == 2) << c.what << ": " << check.status;
        // Guards the index below. A failure here ends the whole test, so the cases after it do not
        // run.
        ASSERT_EQ(check.lines.size(), 1u) << c.what;
        // The line need only contain the expected text. The message is cut to 300 characters, as
        // an error may quote long input.
        EXPECT_NE(check.lines[0].find(c.line), std::string::npos)
            << c.what << ": " << check.lines[0].substr(0, 300);
        // The check has already reported the file; here the run's status alone is compared, not
        // its output.
        if (!c.runReads) {
            EXPECT_EQ(run.status, 0) << c.what;
            continue;
        }
        // The run must refuse the data with the same text as the check, though the rest of the
        // line and the exit status may differ.
        EXPECT_TRUE(run.status == 1 || run.status == 2) << c.what << ": " << run.status;
        ASSERT_EQ(run.lines.size(), 1u) << c.what;
        EXPECT_NE(run.lines[0].find(c.line), std::string::npos)
            << c.what << ": " << run.lines[0].substr(0, 300);
    }
}

}  // namespace
