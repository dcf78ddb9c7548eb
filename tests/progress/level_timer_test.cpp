// The level's clock on the real level 2 ("First steps") and the boss level: it runs from
// the camera's hand-over to the finish in fixed steps of game time, stands still while
// paused, leaves no time after a death, and keeps a level's best time only when a run is
// faster. The HUD shows it only while the player has switched the timer on.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "enemies/boss_and_air/iskeletkontrol.h"
#include "hero/anakarakterkontrol.h"
#include "hero/maincameracontroller.h"
#include "host/game.h"
#include "host/widgets.h"
#include "progress/LevelTimer.h"
#include "progress/best_times.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

class LevelClock : public ::testing::Test {
protected:
    LevelTimer& timer() { return f.comp<LevelTimer>("Canvas"); }
    maincameracontroller& camera() { return f.comp<maincameracontroller>("Main Camera"); }
    anakarakterkontrol& hero() { return f.comp<anakarakterkontrol>("anakarakter"); }
    double gameTime() { return f.game().time().gameTime; }
    /// Frames of 1/60 s until the camera hands the hero over; false if it never does.
    bool runToTheHandOver(float seconds = 10) {
        for (int i = 0; i < seconds * 60 && !camera().handedOver(); ++i) f.run(1);
        return camera().handedOver();
    }
    /// Game time since `from` in the clock's whole fixed steps.
    long long stepsSince(double from) {
        return std::llround((gameTime() - from) / f.game().time().fixedStep);
    }
    void moveHero(float x, float y) {
        f.obj("anakarakter").setPosition({x, y, 0});
        f.run(3);
    }
    void moveHeroToTheFinish() { moveHero(f.obj("Finish").position().x, 1.05f); }
    bool hudShown() { return f.obj("Canvas/Timer").activeInHierarchy(); }
    std::string hud() { return f.obj("Canvas/Timer").text()->text; }

    Fixture f;
};

TEST_F(LevelClock, StartsAtTheHandOverAndNotBefore) {
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "quick starts" : "the opening flight");
        f.store().setInt("settings.quickStarts", quick ? 1 : 0);
        f.loadScene("2");
        f.run(1);
        EXPECT_FALSE(timer().running());
        ASSERT_TRUE(runToTheHandOver());
        // The flight is over only now: not one of its steps is on the clock.
        EXPECT_EQ(timer().steps(), 0);
        if (!quick) {
            EXPECT_GT(gameTime(), 6.0);
        }
        const double handOver = gameTime();
        f.runSeconds(3);
        EXPECT_TRUE(timer().running());
        EXPECT_FALSE(timer().finished());
        EXPECT_NEAR(static_cast<double>(timer().steps()), stepsSince(handOver), 1);
        EXPECT_NEAR(timer().milliseconds(), 3000, 40);
    }
}

