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

// The status stays -1 unless the process exited by itself, so it cannot be mistaken for an exit
// code.
struct Result {
    int status = -1;
    std::string err;
};

// Gives each test a temporary folder with three tiny scenes, runs the executable there through the
// shell and reads back the JSON dumps and stderr it leaves. Tests share nothing in memory with the
// game: they talk to it only through arguments, files and the exit status.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-runner-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer, and
        // pattern holds the real folder name only after the call. A failure here is fatal and
        // keeps the test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "data" / "scenes");
        write("data/scenes/manifest.json", R"({"scenes": [
            {"index": 0, "name": "AnaMenu", "file": "menu.json"},
            {"index": 1, "name": "Other", "file": "other.json"},
            {"index": 2, "name": "Moments", "file": "moments.json"}]})");
        // Nesting gives the paths used in scripts, such as "Canvas/Play Button". Locked is there
        // to show that a click on a button that is not interactable is not counted.
        write("data/scenes/menu.json", R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "camera": {"orthoSize": 5}},
            {"name": "Canvas", "children": [
                {"name": "Play Button", "button": {"interactable": true}, "ui": {}},
                {"name": "Locked", "button": {"interactable": false}, "ui": {}},
                {"name": "Label", "text": {"text": "Waiting."}}]}]})");
        // "Thing" appears in no other scene, so finding it in a dump proves that this file was
        // loaded.
        write("data/scenes/other.json", R"({"objects": [{"name": "Thing"}]})");
        // A drifting cloud (a frame-time timer), a ball that falls, a body that floats and
        // a fairy flying to a far waypoint in fixed steps.
        write("data/scenes/moments.json", R"({"objects": [
            {"name": "Cloud", "components": [{"type": "bulutkontrolscript"}]},
            {"name": "Ball", "body": {}},
            {"name": "Drifter", "body": {"gravityScale": 0}},
            {"name": "Far", "position": [1000, 0, 0]},
            {"name": "Fairy", "components": [
                {"type": "pericontrol", "paths": ["Far"], "speedactive": 1}]}]})");
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed cleanup cannot fail a test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel) << text;
    }
    std::string path(const std::string& rel) const { return (dir_ / rel).string(); }
    // A file that cannot be opened reads as an empty string. For a dump that was never written,
    // readJson then reports "is not JSON" with the file's name.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    json readJson(const std::string& rel) const {
        // The false turns parse exceptions off: bad text gives a discarded value, which the next
        // line reports.
        const json j = json::parse(read(dir_ / rel), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << rel << " is not JSON";
        return j;
    }

    // Runs the game with `args` (plus --data for the small folder unless `ownData` is
    // false), in the test's folder.
    Result run(const std::vector<std::string>& args, bool ownData = true) const {
        // The change of folder lets scripts and dumps be named by bare file names, which also
        // keeps messages short, as in "walk.txt:3:". Each argument is put in single quotes, so
        // spaces are fine, but an argument must not contain a single quote itself.
        std::string cmd = "cd '" + dir_.string() + "' && '" TF_GAME_EXE "'";
        if (ownData) cmd += " --data '" + path("data") + "'";
        for (const auto& a : args) cmd += " '" + a + "'";
        // Both files are truncated by each run, so err holds only the messages of the latest one
        // even when a test runs the game several times.
        cmd += " >'" + path("stdout.txt") + "' 2>'" + path("stderr.txt") + "'";
        Result r;
        const int raw = std::system(cmd.c_str());
        // system returns a wait status, not the exit code, so the code has to be taken out of it
        // before a test can compare it with 0 or 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read(dir_ / "stderr.txt");
        return r;
    }

    // The result points into dump, so the dump must be a named variable that outlives it, not a
    // temporary. It is null when no object has that path, which callers check before using it.
    static const json* object(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    // A field of the first component of the object at `path`; null when absent.
    static json field(const json& dump, const std::string& path, const std::string& name) {
        const json* o = object(dump, path);
        // The nullptr becomes a JSON null. Calling get<double>() on that throws, so a missing
        // object or field fails the test instead of passing as 0.
        if (!o || (*o)["components"].empty()) return nullptr;
        return (*o)["components"][0]["fields"].value(name, json());
    }
    static int count(const json& log, const std::string& line) {
        int n = 0;
        // Whole lines are compared, not parts of them, and each match adds 1.
        for (const auto& l : log) n += l == line;
        return n;
    }

    fs::path dir_;
};

