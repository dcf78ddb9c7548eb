// The banners of a level's end, on the real level 2 ("First steps"): the finish shows
// the level's name with this run's stars and the best, this run's time and the best time; a death
// says "Try again" with the lives left, or that the last life has gone and when the next comes
// back. Neither changes what the level does: the next scene still loads 2 s after the finish, the
// level starts again (or the menu opens) 3.5 s after the death.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hero/anakarakterkontrol.h"
#include "host/audio.h"
#include "host/clock.h"
#include "host/widgets.h"
#include "progress/LevelTimer.h"
#include "progress/best_times.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

class LevelBanners : public ::testing::Test {
protected:
    /// Level 2 past its opening camera flight, the hero running again.
    void open() {
        f.loadScene("2");
        f.runSeconds(7);
        ASSERT_TRUE(hero().enabled());
    }
    anakarakterkontrol& hero() { return f.comp<anakarakterkontrol>("anakarakter"); }
    Object& at(const std::string& path) { return f.obj("Canvas/" + path); }
    std::string text(const std::string& path) { return at(path).text()->text; }
    std::string picture(const std::string& path) { return at(path).image()->sprite.name; }
    /// Puts the hero down at (x, y) and lets the physics see it.
    void moveHero(float x, float y) {
        f.obj("anakarakter").setPosition({x, y, 0});
        f.run(3);
    }
    /// Puts the hero down on the ground inside the level's finish area.
    void moveHeroToTheFinish() { moveHero(f.obj("Finish").position().x, 1.05f); }
    int loadsSoFar() { return static_cast<int>(f.game().loads().size()); }
    int lastLoad() { return f.game().loads().back().index; }

    Fixture f;
};

