// The headless runner end to end: the real executable on a small data folder of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Result {
    int status = -1;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-runner-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "data" / "scenes");
        write("data/scenes/manifest.json", R"({"scenes": [
            {"index": 0, "name": "AnaMenu", "file": "menu.json"},
            {"index": 1, "name": "Other", "file": "other.json"}]})");
        write("data/scenes/menu.json", R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "camera": {"orthoSize": 5}},
            {"name": "Canvas", "children": [
                {"name": "Play Button", "button": {"interactable": true}, "ui": {}},
                {"name": "Locked", "button": {"interactable": false}, "ui": {}},
                {"name": "Label", "text": {"text": "Waiting."}}]}]})");
        write("data/scenes/other.json", R"({"objects": [{"name": "Thing"}]})");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel) << text;
    }
    std::string path(const std::string& rel) const { return (dir_ / rel).string(); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    json readJson(const std::string& rel) const {
        const json j = json::parse(read(dir_ / rel), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << rel << " is not JSON";
        return j;
    }

    // Runs the game with `args` (plus --data for the small folder unless `ownData` is
    // false), in the test's folder.
    Result run(const std::vector<std::string>& args, bool ownData = true) const {
        std::string cmd = "cd '" + dir_.string() + "' && '" TF_GAME_EXE "'";
        if (ownData) cmd += " --data '" + path("data") + "'";
        for (const auto& a : args) cmd += " '" + a + "'";
        cmd += " >'" + path("stdout.txt") + "' 2>'" + path("stderr.txt") + "'";
        Result r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read(dir_ / "stderr.txt");
        return r;
    }

    static const json* object(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }

    fs::path dir_;
};

TEST_F(RunnerTest, RunsSecondsTimesFpsFramesAndDumps) {
    const struct {
        const char* fps;
        const char* seconds;
        int frames;
    } cases[] = {{"60", "1", 60}, {"30", "2", 60}, {"50", "0.5", 25}, {"60", "0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fps) + " fps, " + c.seconds + " s");
        const Result r = run({"--headless", "--seconds", c.seconds, "--fps", c.fps, "--dump",
                              "out.json", "--save", ":memory:"});
        ASSERT_EQ(r.status, 0) << r.err;
        const json d = readJson("out.json");
        EXPECT_EQ(d["frame"], c.frames);
        EXPECT_EQ(d["scene"]["name"], "AnaMenu");
        EXPECT_EQ(d["scene"]["index"], 0);
        ASSERT_EQ(d["loads"].size(), 1u);
        EXPECT_EQ(d["loads"][0]["frame"], 0);
        EXPECT_TRUE(d["store"].empty());
    }
}

TEST_F(RunnerTest, ScriptEventsFireBeforeTheirFrame) {
    write("walk.txt",
          "# clicks on the menu\n"
          "0.5 click \"Canvas/Play Button\"\n"
          "0.5 click Canvas/Missing\n"
          "0.5 click Canvas/Locked\n"
          "0.25 dump mid.json\n"
          "0.1 dump early.json   # 0.1 s at 60 fps: before frame 6\n"
          "1 dump end.json       # no frame starts at 1 s: after the last one\n");
    const Result r = run({"--headless", "--scene", "AnaMenu", "--seconds", "1", "--input",
                          "walk.txt", "--dump", "out.json", "--save", ":memory:"});
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(readJson("early.json")["frame"], 6);
    EXPECT_EQ(readJson("mid.json")["frame"], 15);
    EXPECT_EQ(readJson("end.json")["frame"], 60);

    const json d = readJson("out.json");
    const json* play = object(d, "Canvas/Play Button");
    const json* locked = object(d, "Canvas/Locked");
    ASSERT_TRUE(play && locked);
    EXPECT_EQ((*play)["button"]["clicks"], 1);
    EXPECT_EQ((*locked)["button"]["clicks"], 0);
    // A missing path is one log line naming the script line, and the run goes on.
    int missing = 0;
    for (const auto& line : d["log"])
        if (line == "walk.txt:3: click: no object at \"Canvas/Missing\" in scene AnaMenu")
            ++missing;
    EXPECT_EQ(missing, 1) << d["log"].dump();
}

TEST_F(RunnerTest, ABadScriptLineStopsEverything) {
    write("bad.txt", "0 dump first.json\n\n0.5 jump Canvas\n");
    const Result r = run({"--headless", "--seconds", "1", "--input", "bad.txt", "--dump",
                          "out.json", "--save", ":memory:"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("bad.txt:3: unknown action \"jump\"", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "first.json"));
    EXPECT_FALSE(fs::exists(dir_ / "out.json"));

    // Checked against the game: the component type and its operation must exist.
    write("bad.txt", "0 call Canvas nosuchcomponent run\n");
    const Result r2 =
        run({"--headless", "--seconds", "1", "--input", "bad.txt", "--save", ":memory:"});
    EXPECT_EQ(r2.status, 2);
    EXPECT_EQ(r2.err.rfind("bad.txt:1: unknown component type \"nosuchcomponent\"", 0), 0u)
        << r2.err;
}

TEST_F(RunnerTest, OptionsThatMakeNoSense) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--scene", "Nowhere", "--seconds", "1", "--save", ":memory:"},
         "threeforms: --scene: the scene row has no scene \"Nowhere\""},
        {{"--headless", "--save", ":memory:"}, "--headless needs --seconds"},
        {{"--headless", "--seconds", "1", "--now", "2026-12-23T10:00:00"},
         "--now: \"2026-12-23T10:00:00\""},
        {{"--headless", "--seconds", "1", "--network", "maybe"}, "--network"},
        {{"--dump", "x.json"}, "--dump requires --headless"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(RunnerTest, StartsInTheSceneGivenByIndex) {
    const Result r = run({"--headless", "--scene", "1", "--seconds", "0.1", "--dump", "out.json",
                          "--save", ":memory:"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = readJson("out.json");
    EXPECT_EQ(d["scene"]["name"], "Other");
    EXPECT_NE(object(d, "Thing"), nullptr);
}

TEST_F(RunnerTest, TheGameItselfStartsAtTheMainMenu) {
    const Result r =
        run({"--headless", "--seconds", "1", "--dump", "out.json", "--save", ":memory:"}, false);
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = readJson("out.json");
    EXPECT_EQ(d["scene"]["index"], 0);
    EXPECT_EQ(d["scene"]["name"], "AnaMenu");
    EXPECT_EQ(d["frame"], 60);
}

}  // namespace
