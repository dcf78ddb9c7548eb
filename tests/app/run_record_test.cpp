// A level's run record, written as an input script, plays the same run again: in the
// headless runner and as the ghost of the time trials.
#include "host/run_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/ghost_race.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "app/steady_frames.h"
#include "host/dump.h"
#include "support/fixture.h"
#include "support/scene_places.h"

namespace tf::testing {
namespace {

// Level 2 played as a window plays it: frames of uneven lengths (some longer, one a
// length no script would choose), presses and releases of the touch controls, taps that
// come as down, up and click in one frame, a pause by key and a tap of the pause button,
// the application sent away and back.
void playLikeAWindow(Fixture& f) {
    f.loadScene("2");
    const float startX = f.obj("anakarakter").position().x;
    const float lengths[] = {1.0f / 60, 1.0f / 60, 2.0f / 60, 1.0f / 60, 0.0171f};
    int k = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) f.run(1, lengths[k++ % 5]);
    };
    frames(420);  // past the opening flight
    f.down("Controls/right");
    frames(70);
    f.click("Controls/jump");
    frames(40);
    f.key(Key::Escape);  // pause
    frames(30);
    f.click("Canvas/Buttons/Resume");  // and on
    frames(25);
    f.up("Controls/right");
    // The pause button as a finger taps it: down, and up with the click frames later.
    Object& stop = f.obj("Canvas/StopButton");
    f.game().pointerDown(stop);
    frames(4);
    f.game().pointerUp(stop);
    f.game().pointerClick(stop);
    frames(20);
    f.click("Canvas/Buttons/Resume");
    f.game().applicationPause();
    frames(20);
    f.game().applicationResume();
    frames(10);
    f.down("Controls/right");
    frames(3);
    f.click("Controls/crow");
    frames(30);
    f.click("Controls/jump");
    frames(12);
    f.click("Controls/jump");
    frames(60);
    f.up("Controls/right");
    frames(30);
    // The run went somewhere: a replay that dropped the presses would not.
    EXPECT_GT(f.obj("anakarakter").position().x, startX + 8);
}

// The ghost of all that `live` has played of level 2 so far.
std::unique_ptr<GhostRace> ghostOf(Fixture& live) {
    const RunRecord& r = live.game().runRecord();
    RunHeader h;
    h.level = 2;
    h.frames = static_cast<long long>(r.frames.size());
    h.seed = r.seed;
    std::string error;
    auto ghost = GhostRace::start(writeRunScript(r, h.frames, runHeaderLines(h)), TF_DATA_DIR,
                                  live.game().manifest(), error);
    EXPECT_TRUE(ghost) << error;
    return ghost;
}

TEST(RunRecord, TheScriptOfARecordPlaysTheSameRunAgain) {
    Fixture live;
    playLikeAWindow(live);
    const RunRecord& r = live.game().runRecord();
    ASSERT_EQ(r.scene, 2);
    const std::string text = writeRunScript(r, static_cast<long long>(r.frames.size()), {"test"});
    InputScript script;
    std::string error;
    ASSERT_TRUE(parseInputScript(text, "run", script, error)) << error << "\n" << text;
    // Only what did something is written: the presses and releases of the arrows, the
    // taps, the keys, the application's pauses and the odd frames.
    EXPECT_NE(text.find("down Controls/right"), std::string::npos) << text;
    EXPECT_NE(text.find("click Controls/jump"), std::string::npos) << text;
    EXPECT_NE(text.find("key Escape"), std::string::npos) << text;
    EXPECT_NE(text.find("click Canvas/StopButton"), std::string::npos) << text;
    EXPECT_NE(text.find("app pause"), std::string::npos) << text;
    EXPECT_NE(text.find("frame 0.0171"), std::string::npos) << text;

    Fixture replay;
    replay.loadScene("2");
    ScriptPlayer player(script, 60);
    while (player.frames() < static_cast<long long>(r.frames.size())) player.frame(replay.game());
    EXPECT_EQ(player.nextEvent(), script.events.size());
    expectSamePlaces(live.scene(), replay.scene(), "in the run", "in the replay");
    EXPECT_EQ(dumpGame(live.game()), dumpGame(replay.game()));
}