TEST_F(LevelBanners, FinishShowsTheNameThisRunsStarsAndTheBest) {
    struct Case {
        const char* what;
        int record;  ///< the level's best before this run
        int stars;   ///< taken in this run
        int soundOn;
        const char* runPicture;
        const char* bestPicture;
        bool newBest;
        int starSounds;
    };
    const Case cases[] = {
        {"a first finish with one star", 0, 1, 1, "ui/stars_1", "ui/stars_1", true, 1},
        {"fewer stars than the record", 3, 1, 1, "ui/stars_1", "ui/stars_3", false, 1},
        {"the record beaten", 1, 2, 1, "ui/stars_2", "ui/stars_2", true, 1},
        {"no star at all, sound off", 0, 0, 0, "ui/stars_0", "ui/stars_0", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.store().setInt("kacincilevel", 3);
        f.store().setInt("2.leveldekiyildizlar", c.record);
        f.store().setInt("soundon", c.soundOn);
        open();
        EXPECT_FALSE(at("Finished").activeSelf()) << "nothing before the finish";
        hero().stars.yildizsayisi = c.stars;
        const int before = loadsSoFar();
        moveHeroToTheFinish();
        ASSERT_TRUE(hero().stars.finishplace);
        EXPECT_TRUE(at("Finished").activeInHierarchy());
        EXPECT_EQ(text("Finished/Name"), "First steps");
        EXPECT_EQ(picture("Finished/Stars"), c.runPicture);
        EXPECT_EQ(picture("Finished/BestStars"), c.bestPicture);
        EXPECT_EQ(at("Finished/NewBest").activeSelf(), c.newBest);
        f.run(30);
        const auto& shots = at("Finished").audio()->oneShots();
        EXPECT_EQ(std::count(shots.begin(), shots.end(), "sfx/star"), c.starSounds)
            << "the star sound plays once";
        // The level's own rules: the record, and the next scene 2 s after the finish.
        EXPECT_EQ(f.store().getInt("2.leveldekiyildizlar"), std::max(c.record, c.stars));
        EXPECT_EQ(loadsSoFar(), before) << "still the banner's time";
        f.runSeconds(2);
        ASSERT_EQ(loadsSoFar(), before + 1);
        EXPECT_EQ(lastLoad(), 3);
    }
}

TEST_F(LevelBanners, FinishShowsThisRunsTimeAndTheBestTime) {
    struct Case {
        const char* what;
        int best;  ///< "2.besttime" before this run (of about a second); 0 none
        bool newBestTime;
    };
    const Case cases[] = {
        {"a first finish", 0, true},  // first, while the save has no best time
        {"a slower best beaten", 600000, true},
        {"a faster best kept", 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.store().setInt("kacincilevel", 3);
        f.store().setInt("2.leveldekiyildizlar", 3);  // no new best for stars
        if (c.best) f.store().setInt("2.besttime", c.best);
        open();
        EXPECT_FALSE(at("Finished/Time").activeSelf());
        moveHeroToTheFinish();
        f.run(1);
        const LevelTimer& timer = f.comp<LevelTimer>("Canvas");
        ASSERT_TRUE(timer.finished());
        const std::string run = progress::formatTime(timer.milliseconds());
        const std::string best = c.newBestTime ? run : progress::formatTime(c.best);
        EXPECT_TRUE(at("Finished/Time").activeInHierarchy());
        EXPECT_EQ(text("Finished/Time"), "Time " + run);
        EXPECT_TRUE(at("Finished/BestTime").activeInHierarchy());
        EXPECT_EQ(text("Finished/BestTime"), "Best time " + best);
        EXPECT_EQ(at("Finished/NewBestTime").activeSelf(), c.newBestTime);
        EXPECT_FALSE(at("Finished/NewBest").activeSelf()) << "the stars' mark is their own";
        f.runSeconds(2.1f);  // on to level 3
    }
}

TEST_F(LevelBanners, StarTakenAfterTheFinishStillCounts) {
    f.store().setInt("kacincilevel", 3);
    open();
    hero().stars.yildizsayisi = 1;
    moveHeroToTheFinish();
    ASSERT_EQ(picture("Finished/Stars"), "ui/stars_1");
    hero().stars.yildizsayisi = 2;  // as a star pickup in these two seconds would
    f.run(2);
    EXPECT_EQ(picture("Finished/Stars"), "ui/stars_2");
    EXPECT_EQ(picture("Finished/BestStars"), "ui/stars_2");
}

TEST_F(LevelBanners, DeathSaysTryAgainWithTheLivesLeft) {
    struct Case {
        const char* what;
        bool oneLifeLost;  ///< the first life lost five minutes before the death
        const char* title;
        const char* lives;
        const char* nextLife;  ///< right after the death; null: not shown
        int reload;            ///< the scene 3.5 s later
    };
    const Case cases[] = {
        {"both lives", false, "Try again", "1 life left", "Next life in 19:59", 2},
        // The first life's timer is the one that counts.
        {"the last life", true, "That was your last life", "No lives left", "Next life in 14:59",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.store().setText("canbir", "var");
        f.store().setText("caniki", "var");
        open();
        if (c.oneLifeLost) f.store().setText("canbir", formatDateTime(f.clock().nowUtc() - 300));
        EXPECT_FALSE(at("TryAgain").activeSelf()) << "nothing before the death";
        const int before = loadsSoFar();
        moveHero(10, -9);  // into the abyss below the level
        ASSERT_TRUE(hero().health.finish);
        EXPECT_TRUE(at("TryAgain").activeInHierarchy());
        EXPECT_EQ(text("TryAgain/Title"), c.title);
        EXPECT_EQ(text("TryAgain/Lives"), c.lives);
        EXPECT_TRUE(at("TryAgain/NextLife").activeSelf());
        EXPECT_EQ(text("TryAgain/NextLife"), c.nextLife);
        EXPECT_FALSE(at("Finished").activeSelf());
        // The countdown goes on while the banner is up.
        f.runSeconds(1);
        EXPECT_NE(text("TryAgain/NextLife"), c.nextLife);
        EXPECT_EQ(loadsSoFar(), before);
        f.runSeconds(2.6f);
        ASSERT_EQ(loadsSoFar(), before + 1);
        EXPECT_EQ(lastLoad(), c.reload);
    }
}

TEST_F(LevelBanners, ACanvasWithoutAHeroShowsNothingAndLogsNothing) {
    f.load(R"({"include": ["templates/level_canvas.json"],
               "objects": [{"template": "LevelCanvas"}]})");
    f.run(30);
    EXPECT_FALSE(f.obj("Canvas/Finished").activeSelf());
    EXPECT_FALSE(f.obj("Canvas/TryAgain").activeSelf());
    EXPECT_TRUE(f.logLines().empty()) << f.logLines().front();
}

}  // namespace
}  // namespace tf
