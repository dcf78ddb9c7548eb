// The time trials end to end: a level finished in a new best time keeps its run; the
// ghost of that run reaches the finish at exactly the recorded step; the run exported as
// a script plays the same finish headless, and imports only as it is.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/ghost_race.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "host/run_record.h"
#include "progress/LevelTimer.h"
#include "progress/run_store.h"
#include "support/fixture.h"
#include "support/scratch.h"

namespace tf::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string levelScript(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "/tests/playthrough/level%02d.txt", level);
    return readWholeFile(std::string(TF_DATA_DIR) + name);
}

const LevelTimer& clockOf(Scene& s) {
    for (const auto& o : s.objects())
        if (const LevelTimer* t = o->get<LevelTimer>()) return *t;
    throw std::runtime_error("no level clock");
}

// Plays `script` into level `level` of `f` until the level's clock has stopped at the
// finish (or a minute past the script's end).
void playToTheFinish(Fixture& f, int level, const std::string& script) {
    f.store().setText("canbir", "var");
    f.store().setText("caniki", "var");
    f.loadScene(std::to_string(level));
    InputScript s;
    std::string error;
    ASSERT_TRUE(parseInputScript(script, "run", s, error)) << error;
    ScriptPlayer player(s, 60);
    const LevelTimer& clock = clockOf(f.scene());
    for (int i = 0; i < 60 * 200 && !clock.finished(); ++i) player.frame(f.game());
    ASSERT_TRUE(clock.finished()) << "level " << level << " not finished";
}

// The recorded run of a level, played as a window would: now and then a frame of two
// 60ths or an odd length, as a busy screen gives them.
std::string unevenFrames(const std::string& script) {
    std::string out = script;
    for (int i = 1; i < 400; ++i) {
        const double t = i * 0.137;
        char line[80];
        std::snprintf(line, sizeof line, "%.3f frame %s\n", t, i % 3 ? "0.033333335" : "0.0171");
        out += line;
    }
    return out;
}