TEST_F(RunnerTest, RunsSecondsTimesFpsFramesAndDumps) {
    const struct {
        const char* fps;
        const char* seconds;
        // Seconds times fps: 0.5 s at 50 fps gives 25. With 0 seconds no frame is played, yet the
        // start scene is loaded and the dump is written.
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

    // The dump's frame is the number of frames already played: 0.1 s × 60 = 6, 0.25 s × 60 = 15,
    // and all 60 for the event at 1 s.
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
    // rfind from position 0 returns 0 only when the text starts with this message; whatever
    // follows it is left open.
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
    // Some messages are whole lines and others just the part that matters, so they are searched
    // for anywhere in stderr. Each row must end with status 2.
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
    // The false leaves out --data, so the executable has to find its data by itself. No --fps is
    // given either, so the 60 frames for one second also check the default rate.
    const Result r =
        run({"--headless", "--seconds", "1", "--dump", "out.json", "--save", ":memory:"}, false);
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = readJson("out.json");
    EXPECT_EQ(d["scene"]["index"], 0);
    EXPECT_EQ(d["scene"]["name"], "AnaMenu");
    EXPECT_EQ(d["frame"], 60);
}

TEST_F(RunnerTest, ALongFrameIsClampedByTheGameLikeAnyFrame) {
    // 30 frames of 1/60 s; a stall of 2 s; 6 frames; a frame of 0.25 s; 9 frames to 3 s.
    write("stall.txt",
          "0.5 frame 2\n"
          "1 dump during.json   # inside the stall: fires after it\n"
          "2.6 frame 0.25\n");
    const Result r = run({"--headless", "--scene", "Moments", "--seconds", "3", "--input",
                          "stall.txt", "--dump", "out.json", "--save", ":memory:"});
    ASSERT_EQ(r.status, 0) << r.err;

    // The stall starts at 0.5 s as the 31st frame and ends at 2.5 s. No frame starts at 1 s, so
    // the dump waits until the stall is over and sees 31 frames.
    const json during = readJson("during.json");
    EXPECT_EQ(during["frame"], 31);
    EXPECT_NEAR(during["realTime"].get<double>(), 2.5, 1e-4);
    // The game saw the stall as its longest frame, a third of a second; so did the
    // components' frame time.
    EXPECT_NEAR(during["gameTime"].get<double>(), 0.5 + 1.0 / 3, 1e-4);
    EXPECT_NEAR(field(during, "Cloud", "buluttime").get<double>(), 0.5 + 1.0 / 3, 1e-4);

    const json d = readJson("out.json");
    // On the script's clock: 0.5 s, the stall to 2.5, six frames to 2.6, the long frame to 2.85
    // and nine frames to 3, which is 47 frames. Game time comes to about 1.333 s, less than real
    // time by the 1.667 s cut from the stall.
    EXPECT_EQ(d["frame"], 30 + 1 + 6 + 1 + 9);
    EXPECT_NEAR(d["realTime"].get<double>(), 3, 1e-4);
    // A frame shorter than the clamp counts in full.
    EXPECT_NEAR(d["gameTime"].get<double>(), 0.5 + 1.0 / 3 + 0.1 + 0.25 + 0.15, 1e-4);
}

TEST_F(RunnerTest, SetAndVelocityMakeAMomentOrSayWhyNot) {
    write("moment.txt",
          "0.5 set Cloud bulutkontrolscript buluttime 11.91   # 6 frames before it turns\n"
          "0.5 velocity Drifter 3 -0.5\n"
          "0.5 set Nowhere bulutkontrolscript buluttime 1\n"
          "0.5 set Drifter bulutkontrolscript buluttime 1\n"
          "0.5 velocity Cloud 1 1\n");
    const Result r = run({"--headless", "--scene", "Moments", "--seconds", "1", "--input",
                          "moment.txt", "--dump", "out.json", "--save", ":memory:"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = readJson("out.json");
    // The cloud's timer passed 12 in frame 35 and started again: 24 frames since.
    EXPECT_NEAR(field(d, "Cloud", "buluttime").get<double>(), 24.0 / 60, 1e-4);
    // The floating body keeps the velocity it was given, 25 steps of 0.02 s.
    const json* drifter = object(d, "Drifter");
    ASSERT_TRUE(drifter);
    // Both numbers are exact in binary and gravityScale 0 leaves them alone, so no tolerance is
    // needed. The position follows from the 0.5 s that remain: 3 × 0.5 = 1.5 and -0.5 × 0.5 =
    // -0.25.
    EXPECT_EQ((*drifter)["body"]["velocity"], json::array({3, -0.5}));
    EXPECT_NEAR((*drifter)["position"][0].get<double>(), 1.5, 1e-3);
    EXPECT_NEAR((*drifter)["position"][1].get<double>(), -0.25, 1e-3);
    // What names nothing to change is one log line each, and the run goes on.
    EXPECT_EQ(count(d["log"], "moment.txt:3: set: no object at \"Nowhere\" in scene Moments"), 1)
        << d["log"].dump();
    EXPECT_EQ(count(d["log"], "moment.txt:4: set: \"Drifter\" has no bulutkontrolscript"), 1)
        << d["log"].dump();
    EXPECT_EQ(count(d["log"], "moment.txt:5: velocity: \"Cloud\" has no body"), 1)
        << d["log"].dump();

    // A value that cannot fit the field stops everything before the first frame.
    write("moment.txt", "0 dump first.json\n0.5 set Cloud bulutkontrolscript buluttime soon\n");
    const Result bad = run({"--headless", "--scene", "Moments", "--seconds", "1", "--input",
                            "moment.txt", "--dump", "bad.json", "--save", ":memory:"});
    EXPECT_EQ(bad.status, 2);
    // Comparing the whole of stderr also shows that the message is the only line printed.
    EXPECT_EQ(bad.err,
              "moment.txt:2: \"soon\" does not fit bulutkontrolscript.buluttime, a decimal "
              "number\n");
    EXPECT_FALSE(fs::exists(dir_ / "first.json"));
    EXPECT_FALSE(fs::exists(dir_ / "bad.json"));
}

TEST_F(RunnerTest, TheFixedStepDrivesThePhysicsAndTheFixedStepCalls) {
    // At 64 fps a frame is exact in binary, so 64 of them add up to exactly 1 s, and a step of
    // 0.0625 s is exactly four frames. The row without an option checks that the default step is
    // 0.02.
    const struct {
        std::vector<std::string> step;
        int steps;
        double dt;
    } cases[] = {{{}, 50, 0.02},
                 {{"--fixed-step", "0.02"}, 50, 0.02},
                 {{"--fixed-step", "0.0625"}, 16, 0.0625},
                 {{"--fixed-step", "0.001"}, 1000, 0.001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        std::vector<std::string> args{"--headless", "--scene", "Moments", "--seconds",
                                      "1",          "--fps",   "64",      "--dump",
                                      "out.json",   "--save",  ":memory:"};
        args.insert(args.end(), c.step.begin(), c.step.end());
        const Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const json d = readJson("out.json");
        // Box2D steps the velocity, then the position: after n steps of dt the ball has
        // fallen g dt² n(n + 1) / 2.
        const json* ball = object(d, "Ball");
        ASSERT_TRUE(ball);
        const double g = 9.81, n = c.steps;
        // The steps add up to 1 s in each row, so the speed is 9.81 every time. The position tells
        // the step sizes apart: about -5.003 for 0.02, -5.212 for 0.0625 and -4.910 for 0.001.
        EXPECT_NEAR((*ball)["body"]["velocity"][1].get<double>(), -g * n * c.dt, 1e-3);
        EXPECT_NEAR((*ball)["position"][1].get<double>(), -g * c.dt * c.dt * n * (n + 1) / 2, 1e-3);
        // The fairy's fixed-step calls move it by speed × step: one second of flight.
        const json* fairy = object(d, "Fairy");
        ASSERT_TRUE(fairy);
        // The waypoint at 1000 is too far to be reached in one second, so arriving cannot cut the
        // flight short of 7.
        EXPECT_NEAR((*fairy)["position"][0].get<double>(), 7, 1e-3);
    }
    // One value below the range, one above it, and one that is no number at all. "nan" needs care
    // because each ordered comparison with it is false, so a test for "too small or too large"
    // would let it through.
    for (const char* bad : {"0", "0.2", "nan", "fast"}) {
        SCOPED_TRACE(bad);
        const Result r = run({"--headless", "--seconds", "1", "--fixed-step", bad});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("threeforms: --fixed-step: \"") + bad +
                             "\" is not a number from 0.001 to 0.1 (see --help)\n");
    }
}

}  // namespace