TEST(RunRecord, ABatterySaverRunWithEveryFrameWrittenDownPlaysTheSameAgain) {
    // 30 frames a second: every frame lasts two 60ths and is written down, so the runner's
    // frame starts add up a long sum that must stay where the writer put them.
    Fixture live;
    live.loadScene("2");
    const float frame = static_cast<float>(2 / 60.0);
    live.run(220, frame);
    for (int i = 0; i < 12; ++i) {
        live.down("Controls/right");
        live.run(23 + i, frame);
        live.click("Controls/jump");
        live.run(9, frame);
        live.up("Controls/right");
        live.run(3, frame);
    }
    const RunRecord& r = live.game().runRecord();
    const std::string text = writeRunScript(r, static_cast<long long>(r.frames.size()), {});
    InputScript script;
    std::string error;
    ASSERT_TRUE(parseInputScript(text, "run", script, error)) << error;
    Fixture replay;
    replay.loadScene("2");
    ScriptPlayer player(script, 60);
    while (player.frames() < static_cast<long long>(r.frames.size())) player.frame(replay.game());
    EXPECT_EQ(dumpGame(live.game()), dumpGame(replay.game()));
}

TEST(RunRecord, EachSceneStartsARecordOfItsOwn) {
    Fixture f;
    f.loadScene("2");
    f.run(5);
    f.down("Canvas/StopButton");
    f.down("Controls/right");  // not shown during the opening flight: not delivered
    f.run(1);
    EXPECT_EQ(f.game().runRecord().frames.size(), 6u);
    ASSERT_EQ(f.game().runRecord().inputs.size(), 1u);
    EXPECT_EQ(f.game().runRecord().inputs[0].frame, 5);
    f.loadScene("3");
    EXPECT_TRUE(f.game().runRecord().frames.empty());
    EXPECT_TRUE(f.game().runRecord().inputs.empty());
    EXPECT_EQ(f.game().runRecord().scene, 3);
}

TEST(RunRecord, TheGhostReplaysTheRunInAWorldOfItsOwn) {
    Fixture live;
    playLikeAWindow(live);
    auto ghost = ghostOf(live);
    ASSERT_TRUE(ghost);
    // Kept in pace by steps, a few at a time, as the window does.
    for (long long steps = 0; !ghost->over(); steps += 3) ghost->follow(steps);
    ASSERT_TRUE(ghost->hero());
    expectSamePlaces(live.scene(), *ghost->scene(), "in the run", "in the ghost's world");
    // Nothing of the ghost's world reached the player's.
    EXPECT_FALSE(live.store().hasKey("2.bestrun"));
}

TEST(RunRecord, AGhostKeepsPaceWithThePlayersSteps) {
    Fixture live;
    playLikeAWindow(live);
    auto ghost = ghostOf(live);
    ASSERT_TRUE(ghost);
    ghost->follow(100);
    EXPECT_EQ(ghost->world().sceneSteps(), 100);
    ghost->follow(100);  // the player paused: the ghost waits
    EXPECT_EQ(ghost->world().sceneSteps(), 100);
    ghost->follow(1000000, 10);  // at most so many frames in one call
    EXPECT_LE(ghost->world().sceneSteps(), 110);
}

TEST(RunRecord, TheLayerRulesAScenesBeforeLeftAreKeptWithTheRun) {
    Fixture f;
    f.game().layers().set(10, 10, false);  // as an earlier level's start left them
    f.game().layers().set(2, 11, false);
    f.loadScene("2");
    const auto& off = f.game().runRecord().layersOff;
    EXPECT_NE(std::find(off.begin(), off.end(), std::pair{10, 10}), off.end());
    EXPECT_NE(std::find(off.begin(), off.end(), std::pair{2, 11}), off.end());
    RunHeader h;
    h.level = 2;
    h.frames = 10;
    h.layersOff = off;
    std::string text;
    for (const std::string& l : runHeaderLines(h)) text += "# " + l + "\n";
    std::string error;
    auto ghost = GhostRace::start(text, TF_DATA_DIR, f.game().manifest(), error);
    ASSERT_TRUE(ghost) << error;
    EXPECT_FALSE(ghost->world().layers().collides(10, 10));
    EXPECT_FALSE(ghost->world().layers().collides(11, 2));
    EXPECT_TRUE(ghost->world().layers().collides(10, 2));
}

