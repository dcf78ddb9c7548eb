// The on-screen controls played by the real executable with input scripts, as a finger
// would: a level's controls act as the finger goes down, and the closing scene's hero,
// which reads keys, is played with its own on-screen controls.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace tf::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game as a separate process in a scratch folder and judges it by the JSON dumps it
// leaves there. play writes the input script, starts the game and waits for it to end. Only then
// can dump, object and fields read the files, which the script's dump lines name, apart from
// out.json, which the command line asks for. The tests time those dumps to catch the hero while a
// control is held or just after a click.
class TouchPlayRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-touch-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so dir_ is taken from pattern only
        // after it has succeeded.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code remove_all reports a failed deletion without throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Plays `scene` for `seconds` with `script`, whose `dump` lines write into the run's
    // folder; the log lines of the run come back.
    json play(const std::string& scene, const std::string& script, const char* seconds) {
        // The unnamed stream closes at the end of this statement, so the script is fully written
        // before the game starts.
        std::ofstream(dir_ / "input.txt") << script;
        // Changing into the folder first makes the relative names, those in the script's dump
        // lines included, land in it.
        const std::string cmd = "cd '" + dir_.string() +
                                "' && '" TF_GAME_EXE "' --headless --scene " + scene +
                                " --save :memory: --now '2026-12-23 10:00:00' --input input.txt "
                                "--dump out.json --seconds " +
                                seconds + " >stdout.txt 2>stderr.txt";
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << read("stderr.txt");
        return dump("out.json")["log"];
    }
    json dump(const std::string& name) const {
        // Parsing without exceptions turns bad JSON into a discarded value, so the failure can
        // name the file. A file that is absent reads as an empty string and ends up here too.
        const json d = json::parse(read(name), nullptr, false);
        EXPECT_FALSE(d.is_discarded()) << name;
        return d;
    }
    // The object at `path` in the dump `name`.
    json object(const std::string& name, const std::string& path) const {
        const json d = dump(name);
        for (const auto& o : d["objects"])
            if (o["path"] == path) return o;
        // The ASSERT macros need a void function, so the failure is recorded and an empty object
        // returned.
        ADD_FAILURE() << "no " << path << " in " << name;
        return json::object();
    }
    // The fields of the first component of `type` on `path` in the dump `name`.
    json fields(const std::string& name, const std::string& path, const std::string& type) const {
        const json o = object(name, path);
        for (const auto& c : o["components"])
            if (c["type"] == type) return c["fields"];
        ADD_FAILURE() << path << " has no " << type << " in " << name;
        return json::object();
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(dir_ / rel);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

TEST_F(TouchPlayRun, ALevelsControlsActAsTheFingerGoesDown) {
    // Each control is held for 0.4 s or more and looked at before it is lifted.
    const json log = play("2", R"(
        6.5 dump before.json
        6.5 down Controls/jump
        6.7 dump jump.json
        7.1 up Controls/jump
        8 down Controls/attack
        8.1 dump attack.json
        8.6 up Controls/attack
        9 down Controls/crow
        9.1 dump crow.json
        9.5 up Controls/crow
    )",
                          "10");
    // Other log lines are let through here; the closing scene's test wants no lines at all.
    for (const auto& l : log)
        EXPECT_EQ(l.get<std::string>().find("Controls"), std::string::npos) << l;
    // This dump stands before the press at the same 6.5 seconds, so it gives the height to compare
    // with. jump.json follows 0.2 s into a press that lasts until 7.1, so a jump that waited for
    // the finger to lift would fail.
    const double ground = object("before.json", "anakarakter")["position"][1];
    EXPECT_GT(object("jump.json", "anakarakter")["position"][1].get<double>(), ground + 0.5)
        << "in the air while the finger is still on jump";
    EXPECT_EQ(fields("attack.json", "anakarakter", "anakarakterkontrol")["firetimeactive"], false)
        << "the wizard's shot is on its way";
    EXPECT_EQ(object("attack.json", "anakarakter")["animator"]["triggers"]["isAttacking"], 1);
    EXPECT_EQ(fields("crow.json", "anakarakter", "anakarakterkontrol")["characterNo"], 1);
}

TEST_F(TouchPlayRun, TheClosingSceneIsPlayedWithItsOnScreenControls) {
    const json log = play("FinalScene1", R"(
        0.5 dump start.json
        0.5 down Canvas/Controls/right
        1.5 dump right.json
        1.5 up Canvas/Controls/right
        1.6 down Canvas/Controls/left
        1.8 dump left.json
        1.8 up Canvas/Controls/left
        2.5 down Canvas/Controls/jump
        2.7 dump jump.json
        3.2 up Canvas/Controls/jump
        4.5 click Canvas/Controls/attack
        4.6 dump fire.json
        5 click Canvas/Controls/form
        5.1 dump crow.json
        5.5 click Canvas/Controls/form
        6 click Canvas/Controls/attack
        6.1 dump howl.json
    )",
                          "6.5");
    // Checked before the dumps, so a run that logged something shows its lines first.
    EXPECT_TRUE(log.empty()) << log.dump();
    const auto hero = [&](const char* dumpName) { return object(dumpName, "anakarakter"); };
    const auto state = [&](const char* dumpName) {
        return fields(dumpName, "anakarakter", "sonanakarakterkontrol");
    };
    const double x0 = hero("start.json")["position"][0], y0 = hero("start.json")["position"][1];
    // The press lasts from 0.5 to 1.5, so 12 units a second would carry the hero about 12; asking
    // for 8 leaves room for a slower start.
    EXPECT_GT(hero("right.json")["position"][0].get<double>(), x0 + 8) << "12 units a second";
    // The velocity is checked because 0.2 s to the left undoes only about 2.4 units, which leaves
    // the hero still right of its start.
    EXPECT_LT(hero("left.json")["body"]["velocity"][0].get<double>(), -5);
    EXPECT_EQ(hero("left.json")["scale"][0], -1) << "facing the way it runs";
    EXPECT_GT(hero("jump.json")["position"][1].get<double>(), y0 + 0.5);
    EXPECT_EQ(state("fire.json")["firetimeactive"], false) << "the wizard's fire (E)";
    EXPECT_EQ(state("crow.json")["characterNo"], 1) << "the form button is R";
    // The second click on the form button leads from 1 to 2, and in that form the attack button
    // that fired at 4.5 howls instead, so the order of the clicks matters.
    EXPECT_EQ(state("howl.json")["characterNo"], 2);
    EXPECT_EQ(state("howl.json")["wolfhareketiptal"], true) << "the wolf's howl (Y)";
}

}  // namespace
}  // namespace tf::testing
