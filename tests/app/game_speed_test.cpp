// The "Slower game" assist through the headless runner: the level's game time, its
// timed routines and its physics run at the chosen share; pausing and resuming keep it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "app/input_script.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

struct Slowed {
    Fixture f;
    explicit Slowed(int percent) {
        if (percent != 100) f.store().setInt("settings.gameSpeed", percent);
        f.loadScene("2");
    }
    void play(const std::string& text, double seconds) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(parseInputScript(text, "script", script, error)) << error;
        HeadlessRun run;
        run.seconds = seconds;
        std::ostringstream err;
        EXPECT_EQ(runHeadless(f.game(), script, run, err), 0) << err.str();
    }
    double gameTime() { return f.game().time().gameTime; }
};

TEST(SlowerGame, LevelTimersRunAtTheChosenShare) {
    for (const int percent : {100, 80, 60}) {
        SCOPED_TRACE(percent);
        Slowed w(percent);
        const double share = percent / 100.0;
        // The hearts holder shows for 3 s of game time after the level starts.
        const double hides = 3 / share;
        w.play("", hides - 0.1);
        EXPECT_TRUE(w.f.obj("Controls/canyeri").activeSelf());
        w.play("", 0.2);
        EXPECT_FALSE(w.f.obj("Controls/canyeri").activeSelf());
        EXPECT_NEAR(w.gameTime(), (hides + 0.1) * share, 0.02);
        EXPECT_FLOAT_EQ(w.f.game().time().timeScale, 1);  // the rules' value reads as ever
    }
}

TEST(SlowerGame, PauseAndResumeKeepTheChosenSpeed) {
    Slowed w(60);
    w.play("1 click Canvas/StopButton\n", 2);
    EXPECT_FLOAT_EQ(w.f.game().time().timeScale, 0);
    const double paused = w.gameTime();
    w.play("", 1);
    EXPECT_DOUBLE_EQ(w.gameTime(), paused);
    w.play("0 click Canvas/Buttons/Resume\n", 2);
    EXPECT_FLOAT_EQ(w.f.game().time().timeScale, 1);
    EXPECT_NEAR(w.gameTime() - paused, 2 * 0.6, 0.02);
}

TEST(SlowerGame, TheMenuRunsAtFullSpeed) {
    Fixture f;
    f.store().setInt("settings.gameSpeed", 60);
    f.loadScene("AnaMenu");
    InputScript script;
    HeadlessRun run;
    run.seconds = 1;
    std::ostringstream err;
    runHeadless(f.game(), script, run, err);
    EXPECT_NEAR(f.game().time().gameTime, 1, 1e-3);
}

}  // namespace
}  // namespace tf::testing
