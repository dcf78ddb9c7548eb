// The menu's "Assists" page: each press is one write through the settings model, and
// the marks show what the store holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"

namespace tf::testing {
namespace {

// Drives the assists page by clicks and compares three things: the number of commits for a press,
// the values in the store and the marks on the page. A table of press sequences covers the
// switches and the speed choice, each on a fresh fixture. Two further tests cover a stored speed
// that has no button and a speed sent to the page without one.
const std::string kPage = "Menu/AssistsPage/Tools/";

struct PageCase {
    const char* name;
    std::vector<const char*> presses;  ///< buttons under the page's panel
    // Expected values after the last press. The switches are 0 or 1, and the speed is a percentage
    // in which the last choice counts.
    int forgiving, heart, quick, speed;
};

// A switch flips at each press, so ExtraHeart pressed twice goes 0, 1, 0. The speed buttons set a
// value instead: Speed80 and then Speed60 ends at 60.
const PageCase kPageCases[] = {
    {"nothing pressed: all off, full speed", {}, 0, 0, 0, 100},
    {"each switch once", {"ForgivingJumps", "ExtraHeart", "QuickStarts"}, 1, 1, 1, 100},
    {"a switch twice is off again", {"ExtraHeart", "ExtraHeart"}, 0, 0, 0, 100},
    {"slower, then slowest", {"Speed80", "Speed60"}, 0, 0, 0, 60},
    {"back to full speed", {"Speed60", "QuickStarts", "Speed100"}, 0, 0, 1, 100},
};

// A setting that was never pressed has no key, so the caller gives the default that stands for it:
// 0 for a switch, 100 for the speed.
int stored(Fixture& f, const char* key, int fallback) {
    return f.store().hasKey(key) ? f.store().getInt(key) : fallback;
}

bool shown(Fixture& f, const std::string& mark) {
    return f.obj(kPage + mark).activeSelf();
}

TEST(AssistsPage, EachPressIsOneWriteAndTheMarksShowTheStore) {
    for (const PageCase& c : kPageCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.loadScene("AnaMenu");
        f.run(2);
        f.click("Menu/Panels/SettingsPanel/Assists");
        f.run(1);
        ASSERT_TRUE(f.obj("Menu/AssistsPage").activeSelf());
        for (const char* button : c.presses) {
            // Taken anew before each press, so a press with no write cannot be hidden by another
            // with two.
            const int before = f.store().commits();
            f.click(kPage + button);
            f.run(1);
            EXPECT_EQ(f.store().commits(), before + 1) << button;
        }
        EXPECT_EQ(stored(f, "settings.forgivingJumps", 0), c.forgiving);
        EXPECT_EQ(stored(f, "settings.extraHeart", 0), c.heart);
        EXPECT_EQ(stored(f, "settings.quickStarts", 0), c.quick);
        EXPECT_EQ(stored(f, "settings.gameSpeed", 100), c.speed);
        EXPECT_EQ(shown(f, "ForgivingJumps/Box/Mark"), c.forgiving == 1);
        EXPECT_EQ(shown(f, "ExtraHeart/Box/Mark"), c.heart == 1);
        EXPECT_EQ(shown(f, "QuickStarts/Box/Mark"), c.quick == 1);
        // Checks all three marks, so a mark left on from an earlier choice is caught as well.
        for (const int p : {100, 80, 60})
            EXPECT_EQ(shown(f, "Speed" + std::to_string(p) + "/Mark"), p == c.speed) << p;
        f.click(kPage + "Back");
        f.run(1);
        EXPECT_FALSE(f.obj("Menu/AssistsPage").activeSelf());
    }
}

TEST(AssistsPage, OpensWithWhatIsStoredAndAStrangeSpeedMarksNone) {
    Fixture f;
    f.store().setInt("settings.quickStarts", 1);
    f.store().setInt("settings.gameSpeed", 70);  // in range, but not offered
    f.loadScene("AnaMenu");
    f.run(2);
    f.click("Menu/Panels/SettingsPanel/Assists");
    f.run(1);
    EXPECT_TRUE(shown(f, "QuickStarts/Box/Mark"));
    EXPECT_FALSE(shown(f, "ForgivingJumps/Box/Mark"));
    for (const int p : {100, 80, 60}) EXPECT_FALSE(shown(f, "Speed" + std::to_string(p) + "/Mark"));
}

TEST(AssistsPage, ASpeedTheListDoesNotOfferIsOneLineAndNoWrite) {
    Fixture f;
    f.loadScene("AnaMenu");
    f.run(2);
    const int before = f.store().commits();
    // Calls the operation directly, since the page has no button that sends 75. The value must be
    // refused before it reaches the store, leaving both the commit count and the key untouched.
    f.game().callOperation(f.obj("Menu"), "AssistsPage", "speed", 75);
    EXPECT_EQ(f.store().commits(), before);
    EXPECT_FALSE(f.store().hasKey("settings.gameSpeed"));
    EXPECT_TRUE(f.logged("AssistsPage: speed 75 is not one the page offers"));
}

}  // namespace
}  // namespace tf::testing
