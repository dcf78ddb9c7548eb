// The "Extra heart" and "Quick starts" assists on the real levels and on the small
// hero level.
#include <gtest/gtest.h>

#include <string>

#include "hero/anakarakterkontrol.h"
#include "hero/kod4.h"
#include "hero_scene.h"

namespace tf::testing {
namespace {

// Each level runs twice with the same timing, so the plain run shows that the assist, and not the
// press alone, gets the hero moving this early.
TEST(QuickStarts, TheHeroRunsHalfASecondIntoTheLevel) {
    for (const char* level : {"2", "6", "9", "12", "15", "16"}) {
        for (const bool quick : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " quick " << quick);
            Fixture f;
            if (quick) f.store().setInt("settings.quickStarts", 1);
            f.loadScene(level);
            f.runSeconds(0.5f);
            const float x = f.obj("anakarakter").position().x;
            f.down("Controls/right");
            f.runSeconds(0.5f);
            // Measured from the place at the press, so whatever the level did with the hero before
            // it does not count. At the 12 units/s of the small hero level, half a second is about
            // 6 units, well over the 3 asked for.
            const float moved = f.obj("anakarakter").position().x - x;
            // Without the assist the controls are not there yet: the press goes nowhere.
            if (quick) {
                EXPECT_GT(moved, 3);
            } else {
                EXPECT_LT(moved, 0.5f);
            }
        }
    }
}

// The assist is read from the store, so it has to hold for the scene that the restart button loads
// as well as for the first one.
TEST(QuickStarts, ARestartStartsQuickToo) {
    Fixture f;
    f.store().setInt("settings.quickStarts", 1);
    f.loadScene("2");
    f.runSeconds(1);
    f.click("Canvas/StopButton");
    f.runSeconds(0.2f);
    f.click("Canvas/Buttons/Restart");
    // Two frames are far too short for a normal start, so controls that are active by now can only
    // come from the assist.
    f.run(2);
    EXPECT_TRUE(f.obj("Controls").activeSelf());
    EXPECT_TRUE(f.comp<anakarakterkontrol>("anakarakter").enabled());
}

// A hit every 5 s (after the sensor's 4 s of safety), counted by the toggle it flips.
struct Hit {
    Fixture& f;
    void operator()() {
        auto& sensor = f.comp<kod4>("kod4");
        // A flip in either direction is one hit, so the flag needs no reset between calls. The
        // step after it lets the hero see the change.
        sensor.attacked = !sensor.attacked;
        f.run(1, 0.02f);
    }
};

TEST(ExtraHeart, FourHeartsShownAndTheFourthHitKills) {
    for (const bool extra : {false, true}) {
        SCOPED_TRACE(extra);
        Fixture f;
        if (extra) f.store().setInt("settings.extraHeart", 1);
        auto doc = heroScene();
        // The canvas is the last object of heroScene() and the heart holder is its first child, so
        // this lookup must come before anything is added to the object list.
        auto& holder = objects(doc).back()["children"][0]["children"];
        // The fourth icon starts switched off, so finding it active later proves that the hero
        // turned it on.
        holder.push_back({{"name", "h4"}, {"active", false}, {"image", nlohmann::json::object()}});
        load(f, doc);
        f.run(2, 0.02f);
        auto& hero = f.comp<anakarakterkontrol>("anakarakter");
        EXPECT_EQ(hero.health.cansayisi, extra ? 4 : 3);
        EXPECT_EQ(f.obj("Canvas/canyeri/h4").activeSelf(), extra);
        const int hearts = extra ? 4 : 3;
        Hit hit{f};
        // One hit fewer than there are hearts: with 4 hearts, hits 1 to 3 must leave the hero
        // alive and the one after the loop must end it.
        for (int i = 1; i < hearts; ++i) {
            hit();
            EXPECT_FALSE(hero.health.finish) << "hit " << i;
        }
        hit();
        EXPECT_TRUE(hero.health.finish);
        EXPECT_EQ(hero.health.cansayisi, 0);
    }
}

TEST(ExtraHeart, AHolderWithoutTheFourthIconKeepsThreeWithOneLine) {
    Fixture f;
    f.store().setInt("settings.extraHeart", 1);
    // The plain scene's holder has only h1 to h3, so the assist has no icon to show and must fall
    // back.
    load(f, heroScene());
    f.run(2, 0.02f);
    EXPECT_EQ(f.comp<anakarakterkontrol>("anakarakter").health.cansayisi, 3);
    EXPECT_TRUE(f.logged("no icon \"h4\" for the extra heart; three hearts are used"));
}

TEST(ExtraHeart, EveryLevelHoldsTheFourthIcon) {
    for (int level = 2; level <= 16; ++level) {
        SCOPED_TRACE(level);
        Fixture f;
        f.store().setInt("settings.extraHeart", 1);
        f.loadScene(std::to_string(level));
        // The boss level lets the hero in after its dialogue and flight.
        f.runSeconds(level == 16 ? 7 : 0.1f);
        EXPECT_EQ(f.comp<anakarakterkontrol>("anakarakter").health.cansayisi, 4);
        EXPECT_TRUE(f.obj("Controls/canyeri/h4").activeSelf());
    }
}

TEST(Assists, ALevelWonWithEveryAssistOnRecordsItsStars) {
    Fixture f;
    constexpr int kSpare = 40;  // outside the real row
    // The row after the spare one is needed too, because winning moves the progress on to it.
    f.game().manifest().add({kSpare, "Spare", "test_empty.json"});
    f.game().manifest().add({kSpare + 1, "Spare2", "test_empty.json"});
    for (const char* key :
         {"settings.forgivingJumps", "settings.extraHeart", "settings.quickStarts"})
        f.store().setInt(key, 1);
    f.store().setInt("settings.gameSpeed", 60);
    f.store().setInt("kacincilevel", kSpare);
    auto doc = heroScene();
    auto& holder = objects(doc).back()["children"][0]["children"];
    holder.push_back({{"name", "h4"}, {"active", false}, {"image", nlohmann::json::object()}});
    // The stars and the finish have no colliders and lie far away at x 500. The test hands them to
    // the sensor itself, so the win does not depend on how the hero runs.
    for (const char* star : {"Star1", "Star2"})
        objects(doc).push_back({{"name", star}, {"tag", "yildiz"}, {"position", {500, 0, 0}}});
    objects(doc).push_back({{"name", "Finish"}, {"tag", "finishplace"}, {"position", {500, 0, 0}}});
    loadAt(f, doc, kSpare);
    f.game().time().speed = 0.6f;  // as the front end hands it over
    f.run(2, 0.05f);
    auto& sensor = f.comp<kod4>("anakarakter/kod4");
    for (const char* star : {"Star1", "Star2"}) {
        sensor.areaEnter(f.obj(star));
        f.run(1, 0.05f);
    }
    sensor.areaEnter(f.obj("Finish"));
    f.run(3, 0.05f);
    // The stars are stored under the level's row, here "40.leveldekiyildizlar", and the progress
    // goes from 40 to 41.
    EXPECT_EQ(f.store().getInt(std::to_string(kSpare) + ".leveldekiyildizlar"), 2);
    EXPECT_EQ(f.store().getInt("kacincilevel"), kSpare + 1);
}

}  // namespace
}  // namespace tf::testing