TEST_F(LevelClock, CountsGameTimeWhateverTheStepAndTheSpeed) {
    struct Case {
        const char* what;
        float fixedStep;
        float speed;    ///< the "Slower game" share
        float seconds;  ///< of the player's time after the hand-over
        int ms;         ///< on the clock
    };
    const Case cases[] = {
        {"the game's own step", 0.02f, 1, 2, 2000},
        {"a finer step", 0.01f, 1, 2, 2000},
        {"a slower game", 0.02f, 0.6f, 3, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture g;
        g.store().setInt("settings.quickStarts", 1);
        g.game().time().fixedStep = c.fixedStep;
        g.loadScene("2");
        g.run(1);
        g.game().time().speed = c.speed;
        g.runSeconds(c.seconds);
        EXPECT_NEAR(g.comp<LevelTimer>("Canvas").milliseconds(), c.ms, 40);
    }
}

TEST_F(LevelClock, StopsAtTheFinishAndStoresTheTime) {
    f.store().setInt("settings.quickStarts", 1);
    f.loadScene("2");
    ASSERT_TRUE(runToTheHandOver());
    f.runSeconds(2);
    moveHeroToTheFinish();
    ASSERT_TRUE(hero().stars.finishplace);
    EXPECT_TRUE(timer().finished());
    EXPECT_FALSE(timer().running());
    const long long steps = timer().steps();
    f.runSeconds(1);  // the banner's two seconds
    EXPECT_EQ(timer().steps(), steps) << "the clock stopped at the finish";
    EXPECT_EQ(timer().milliseconds(), std::lround(steps * f.game().time().fixedStep * 1000));
    EXPECT_EQ(f.store().getInt("2.besttime"), timer().milliseconds());
    EXPECT_TRUE(timer().newBestTime());
}

TEST_F(LevelClock, APauseStopsTheClock) {
    f.store().setInt("settings.quickStarts", 1);
    f.loadScene("2");
    ASSERT_TRUE(runToTheHandOver());
    f.runSeconds(1);
    f.click("Canvas/StopButton");
    f.run(3);
    ASSERT_EQ(f.game().time().timeScale, 0);
    const long long paused = timer().steps();
    f.runSeconds(5);
    EXPECT_EQ(timer().steps(), paused);
    EXPECT_TRUE(timer().running()) << "paused, not ended";
    f.click("Canvas/Buttons/Resume");
    f.runSeconds(1);
    EXPECT_GT(timer().steps(), paused + 40);
}

TEST_F(LevelClock, ADeathLeavesNoTime) {
    f.store().setInt("settings.quickStarts", 1);
    f.store().setInt("settings.showTimer", 1);
    f.loadScene("2");
    ASSERT_TRUE(runToTheHandOver());
    f.runSeconds(1);
    moveHero(10, -9);  // into the abyss below the level
    ASSERT_TRUE(hero().health.finish);
    const long long steps = timer().steps();
    f.runSeconds(1);
    EXPECT_FALSE(timer().running());
    EXPECT_FALSE(timer().finished());
    EXPECT_EQ(timer().steps(), steps);
    EXPECT_FALSE(f.store().hasKey("2.besttime"));
    EXPECT_FALSE(hudShown()) << "no time to show after a death";
}

TEST_F(LevelClock, TheBestTimeIsKeptOnlyWhenTheRunIsFaster) {
    // Stored before the run, against a run of some 1.5 s.
    struct Case {
        const char* what;
        std::optional<int> storedMs;       ///< none: the key is absent
        const char* storedText = nullptr;  ///< a text in place of a number
        bool newBest;
        const char* logLine = "";  ///< part of the one line, "" for none
    };
    const Case cases[] = {
        {"a first finish", std::nullopt, nullptr, true},
        {"a slower best", 600000, nullptr, true},
        {"a faster best", 500, nullptr, false},
        {"a text", std::nullopt, "fast", true, "\"2.besttime\" holds the text \"fast\""},
        {"zero", 0, nullptr, true, "\"2.besttime\" = 0 is outside"},
        {"negative", -5, nullptr, true, "\"2.besttime\" = -5 is outside"},
        {"over a day", 86400001, nullptr, true, "\"2.besttime\" = 86400001 is outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture g;
        g.store().setInt("settings.quickStarts", 1);
        if (c.storedMs) g.store().setInt("2.besttime", *c.storedMs);
        if (c.storedText) g.store().setText("2.besttime", c.storedText);
        g.loadScene("2");
        g.runSeconds(1.5f);
        g.obj("anakarakter").setPosition({g.obj("Finish").position().x, 1.05f, 0});
        g.run(3);
        LevelTimer& t = g.comp<LevelTimer>("Canvas");
        ASSERT_TRUE(t.finished());
        EXPECT_EQ(t.newBestTime(), c.newBest);
        EXPECT_EQ(g.store().getInt("2.besttime"), c.newBest ? t.milliseconds() : *c.storedMs);
        EXPECT_EQ(t.bestMilliseconds(), g.store().getInt("2.besttime"));
        int lines = 0;
        for (const std::string& l : g.logLines())
            lines += l.find("2.besttime") != std::string::npos;
        EXPECT_EQ(lines, *c.logLine ? 1 : 0);
        if (*c.logLine) {
            EXPECT_TRUE(g.logged(c.logLine));
        }
    }
}

TEST_F(LevelClock, TheHudShowsTheTimeOnlyWithTheTimerSwitchedOn) {
    for (const int on : {0, 1}) {
        SCOPED_TRACE(on ? "timer on" : "timer off");
        f.store().setInt("settings.quickStarts", 1);
        f.store().setInt("settings.showTimer", on);
        f.store().setInt("2.besttime", 1);  // not to be beaten: the HUD is about this run
        f.loadScene("2");
        f.run(1);
        EXPECT_EQ(hudShown(), on == 1);
        ASSERT_TRUE(runToTheHandOver());
        f.runSeconds(2);
        EXPECT_EQ(hudShown(), on == 1);
        if (on) {
            EXPECT_EQ(hud(), progress::formatTime(timer().milliseconds()));
            EXPECT_EQ(hud().substr(0, 3), "0:0");
        }
        moveHeroToTheFinish();
        ASSERT_TRUE(timer().finished());
        const std::string final = hud();
        f.runSeconds(1);
        EXPECT_EQ(hudShown(), on == 1) << "the final time stays up";
        EXPECT_EQ(hud(), final);
    }
}

TEST_F(LevelClock, TheBossLevelStopsWhenTheFightIsWon) {
    f.store().setInt("settings.quickStarts", 1);
    f.loadScene("16");
    ASSERT_TRUE(runToTheHandOver());
    f.runSeconds(2);
    EXPECT_TRUE(timer().running());
    EXPECT_FALSE(timer().finished()) << "no finish area: the hero's flag is not the end here";
    f.comp<iskeletkontrol>("Boss/Boss").hearts.cansayisi = 0;
    f.run(2);
    EXPECT_TRUE(timer().finished());
    const long long steps = timer().steps();
    EXPECT_NEAR(timer().milliseconds(), 2000, 60);
    f.runSeconds(2);
    EXPECT_EQ(timer().steps(), steps);
    EXPECT_EQ(f.store().getInt("16.besttime"), timer().milliseconds());
}

TEST_F(LevelClock, OutsideTheLevelsItNeverRuns) {
    // A canvas on its own (no hero, no camera, no place in the row) keeps still and quiet.
    f.load(R"({"include": ["templates/level_canvas.json"],
               "objects": [{"template": "LevelCanvas"}]})");
    f.store().setInt("settings.showTimer", 1);
    f.runSeconds(1);
    EXPECT_FALSE(timer().running());
    EXPECT_EQ(timer().steps(), 0);
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(f.logLines().empty()) << f.logLines().front();
}

}  // namespace
}  // namespace tf
