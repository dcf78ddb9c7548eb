// What the main menu tells the player beside its own rules: no padlock over a tile that
// can be played (the story intro's from the first run on), an answer from a locked tile,
// the best time under the stars of a tile, a notice when no life is left, and why a video
// gave nothing.
#include <gtest/gtest.h>

#include <string>

#include "host/ad_service.h"
#include "host/clock.h"
#include "host/widgets.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

const std::string kLevels = "Menu/Panels/LevelPanel/leveller/Level";
const std::string kLocks = "Menu/Panels/LevelPanel/kilitler/Lock";
const std::string kHint = "Menu/Panels/LevelPanel/LockedHint";
const std::string kTimes = "Menu/Panels/LevelPanel/BestTimes/Time";
const std::string kPanel = "Menu/ReklamYeri";

/// A padlock the player sees: the menu has it on and it is not scaled away.
bool padlockSeen(Fixture& f, int scene) {
    const Object& l = f.obj(kLocks + std::to_string(scene));
    return l.activeInHierarchy() && l.localScale().x != 0 && l.localScale().y != 0;
}

class MenuFeedback : public ::testing::Test {
protected:
    MenuFeedback() { f.game().setAds(&ads); }
    void open() {
        f.loadScene("AnaMenu");
        f.run(5);
    }
    Object& tile(int scene) { return f.obj(kLevels + std::to_string(scene)); }
    Object& lock(int scene) { return f.obj(kLocks + std::to_string(scene)); }
    void noLivesLeft(UtcSeconds lostAgo) {
        const UtcSeconds now = f.clock().nowUtc();
        f.store().setText("canbir", formatDateTime(now - lostAgo));
        f.store().setText("caniki", formatDateTime(now - lostAgo + 1200));
    }

    ScriptedAdService ads;
    Fixture f;
};

