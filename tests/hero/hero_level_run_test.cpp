// The test level "TestHero" played by the real executable with an input script.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "host/clock.h"

namespace tf::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test plays in its own temporary directory, so scripts, dumps and output of tests running
// side by side cannot mix.
class HeroLevelRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-hero-XXXXXX").string();
        // `mkdtemp` replaces the X characters in place, so it needs the string's own writable
        // buffer, and the real name is read back from it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // With the error code passed in, a failed cleanup does not throw out of the teardown.
        fs::remove_all(dir_, ec);
    }

    // Plays the level for `seconds` with `script`; the final dump.
    json play(const std::string& script, const char* seconds) {
        // The unnamed stream is closed at the end of this statement, so the script is fully on
        // disk before the game starts.
        std::ofstream(dir_ / "input.txt") << script;
        // The game runs inside the directory, which lets the command use plain relative names. The
        // fixed `--now` makes stored life times predictable.
        const std::string cmd = "cd '" + dir_.string() +
                                "' && '" TF_GAME_EXE
                                "' --headless --scene TestHero --save :memory: --now '2026-12-23 "
                                "10:00:00' --input input.txt --dump out.json --seconds " +
                                std::string(seconds) + " >stdout.txt 2>stderr.txt";
        const int raw = std::system(cmd.c_str());
        // The shell's status must show a normal exit before its exit code means anything. A
        // failure prints the game's error output.
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << read("stderr.txt");
        // A broken or missing dump gives a discarded value here instead of an exception.
        const json d = json::parse(read("out.json"), nullptr, false);
        EXPECT_FALSE(d.is_discarded());
        return d;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(dir_ / rel);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static json hero(const json& dump) {
        for (const auto& o : dump["objects"])
            if (o["path"] == "anakarakter")
                for (const auto& c : o["components"])
                    if (c["type"] == "anakarakterkontrol") return c["fields"];
        ADD_FAILURE() << "no hero in the dump";
        return json::object();
    }
    // Matches a part of a line, so a log line may carry more text around it.
    static bool logged(const json& dump, const std::string& part) {
        for (const auto& l : dump["log"])
            if (l.get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
};

TEST_F(HeroLevelRun, RunningRightTakesTheStarsAHitAndTheFinish) {
    // The camera flight holds the hero for its first 6.2 s.
    const json d = play("6.5 down Controls/right\n", "16.5");
    const json h = hero(d);
    EXPECT_EQ(h["yildizsayisi"], 3);
    EXPECT_EQ(h["cansayisi"], 2);  // the spikes
    EXPECT_EQ(h["finishplace"], true);
    EXPECT_EQ(h["geciciyildizsayisi"], 3);
    // The level is scene 19, so finishing it unlocks 20 and sets that level's stars to 0.
    EXPECT_EQ(d["store"]["kacincilevel"], 20);
    EXPECT_EQ(d["store"]["19.leveldekiyildizlar"], 3);
    EXPECT_EQ(d["store"]["20.leveldekiyildizlar"], 0);
    // 2 s after the finish the next scene is asked for; this spare level has none.
    EXPECT_TRUE(logged(d, "the scene row has no scene 20"));
}

TEST_F(HeroLevelRun, LavaKillsSpendsALifeAndTheLevelStartsAgain) {
    const json d = play("6.5 down Controls/left\n", "12");
    // The run is long enough for the walk, the death and the 3.5 s wait before the reload. The
    // check is fatal because the second entry is read next.
    ASSERT_EQ(d["loads"].size(), 2u);
    EXPECT_EQ(d["loads"][1]["index"], 19);
    const auto lost = parseDateTime(d["store"]["canbir"].get<std::string>());
    ASSERT_TRUE(lost.has_value());
    const auto start = parseDateTime("2026-12-23 10:00:00");
    // The hero starts walking at 6.5 s, so the death has to fall between 6 and 9 s after the
    // start.
    EXPECT_GT(*lost, *start + 6);
    EXPECT_LT(*lost, *start + 9);
    EXPECT_EQ(d["store"]["caniki"], "var");
    // The fresh run counts one life left.
    const json h = hero(d);
    EXPECT_EQ(h["cansayisi"], 3);
    EXPECT_EQ(h["finish"], false);
    EXPECT_EQ(h["asilcansayisi"], 1);
}

}  // namespace
}  // namespace tf::testing
