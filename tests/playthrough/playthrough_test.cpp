// Each level played from a fresh save by the real executable with its recorded input
// script (tests/playthrough/levelNN.txt): all three stars are taken, the finish is
// reached, the stars, the unlock and the level's time are stored and the next scene is
// loaded.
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

namespace tf::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct LevelRun {
    int scene;            ///< index in the scene row
    const char* seconds;  ///< length of the headless run
    int next;             ///< the scene loaded after the finish
};

// Names the case in test lists ("scene 7") instead of dumping its bytes.
void PrintTo(const LevelRun& r, std::ostream* os) {
    *os << "scene " << r.scene;
}

class Playthrough : public ::testing::TestWithParam<LevelRun> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-play-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static fs::path scripts() { return fs::path(__FILE__).parent_path(); }
    std::string read(const fs::path& p) const {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    json play(int scene, const fs::path& script, const char* seconds) {
        const std::string cmd =
            "cd '" + dir_.string() + "' && '" TF_GAME_EXE "' --headless --scene " +
            std::to_string(scene) + " --save :memory: --now '2026-12-23 10:00:00' --input '" +
            script.string() + "' --dump out.json --seconds " + seconds +
            " >stdout.txt 2>stderr.txt";
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << read(dir_ / "stderr.txt");
        const json d = json::parse(read(dir_ / "out.json"), nullptr, false);
        EXPECT_FALSE(d.is_discarded());
        return d;
    }
    fs::path dir_;
};

TEST_P(Playthrough, TakesTheThreeStarsAndReachesTheFinish) {
    const LevelRun r = GetParam();
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", r.scene);
    const json d = play(r.scene, scripts() / name, r.seconds);
    const json& store = d["store"];
    EXPECT_EQ(store.value(std::to_string(r.scene) + ".leveldekiyildizlar", -1), 3);
    // The boss level stores its stars but unlocks nothing.
    if (r.scene <= 15) {
        EXPECT_EQ(store.value("kacincilevel", -1), r.scene + 1);
    }
    // One load of the level itself, then the next scene 2 s after the finish; no death.
    // After the last ordinary level a fresh save lacks the stars for the boss: the menu.
    ASSERT_EQ(d["loads"].size(), 2u) << d["loads"].dump();
    EXPECT_EQ(d["loads"][1]["index"], r.next);
    EXPECT_EQ(store.value("canbir", std::string()), "var");
    // The clock ran from the end of the opening flight (about 6.5 s in) to the finish.
    const int ms = store.value(std::to_string(r.scene) + ".besttime", -1);
    EXPECT_GT(ms, 0) << "a finish with a time";
    EXPECT_LT(ms, (std::atoi(r.seconds) - 6) * 1000);
}

// The same moves give the same time to the hundredth: the clock counts fixed steps, so a
// run does not depend on how fast the machine happened to be.
TEST_F(Playthrough, LevelTwosTimeIsTheSameOnEveryRun) {
    int first = -1;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const json d = play(2, scripts() / "level02.txt", "52");
        const int ms = d["store"].value("2.besttime", -1);
        EXPECT_GT(ms, 20000);
        if (run == 0) first = ms;
        EXPECT_EQ(ms, first);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Playthrough,
    ::testing::Values(LevelRun{2, "52", 3}, LevelRun{3, "61", 4}, LevelRun{4, "62", 5},
                      LevelRun{5, "68", 6}, LevelRun{6, "70", 7}, LevelRun{7, "74", 8},
                      LevelRun{8, "77", 9}, LevelRun{9, "76", 10}, LevelRun{10, "78", 11},
                      LevelRun{11, "84", 12}, LevelRun{12, "83", 13}, LevelRun{13, "93", 14},
                      LevelRun{14, "95", 15}, LevelRun{15, "99", 0}, LevelRun{16, "185", 17}),
    [](const auto& info) { return "Level" + std::to_string(info.param.scene); });

// The case the stone step of level 2 was found with: jumps with the hero against the
// step (tests/playthrough/step_jumps_level02.txt), four standing still and three with the
// arrow towards the step held, each from the ground and off it. The step's sides once
// counted as ground and held the hero down: every other standing jump and every held
// one died a quarter unit up. tests/playthrough/step_jumps_test.cpp plays every level's
// steps.
TEST_F(Playthrough, JumpsAgainstTheStepOfLevelTwoLeaveTheGround) {
    play(2, scripts() / "step_jumps_level02.txt", "19.5");
    auto hero = [&](const std::string& dump) {
        const json d = json::parse(read(dir_ / dump), nullptr, false);
        for (const auto& o : d["objects"])
            if (o["path"] == "anakarakter") return o;
        ADD_FAILURE() << "no hero in " << dump;
        return json::object();
    };
    auto grounded = [](const json& h) {
        for (const auto& c : h["components"])
            if (c["type"] == "anakarakterkontrol") return c["fields"]["newGrounded"].get<bool>();
        return false;
    };
    // Where the hero stands against the step (34 … 40) at each jump.
    const struct {
        const char* name;
        float x;
    } jumps[] = {{"stand1", 33.5f}, {"stand2", 33.5f}, {"stand3", 33.5f}, {"stand4", 33.5f},
                 {"held1", 33.5f},  {"held2", 40.5f},  {"held3", 33.5f}};
    for (const auto& j : jumps) {
        SCOPED_TRACE(j.name);
        const json before = hero(std::string(j.name) + ".json");
        const json after = hero(std::string(j.name) + "up.json");
        ASSERT_TRUE(before.contains("position") && after.contains("position"));
        EXPECT_NEAR(before["position"][0].get<float>(), j.x, 0.1f);
        EXPECT_TRUE(grounded(before));
        // A quarter second into a jump from open ground the hero is 0.86 units up.
        EXPECT_FALSE(grounded(after));
        EXPECT_GT(after["position"][1].get<float>() - before["position"][1].get<float>(), 0.6f);
    }
}

// The whole game in one run: menu, intro (skipped), every level with its own script, the
// boss, the closing scene and back to the menu. A dump just after each level's load shows
// the unlock and the stars of the level before it.
TEST_F(Playthrough, TheWholeGameFromTheMenuToTheClosingSceneAndBack) {
    const json d = play(0, scripts() / "whole_game.txt", "1238");
    std::vector<int> loads;
    for (const auto& l : d["loads"]) loads.push_back(l["index"].get<int>());
    const std::vector<int> row{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0};
    EXPECT_EQ(loads, row);
    for (int n = 2; n <= 16; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "scene%02d.json", n);
        const json at = json::parse(read(dir_ / name), nullptr, false);
        ASSERT_FALSE(at.is_discarded()) << name;
        EXPECT_EQ(at["scene"]["index"], n);
        EXPECT_EQ(at["store"].value("kacincilevel", -1), n) << name;
        if (n >= 3) {
            EXPECT_EQ(at["store"].value(std::to_string(n - 1) + ".leveldekiyildizlar", -1), 3)
                << name;
        }
    }
    int total = 0;
    for (int n = 2; n <= 15; ++n)
        total += d["store"].value(std::to_string(n) + ".leveldekiyildizlar", 0);
    EXPECT_EQ(total, 42);
    EXPECT_EQ(d["store"].value("16.leveldekiyildizlar", -1), 3);
    EXPECT_EQ(d["scene"]["name"], "AnaMenu");
}

}  // namespace
}  // namespace tf::testing
