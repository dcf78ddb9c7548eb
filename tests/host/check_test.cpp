// `threeforms --check`: every scene of the row and every shared template file, with one
// line per problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_check.h"
#include "support/test_component.h"

namespace tf {

/// Looks up "kod4" and "yer" by name at run time.
class checkprobe : public Component {
    // The tests name this component in scene JSON by its type string, "checkprobe". A type that is
    // not registered, such as "nosuch" further down, is reported as an unknown component.
    TF_COMPONENT(checkprobe)
public:
    float speed = 0;
    SpriteName pic;
    // Binds the JSON keys to the members and declares the two run-time lookups. The check reports
    // a declared name that the scene has no object for, so a scene using this component needs both
    // "kod4" and "yer" to pass.
    void describe(Fields& f) override {
        f("speed", speed)("pic", pic);
        f.looksUp("kod4").looksUp("yer");
    }
};
TF_TEST_COMPONENT(checkprobe);

namespace {

namespace fs = std::filesystem;

/// A data folder of its own under the temp dir, removed afterwards.
class DataDir {
public:
    // The process id in the folder name keeps test processes running side by side apart. Within
    // one process the name alone tells folders apart, so two live objects must not share one: the
    // first to be destroyed would delete the other's files.
    explicit DataDir(const std::string& name)
        : root_(fs::temp_directory_path() /
                ("tf_check_" + name + "_" + std::to_string(::getpid()))) {
        // Clears what an earlier run with the same name and process id may have left, so a test
        // starts from exactly the files written below.
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes" / "templates");
        fs::create_directories(root_ / "assets");
        std::string row = R"({"scenes": [{"index": 0, "name": "AnaMenu", "file": "menu.json"})";
        // The row gets 18 entries, index 0 to 17. Entries 0 to 16 share menu.json and only the
        // last uses final.json, so a test can change final.json and leave the other scenes sound.
        for (int i = 1; i <= 16; ++i)
            row += ", {\"index\": " + std::to_string(i) + ", \"name\": \"L" + std::to_string(i) +
                   "\", \"file\": \"menu.json\"}";
        row += R"(, {"index": 17, "name": "FinalScene1", "file": "final.json"}]})";
        write("scenes/manifest.json", row);
        // Both default scenes hold just a main camera and produce no problem line. Tests that
        // replace final.json with a parsable scene therefore keep a "Main Camera" object, or
        // replace it knowing that parsing fails first.
        write("scenes/menu.json", R"({"objects": [{"name": "Main Camera", "camera": {}}]})");
        write("scenes/final.json", R"({"objects": [{"name": "Main Camera", "camera": {}}]})");
        write("assets/materials.json", R"({"default": {"friction": 0.4}})");
    }
    ~DataDir() { fs::remove_all(root_); }
    // Replaces the whole file, which is how tests override the constructor's defaults. The
    // temporary stream is closed at the end of the statement, so a check on the next line reads
    // the complete text. The parent folder must already exist, since a file stream does not create
    // folders.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel) << text;
    }
    std::string path() const { return root_.string(); }

