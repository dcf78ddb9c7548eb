// The menu's comfort page: opened from the settings panel, each switch flips its setting
// with one write and shows what the store now holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/widgets.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

// Opens the comfort page through the settings panel and checks its switches by their labels and by
// the store. One table describes the five switches and serves both tests: the first reads the page
// with some settings already stored, the second presses each switch on a fresh fixture.
const std::string kPage = "Menu/ComfortPage/Tools";

struct Switch {
    const char* button;  ///< under the page's panel
    const char* key;
    const char* label;       ///< before ": on" / ": off"
    bool byDefault = false;  ///< the state with nothing stored
};

// The first test picks the entries by index, so their order matters there. Ghost is the one switch
// that counts as on when nothing is stored.
const Switch kSwitches[] = {
    {"Motion", "settings.reduceMotion", "Reduce motion"},
    {"Text", "settings.largerText", "Larger text"},
    {"Shapes", "settings.shapes", "Shapes too"},
    {"Timer", "settings.showTimer", "Timer"},
    {"Ghost", "settings.showGhost", "Ghost", true},
};

std::string shown(Fixture& f, const Switch& s) {
    return f.obj(kPage + "/" + s.button + "/Label").text()->text;
}

void openPage(Fixture& f) {
    f.loadScene("AnaMenu");
    f.run(2);
    // The page must begin hidden, or the later checks would not show that the click opened it.
    EXPECT_FALSE(f.obj("Menu/ComfortPage").activeSelf());
    f.click("Menu/Panels/SettingsPanel/Comfort");
    f.run(1);
}

TEST(ComfortPage, OpensFromTheSettingsPanelShowingTheStoredSwitches) {
    Fixture f;
    f.store().setInt("settings.largerText", 1);
    f.store().setText("settings.shapes", "yes");  // unusable: read as off, one line
    openPage(f);
    EXPECT_TRUE(f.obj("Menu/ComfortPage").activeSelf());
    EXPECT_EQ(shown(f, kSwitches[0]), "Reduce motion: off");
    EXPECT_EQ(shown(f, kSwitches[1]), "Larger text: on");
    EXPECT_EQ(shown(f, kSwitches[2]), "Shapes too: off");
    EXPECT_EQ(shown(f, kSwitches[3]), "Timer: off") << "off until chosen";
    EXPECT_EQ(shown(f, kSwitches[4]), "Ghost: on") << "on until switched off";
    EXPECT_TRUE(f.logged("\"settings.shapes\" holds the text \"yes\""));
    f.click(kPage + "/Back");
    f.run(1);
    EXPECT_FALSE(f.obj("Menu/ComfortPage").activeSelf());
}

TEST(ComfortPage, EachPressIsOneWriteOfItsOwnSetting) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.key);
        Fixture f;
        openPage(f);
        const int before = f.store().commits();
        // The first press flips the default, so Ghost is written as 0, 1, 0 and the others as 1,
        // 0, 1.
        const int first = s.byDefault ? 0 : 1;
        for (const int want : {first, 1 - first, first}) {
            f.click(kPage + "/" + s.button);
            f.run(1);
            EXPECT_EQ(f.store().getInt(s.key), want);
            EXPECT_EQ(shown(f, s), std::string(s.label) + (want ? ": on" : ": off"));
        }
        EXPECT_EQ(f.store().commits() - before, 3) << "one write a press";
        // No other setting may have gained a key. The keys are compared as pointers, which is
        // enough because both loops walk the same table and each entry has its own key.
        for (const Switch& other : kSwitches)
            if (other.key != s.key) {
                EXPECT_FALSE(f.store().hasKey(other.key)) << other.key;
            }
    }
}

}  // namespace
}  // namespace tf