TEST(TimeTrial, TheGhostOfABestRunFinishesAtTheRecordedStepExactly) {
    const struct {
        const char* what;
        int level;
        bool uneven;
    } cases[] = {
        {"level 2, frames of 1/60 s", 2, false},
        {"level 2, uneven frames", 2, true},
        {"level 3, uneven frames", 3, true},
        {"the boss level", 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        const std::string script =
            c.uneven ? unevenFrames(levelScript(c.level)) : levelScript(c.level);
        playToTheFinish(f, c.level, script);
        const LevelTimer& clock = clockOf(f.scene());
        const std::string kept = f.store().getText(progress::bestRunKey(c.level));
        RunHeader h;
        std::string error;
        ASSERT_TRUE(parseRunHeader(kept, h, error)) << error;
        EXPECT_EQ(h.level, c.level);
        EXPECT_EQ(h.steps, clock.steps());
        EXPECT_EQ(h.ms, clock.milliseconds());
        EXPECT_EQ(h.frames, static_cast<long long>(f.game().runRecord().frames.size()));

        auto ghost = GhostRace::start(kept, TF_DATA_DIR, f.game().manifest(), error);
        ASSERT_TRUE(ghost) << error;
        // In pace with a player who is slower: a step at a time.
        for (long long steps = 0; !ghost->over(); ++steps) ghost->follow(steps);
        EXPECT_EQ(ghost->finishSteps(), h.steps);
        EXPECT_EQ(ghost->framesPlayed(), h.frames);
    }
}

TEST(TimeTrial, OnlyAFasterFinishKeepsItsRun) {
    Fixture f;
    playToTheFinish(f, 2, levelScript(2));
    const std::string first = f.store().getText(progress::bestRunKey(2));
    // The same level again, slower: two seconds of standing still first.
    std::string slower;
    std::istringstream lines(levelScript(2));
    for (std::string line; std::getline(lines, line);) {
        char* end = nullptr;
        const double t = std::strtod(line.c_str(), &end);
        if (end != line.c_str())
            slower += std::to_string(t + 2) + std::string(end) + "\n";
        else
            slower += line + "\n";
    }
    Fixture again;
    again.store().setText(progress::bestRunKey(2), first);
    again.store().setInt("2.besttime", std::stoi(first.substr(first.find(" ms=") + 4)));
    playToTheFinish(again, 2, slower);
    EXPECT_EQ(again.store().getText(progress::bestRunKey(2)), first);
}

class TimeTrialProgram : public ::testing::Test {
protected:
    TimeTrialProgram() : dir_("tf-trial") {}
    int run(const std::string& args) const {
        const std::string cmd = "cd '" + dir_.path().string() + "' && '" TF_GAME_EXE "' " + args +
                                " >out.txt 2>err.txt";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string file(const std::string& name) const { return (dir_.path() / name).string(); }
    std::string read(const std::string& name) const { return readWholeFile(dir_.path() / name); }
    ScratchFolder dir_;
};

TEST_F(TimeTrialProgram, AnExportedRunPlaysTheSameFinishHeadlessAndImportsOnlyAsItIs) {
    const std::string script = std::string(TF_DATA_DIR) + "/tests/playthrough/level02.txt";
    const std::string now = " --now '2026-12-23 10:00:00'";
    ASSERT_EQ(
        run("--headless --scene 2 --seconds 60 --save mine.sqlite --input '" + script + "'" + now),
        0)
        << read("err.txt");
    ASSERT_EQ(run("--export-run 2 best2.txt --save mine.sqlite"), 0) << read("err.txt");
    EXPECT_NE(read("out.txt").find("--headless --scene 2 --input best2.txt"), std::string::npos)
        << read("out.txt");
    RunHeader h;
    std::string error;
    ASSERT_TRUE(parseRunHeader(read("best2.txt"), h, error)) << error;

    // Played back: the same finish, at the same step.
    ASSERT_EQ(run("--headless --scene 2 --seconds 50 --save :memory: --input best2.txt --dump "
                  "back.json" +
                  now),
              0)
        << read("err.txt");
    const json d = json::parse(read("back.json"));
    long long steps = -1;
    for (const auto& o : d["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "LevelTimer" && c["fields"]["finished"] == true)
                steps = c["fields"]["steps"].get<long long>();
    EXPECT_EQ(steps, h.steps);

    // A friend's copy imports; the same with a faster time claimed does not.
    EXPECT_EQ(run("--import-run best2.txt --save friend.sqlite"), 0) << read("err.txt");
    EXPECT_NE(read("out.txt").find("its ghost races in that level"), std::string::npos);
    std::string claimed = read("best2.txt");
    const std::string was = " steps=" + std::to_string(h.steps) + " ";
    ASSERT_NE(claimed.find(was), std::string::npos);
    claimed.replace(claimed.find(was), was.size(), " steps=" + std::to_string(h.steps - 50) + " ");
    std::ofstream(file("faster.txt")) << claimed;
    EXPECT_EQ(run("--import-run faster.txt --save other.sqlite"), 1);
    EXPECT_NE(read("err.txt").find("not the " + std::to_string(h.steps - 50) + " it claims"),
              std::string::npos)
        << read("err.txt");

    // Raced headless from the save that keeps it: the dump shows the ghost at its finish.
    ASSERT_EQ(run("--headless --scene 2 --seconds 50 --save friend.sqlite --dump race.json" + now),
              0)
        << read("err.txt");
    const json race = json::parse(read("race.json"));
    ASSERT_TRUE(race.contains("ghost")) << "no ghost raced";
    EXPECT_EQ(race["ghost"]["finishSteps"], h.steps);
    EXPECT_EQ(race["ghost"]["over"], true);
}

}  // namespace
}  // namespace tf::testing