    /// The problem lines of a check.
    std::vector<std::string> check(int& count) const {
        // The returned count and the printed lines are handed back separately, so a test can
        // verify that they agree. Splitting with getline adds no empty entry for the newline that
        // ends the last line.
        std::ostringstream out;
        count = checkScenes(path(), out);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

private:
    fs::path root_;
};

// Covers the cases that must stay silent: an included template file, lookups satisfied by child
// objects, and "yer" being found although it is inactive.
TEST(CheckTest, SoundDataHasNoProblems) {
    DataDir d("sound");
    d.write("scenes/final.json", R"({"include": ["templates/t.json"], "objects": [
        {"name": "Main Camera", "camera": {}},
        {"name": "Hero", "components": [{"type": "checkprobe"}],
         "children": [{"name": "kod4"}, {"name": "yer", "active": false}]}]})");
    d.write("scenes/templates/t.json",
            R"({"templates": {"Crate": {"name": "Crate", "body": {}}}})");
    // Starting at -1 means that the expected 0 has to come from the check itself.
    int count = -1;
    const auto lines = d.check(count);
    EXPECT_EQ(count, 0);
    // The streamed front() is evaluated only when the expectation fails, that is, when there is at
    // least one line, so the empty vector of a passing run is not touched.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// One problem must not hide the next: Hero alone gives three lines. Its child "yer" satisfies one
// lookup, so only "kod4" is reported. The template Shot is checked as well, although it is no
// object of the scene.
TEST(CheckTest, ReportsEveryProblemOnItsOwnLine) {
    DataDir d("broken");
    d.write("scenes/final.json", R"({"objects": [
        {"name": "Main Camera", "camera": {}},
        {"name": "Hero", "components": [{"type": "checkprobe", "speed": "x"}, {"type": "nosuch"}],
         "children": [{"name": "yer"}]},
        {"name": "Gun", "components": [{"type": "loaderprobe", "fire": "Shot"}]}],
      "templates": {"Shot": {"name": "Shot", "components": [{"type": "checkprobe"}]}}})");
    d.write("scenes/templates/bad.json",
            "{\"templates\": {\"T\": {\"name\": \"T\",\n \"layer\": 40}}}");
    d.write("scenes/templates/broken.json", "{\"templates\": \n[}");
    int count = 0;
    const auto lines = d.check(count);
    // The order is part of the expectation: value and type errors of the scene, then its failed
    // lookups, then the template files. The entries are prefixes, so the parser's own wording
    // after "bad JSON:" is left open.
    const std::vector<std::string> expected = {
        "scenes/final.json: Hero: checkprobe.speed: expected a number, got a string",
        "scenes/final.json: Hero: nosuch: unknown component",
        "scenes/final.json: Hero: checkprobe: looks up the object \"kod4\", which the scene lacks",
        "scenes/final.json: Gun: loaderprobe: looks up the object \"kod4\", which the scene lacks",
        "scenes/final.json: Shot: checkprobe: looks up the object \"kod4\", which the scene lacks",
        "scenes/templates/bad.json: T: object.layer: layers run from 0 to 31, got 40",
        "scenes/templates/broken.json: line 2, column 2: bad JSON:",
    };
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    // Must stop the test on a mismatch, because the loop below indexes lines by the size of
    // expected.
    ASSERT_EQ(lines.size(), expected.size());
    // rfind with position 0 matches only at the start of the line, which makes it a prefix test.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
}

// The same scene is checked twice in one folder. Without an index the unknown "ui/star_9" passes;
// once the index lists only "ui/star_0" it is the single problem, while the component's "pic" is
// found. The objects "kod4" and "yer" are there to keep lookup lines out of the count.
TEST(CheckTest, AssetNamesAreCheckedOnlyWhenAnIndexExists) {
    DataDir d("assets");
    d.write("scenes/final.json", R"({"objects": [{"name": "Main Camera", "camera": {}},
        {"name": "Star", "sprite": {"sprite": "ui/star_9"}},
        {"name": "kod4"}, {"name": "yer"},
        {"name": "P", "components": [{"type": "checkprobe", "pic": "ui/star_0"}]}]})");
    int count = -1;
    d.check(count);
    EXPECT_EQ(count, 0);
    d.write("assets/index.json", R"({"sprites": ["ui/star_0"]})");
    const auto lines = d.check(count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(
        lines[0],
        "scenes/final.json: Star: sprite.sprite: no sprite \"ui/star_9\" in assets/index.json");
}

// The only entry lacks its "file", and the unusable row yields that one line and no further ones
// about scenes.
TEST(CheckTest, ABrokenRowIsOneLine) {
    DataDir d("row");
    d.write("scenes/manifest.json", R"({"scenes": [{"index": 0, "name": "AnaMenu"}]})");
    int count = 0;
    const auto lines = d.check(count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("needs index (int), name and file"), std::string::npos) << lines[0];
}