TEST(MenuPadlocks, ShowOnlyOverTilesThatCannotBePlayed) {
    struct Case {
        const char* what;
        int unlocked;  ///< "kacincilevel"; −1 for none stored
        int firstLocked;
    };
    const Case cases[] = {
        {"first run: the intro is open though nothing is unlocked", -1, 2},
        {"three levels unlocked", 3, 4},
        {"all unlocked", 16, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedAdService ads;
        Fixture f;
        f.game().setAds(&ads);
        if (c.unlocked >= 0) f.store().setInt("kacincilevel", c.unlocked);
        f.loadScene("AnaMenu");
        f.run(5);
        for (int s = 1; s <= 16; ++s) {
            EXPECT_EQ(f.obj(kLevels + std::to_string(s)).button()->interactable, s < c.firstLocked)
                << s;
            EXPECT_EQ(padlockSeen(f, s), s >= c.firstLocked) << s;
        }
    }
}

TEST_F(MenuFeedback, ALockedTileShakesAndSaysWhichLevelOpensIt) {
    f.store().setInt("kacincilevel", 4);
    open();
    EXPECT_FALSE(f.obj(kHint).activeSelf());
    const float restTile = tile(7).localPosition().x, restLock = lock(7).localPosition().x;
    f.click(kLocks + "7");
    f.run(1);
    EXPECT_TRUE(f.obj(kHint).activeSelf());
    EXPECT_EQ(f.obj(kHint).text()->text, "Finish level 6 first");
    f.run(5);
    const float movedBy = tile(7).localPosition().x - restTile;
    EXPECT_GT(std::abs(movedBy), 1) << "the tile shakes";
    EXPECT_FLOAT_EQ(lock(7).localPosition().x - restLock, movedBy) << "with its padlock";
    EXPECT_EQ(f.game().loads().size(), 1u) << "no level starts";
    f.runSeconds(0.5f);
    EXPECT_FLOAT_EQ(tile(7).localPosition().x, restTile) << "and comes to rest where it was";
    EXPECT_FLOAT_EQ(lock(7).localPosition().x, restLock);
    // A tap on another tile during the shake moves the hint on and puts the first back.
    f.click(kLocks + "5");
    f.run(3);
    const float rest16 = tile(16).localPosition().x;
    f.click(kLocks + "16");
    f.run(3);
    EXPECT_FLOAT_EQ(tile(5).localPosition().x, restTile);
    EXPECT_EQ(f.obj(kHint).text()->text, "Finish level 15 first");
    f.runSeconds(3);
    EXPECT_FALSE(f.obj(kHint).activeSelf()) << "the hint goes after a while";
    EXPECT_FLOAT_EQ(tile(16).localPosition().x, rest16);
}

TEST_F(MenuFeedback, ATileShowsItsLevelsBestTimeUnderItsStars) {
    struct Case {
        int scene;
        const char* storedText;  ///< a text in place of the time, or null
        int storedMs;            ///< with no text: 0 leaves the key absent
        const char* shown;       ///< null: nothing under the stars
    };
    const Case cases[] = {
        {2, nullptr, 83456, "1:23.45"},   {3, nullptr, 0, nullptr},
        {4, nullptr, 5000, "0:05.00"},    {5, "quick", 0, nullptr},
        {6, nullptr, -7, nullptr},        {9, nullptr, 754321, "12:34.32"},
        {16, nullptr, 185000, "3:05.00"},
    };
    f.store().setInt("kacincilevel", 16);
    for (const Case& c : cases) {
        if (c.storedText) {
            f.store().setText(std::to_string(c.scene) + ".besttime", c.storedText);
        } else if (c.storedMs != 0) {
            f.store().setInt(std::to_string(c.scene) + ".besttime", c.storedMs);
        }
    }
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const Object& line = f.obj(kTimes + std::to_string(c.scene));
        EXPECT_EQ(line.activeSelf(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(line.text()->text, c.shown);
        }
    }
    EXPECT_FALSE(f.obj(kTimes + "1").activeSelf()) << "the story intro has no time";
    // One line for each broken value, naming the key and what it holds.
    EXPECT_TRUE(f.logged("\"5.besttime\" holds the text \"quick\""));
    EXPECT_TRUE(f.logged("\"6.besttime\" = -7 is outside"));
    int lines = 0;
    for (const std::string& l : f.logLines()) lines += l.find(".besttime") != std::string::npos;
    EXPECT_EQ(lines, 2);
}

TEST_F(MenuFeedback, TheMenuSaysWhenNoLifeIsLeftAndWhenTheNextComesBack) {
    const std::string main = "Menu/Panels/MainPanel/NoLives";
    const std::string levels = "Menu/Panels/LevelPanel/NoLives";
    noLivesLeft(60);
    open();
    for (const std::string& n : {main, levels}) {
        EXPECT_TRUE(f.obj(n).activeSelf()) << n;
        EXPECT_EQ(f.obj(n).text()->text, "No lives left: the next one comes back in 18:59") << n;
    }
    // The words follow the menu's own countdown.
    f.runSeconds(1);
    EXPECT_EQ(f.obj(main).text()->text, "No lives left: the next one comes back in 18:58");
    EXPECT_EQ(f.obj("Menu/Lives/TimeText").text()->text, "18:58");
    // Nineteen minutes on the first life is back, and the notice goes.
    f.clock().jump(19 * 60);
    f.run(10);
    EXPECT_EQ(f.obj("Menu/Lives/CanText").text()->text, "X1");
    EXPECT_FALSE(f.obj(main).activeSelf());
    EXPECT_FALSE(f.obj(levels).activeSelf());
}

TEST_F(MenuFeedback, NoNoticeWhileALifeIsLeft) {
    f.store().setText("canbir", formatDateTime(f.clock().nowUtc() - 60));
    f.store().setText("caniki", "var");
    open();
    EXPECT_FALSE(f.obj("Menu/Panels/MainPanel/NoLives").activeSelf());
    EXPECT_FALSE(f.obj("Menu/Panels/LevelPanel/NoLives").activeSelf());
}

TEST(MenuAdvertOutcome, AVideoThatGaveNothingSaysSoOnThePanel) {
    struct Case {
        const char* what;
        AdScript script;
        const char* words;  ///< null: nothing said, the panel closes with both lives
    };
    const Case cases[] = {
        {"skipped", AdScript::Skipped, "Video skipped: no lives were given"},
        {"failed", AdScript::Failed, "The video did not play: no lives were given"},
        {"watched", AdScript::Finished, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedAdService ads(c.script);
        Fixture f;
        f.game().setAds(&ads);
        const UtcSeconds now = f.clock().nowUtc();
        f.store().setText("canbir", formatDateTime(now - 60));
        f.store().setText("caniki", formatDateTime(now - 60 + 1200));
        f.loadScene("AnaMenu");
        f.run(3);
        f.click(kLevels + "1");
        f.runSeconds(1.2f);  // the button follows the service about once a second
        ASSERT_TRUE(f.obj(kPanel + "/ReklamButton").button()->interactable);
        EXPECT_FALSE(f.obj(kPanel + "/Outcome").activeSelf());
        f.click(kPanel + "/ReklamButton");
        f.run(2);
        if (!c.words) {
            EXPECT_FALSE(f.obj(kPanel).activeSelf());
            EXPECT_FALSE(f.obj(kPanel + "/Outcome").activeSelf());
            continue;
        }
        EXPECT_TRUE(f.obj(kPanel).activeSelf()) << "the offer stays open";
        EXPECT_TRUE(f.obj(kPanel + "/Outcome").activeSelf());
        EXPECT_EQ(f.obj(kPanel + "/Outcome").text()->text, c.words);
        // Closed and opened again, the panel starts without the old words.
        f.click(kPanel + "/Close");
        f.run(1);
        f.click(kLevels + "1");
        f.run(1);
        EXPECT_TRUE(f.obj(kPanel).activeSelf());
        EXPECT_FALSE(f.obj(kPanel + "/Outcome").activeSelf());
    }
}

}  // namespace
}  // namespace tf
