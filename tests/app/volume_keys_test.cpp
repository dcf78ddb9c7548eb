// The volume buttons of the menu's settings panel and of the pause panel answer keys and
// gamepad buttons, through the key map, as the other buttons do.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop_input.h"
#include "app/key_map.h"
#include "support/canvas_level.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

int stored(Fixture& f, const char* key) {
    return f.store().hasKey(key) ? f.store().getInt(key) : 100;
}

void tapKey(Fixture& f, DesktopInput& in, const char* key) {
    in.keyDown(key);
    f.run(1);
    in.keyUp(key);
    f.run(1);
}

void tapPad(Fixture& f, DesktopInput& in, const char* button) {
    in.padDown(button);
    f.run(1);
    in.padUp(button);
    f.run(1);
}

TEST(VolumeKeys, TheMenuSettingsPanelAnswersOnlyWhileOnTheScreen) {
    Fixture f;
    f.loadScene("AnaMenu");
    DesktopInput in(f.game(), KeyMap{});
    f.run(2);
    // The settings panel waits off the screen: its buttons are out of a finger's reach.
    tapKey(f, in, "Left");
    tapKey(f, in, "-");
    EXPECT_EQ(stored(f, "settings.musicVolume"), 100);
    EXPECT_EQ(stored(f, "settings.effectsVolume"), 100);

    f.click("Menu/Panels/MainPanel/Settings");
    f.runSeconds(1.5f);
    tapKey(f, in, "Left");
    tapKey(f, in, "Left");
    tapKey(f, in, "Right");
    EXPECT_EQ(stored(f, "settings.musicVolume"), 90);
    tapKey(f, in, "-");
    tapPad(f, in, "dpdown");
    tapPad(f, in, "dpup");
    EXPECT_EQ(stored(f, "settings.effectsVolume"), 90);
    tapPad(f, in, "dpleft");
    tapKey(f, in, "=");
    EXPECT_EQ(stored(f, "settings.musicVolume"), 80);
    EXPECT_EQ(stored(f, "settings.effectsVolume"), 100);
}

// The comfort and assists pages cover the settings panel: keys meant for nothing on the
// page must not move the volumes hidden behind it.
TEST(VolumeKeys, APageOverTheSettingsPanelKeepsTheKeysFromIt) {
    for (const char* page : {"Comfort", "Assists"}) {
        SCOPED_TRACE(page);
        Fixture f;
        f.loadScene("AnaMenu");
        DesktopInput in(f.game(), KeyMap{});
        f.click("Menu/Panels/MainPanel/Settings");
        f.runSeconds(1.5f);
        f.click(std::string("Menu/Panels/SettingsPanel/") + page);
        f.run(2);
        tapKey(f, in, "Left");
        tapKey(f, in, "-");
        EXPECT_EQ(stored(f, "settings.musicVolume"), 100);
        EXPECT_EQ(stored(f, "settings.effectsVolume"), 100);
    }
}

TEST(VolumeKeys, ThePausePanelAnswersAndTheArrowsStillRunInPlay) {
    Fixture f;
    f.store().setText("canbir", "var");
    f.store().setText("caniki", "var");
    loadCanvasLevel(f);
    DesktopInput in(f.game(), KeyMap{});
    f.run(2);
    tapKey(f, in, "-");  // in play the pause panel is folded away
    EXPECT_EQ(stored(f, "settings.effectsVolume"), 100);
    tapKey(f, in, "P");
    f.run(5);
    tapKey(f, in, "Left");
    tapPad(f, in, "dpdown");
    tapPad(f, in, "dpdown");
    EXPECT_EQ(stored(f, "settings.musicVolume"), 90);
    EXPECT_EQ(stored(f, "settings.effectsVolume"), 80);
}

}  // namespace
}  // namespace tf::testing