// A number beyond double range in any data file the check reads is one line naming the
// file, line and column (the JSON parser throws on it); so is a material value that
// the physics cannot take.
struct OverflowCase {
    // Path relative to the data folder; the test overwrites this file with the text.
    const char* file;
    const char* text;
    // Searched for anywhere in the line, since the manifest case gives no file name at its start.
    const char* line;
};
const OverflowCase kOverflowCases[] = {
    {"scenes/final.json", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})",
     "scenes/final.json: line 1, column 45: bad JSON: number overflow parsing '1e400'"},
    {"scenes/templates/t.json", R"({"templates": {"T": {"name": "T", "rotation": -1e400}}})",
     "scenes/templates/t.json: line 1, column 52: bad JSON: number overflow parsing '-1e400'"},
    {"assets/materials.json", R"({"default": {"friction": 1e400}})",
     "assets/materials.json: line 1, column 30: bad JSON: number overflow parsing '1e400'"},
    {"assets/index.json", "{\"sprites\": [\n  1e400]}",
     "assets/index.json: line 2, column 7: bad JSON: number overflow parsing '1e400'"},
    {"assets/materials.json", R"({"default": {"friction": 1e38}})",
     "assets/materials.json: default.friction: expected a number from 0 to 100, got 1e+38"},
    {"assets/materials.json", R"({"default": {"bounciness": -0.5}})",
     "assets/materials.json: default.bounciness: expected a number from 0 to 1, got -0.5"},
    {"scenes/manifest.json", R"({"scenes": [{"index": 1e400}]})",
     "line 1, column 27: bad JSON: number overflow parsing '1e400'"},
};

TEST(CheckTest, ABadNumberInAnyDataFileIsOneLine) {
    for (const OverflowCase& c : kOverflowCases) {
        // Built anew in each round and removed at its end, so the broken file of one case cannot
        // reach the next.
        DataDir d("overflow");
        // The scene that uses the template and the material, so that both are read twice.
        d.write("scenes/final.json", R"({"include": ["templates/t.json"], "objects": [
            {"name": "Main Camera", "camera": {}}, {"template": "T"},
            {"name": "Floor", "colliders": [{"material": "default"}]}]})");
        d.write("scenes/templates/t.json", R"({"templates": {"T": {"name": "T"}}})");
        // Has to come after the sound files, because the case may replace one of them.
        d.write(c.file, c.text);
        int count = 0;
        const auto lines = d.check(count);
        EXPECT_EQ(count, 1) << c.file;
        ASSERT_EQ(lines.size(), 1u) << c.file;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << c.file << ": " << lines[0];
    }
}

// A layer follows between none and all of the camera's motion; anything else in the
// scene data is one line naming the object, and the scene still loads.
TEST(CheckTest, AParallaxOutsideNoneToAllIsOneLine) {
    struct Case {
        // Raw JSON pasted into the scene text, which is why the string case carries its own
        // quotes.
        const char* value;
        const char* line;
    };
    // One value above the range, one below it and one of the wrong type. The type error has its
    // own wording and names no range.
    const Case cases[] = {
        {"1.5",
         "scenes/final.json: Hills: object.parallax: expected a number from 0 to 1, got 1.5"},
        {"-0.2",
         "scenes/final.json: Hills: object.parallax: expected a number from 0 to 1, got -0.2"},
        {"\"far\"", "scenes/final.json: Hills: object.parallax: expected a number, got a string"},
    };
    for (const Case& c : cases) {
        DataDir d("parallax");
        d.write("scenes/final.json",
                std::string(R"({"objects": [{"name": "Main Camera", "camera": {}},
            {"name": "Hills", "parallax": )") +
                    c.value + "}]}");
        int count = 0;
        const auto lines = d.check(count);
        EXPECT_EQ(count, 1) << c.value;
        ASSERT_EQ(lines.size(), 1u) << c.value;
        // Compares the whole line, so nothing may follow the value.
        EXPECT_EQ(lines[0], c.line);
    }
}

// The repository's own scenes; `ctest` runs the same through `threeforms --check`.
TEST(CheckTest, DISABLED_RepositoryScenes) {
    // The DISABLED_ prefix makes GoogleTest skip this test unless disabled tests are asked for.
    // The folder comes from the TF_DATA_DIR macro, fixed at build time.
    std::ostringstream out;
    EXPECT_EQ(checkScenes(TF_DATA_DIR, out), 0) << out.str();
}

}  // namespace
}  // namespace tf