TEST(RunRecord, TheGhostRefusesWhatIsNoRun) {
    const std::string head = "# Three Forms run\n# run level=2 frames=100 seed=1\n";
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"no header", "1 down Controls/right\n", "no \"# Three Forms run\" header"},
        {"a broken number", "# Three Forms run\n# run level=2 frames=ten\n", "frames=ten"},
        {"no frames", "# Three Forms run\n# run level=2\n", "needs level= and frames="},
        {"a dump", head + "1 dump /tmp/x.json\n", "not \"dump\""},
        {"a call", head + "1 call anakarakter anakarakterkontrol SagClick\n", "not \"call\""},
        {"a field write", head + "1 set anakarakter anakarakterkontrol cansayisi 9\n",
         "not \"set\""},
        {"a scene not in the row", "# Three Forms run\n# run level=99 frames=10\n", "no scene 99"},
        {"a broken line", head + "1 jump\n", "run:3"},
    };
    Fixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(GhostRace::start(c.text, TF_DATA_DIR, f.game().manifest(), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(RunRecord, TheHeaderReadsBackAsWritten) {
    RunHeader h;
    h.level = 16;
    h.frames = 4321;
    h.steps = 3000;
    h.ms = 60000;
    h.seed = 18446744073709551615u;
    h.fixedStep = 0.01f;
    h.layersOff = {{10, 10}, {2, 11}};
    h.settings = {{"settings.gameSpeed", 80}, {"settings.quickStarts", 1}};
    std::string text;
    for (const std::string& l : runHeaderLines(h)) text += "# " + l + "\n";
    RunHeader back;
    std::string error;
    ASSERT_TRUE(parseRunHeader(text + "1 key Escape\n", back, error)) << error;
    EXPECT_EQ(back.level, 16);
    EXPECT_EQ(back.frames, 4321);
    EXPECT_EQ(back.steps, 3000);
    EXPECT_EQ(back.ms, 60000);
    EXPECT_EQ(back.seed, h.seed);
    EXPECT_EQ(back.fixedStep, 0.01f);
    EXPECT_EQ(back.layersOff, h.layersOff);
    EXPECT_EQ(back.settings, h.settings);
}

TEST(SteadyFrames, TheGameGetsWhole60thsAndKeepsToTheClock) {
    const struct {
        const char* screen;
        double repaint;  // seconds between repaints
        double jitter;   // ± on every other repaint
        int played;      // game frames expected in 600 repaints
        float longest;   // the longest game frame
    } cases[] = {
        {"60 a second, uneven", 1.0 / 60, 0.003, 600, 1.0f / 60},
        {"120 a second", 1.0 / 120, 0, 300, 1.0f / 60},
        {"30 a second", 1.0 / 30, 0.002, 600, static_cast<float>(2 / 60.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        SteadyFrames steady;
        int played = 0;
        float longest = 0, total = 0;
        for (int i = 0; i < 600; ++i) {
            const float dt = steady.next(c.repaint + (i % 2 ? c.jitter : -c.jitter));
            if (dt > 0) ++played;
            if (dt == kScriptFrame || dt == static_cast<float>(2 / 60.0)) {
            } else if (dt > 0) {
                ADD_FAILURE() << "frame " << i << " lasts " << dt;
            }
            longest = std::max(longest, dt);
            total += dt;
        }
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(longest, c.longest);
        EXPECT_NEAR(total, 600 * c.repaint, 1.0 / 60);
    }
    // A stall is one long frame, and nothing is caught up after it.
    SteadyFrames steady;
    EXPECT_EQ(steady.next(2.5), static_cast<float>(SteadyFrames::kMaxSixtieths / 60.0));
    EXPECT_EQ(steady.next(1.0 / 60), kScriptFrame);
}

}  // namespace
}  // namespace tf::testing
