// The settings model: what a stored value reads as, and what a write keeps.

#include "progress/Settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "host/log.h"
#include "host/store.h"

namespace tf::progress {
namespace {

// Checks the settings model against an in-memory store and log. Reading and writing treat a bad
// number differently: a stored value outside the range reads as the setting's default and is
// logged, while a value being written is moved to the nearest limit. The table drives the reading
// rules for single settings, and the tests after it cover the named readers, the setters and the
// list of settings itself. Each row of the table gets its own store and log, so the count of log
// lines belongs to that row alone.
struct ReadCase {
    const char* name;
    const IntSetting* setting;
    std::optional<Store::Value> stored;  ///< none: the key is absent
    int expected;
    const char* logLine;  ///< part of the one line written, "" for none
};

// Rows just outside a limit show that the default is used and not the nearest limit: a scale of 49
// reads as 100, not 50, and a battery saver of 2 reads as 0, not 1. An absent key is normal and
// logs nothing. A text is refused even when it looks like a number, as "1" does for the mirror
// setting.
const ReadCase kReadCases[] = {
    {"absent music", &kMusicVolumeSetting, std::nullopt, 100, ""},
    {"music 0", &kMusicVolumeSetting, 0LL, 0, ""},
    {"music 70", &kMusicVolumeSetting, 70LL, 70, ""},
    {"music 100", &kMusicVolumeSetting, 100LL, 100, ""},
    {"music 101", &kMusicVolumeSetting, 101LL, 100,
     "\"settings.musicVolume\" = 101 is outside 0..100; 100 is used"},
    {"music -1", &kMusicVolumeSetting, -1LL, 100,
     "\"settings.musicVolume\" = -1 is outside 0..100"},
    {"music text", &kMusicVolumeSetting, std::string("loud"), 100,
     "\"settings.musicVolume\" holds the text \"loud\", not a number; 100 is used"},
    {"absent effects", &kEffectsVolumeSetting, std::nullopt, 100, ""},
    {"effects 30", &kEffectsVolumeSetting, 30LL, 30, ""},
    {"effects 1000", &kEffectsVolumeSetting, 1000LL, 100,
     "\"settings.effectsVolume\" = 1000 is outside 0..100"},
    {"absent battery saver", &kBatterySaverSetting, std::nullopt, 0, ""},
    {"battery saver on", &kBatterySaverSetting, 1LL, 1, ""},
    {"battery saver 2", &kBatterySaverSetting, 2LL, 0,
     "\"settings.batterySaver\" = 2 is outside 0..1; 0 is used"},
    {"controls scale 200", &kControlsScaleSetting, 200LL, 200, ""},
    {"controls scale 49", &kControlsScaleSetting, 49LL, 100,
     "\"controls.scale\" = 49 is outside 50..200"},
    {"controls opacity 19", &kControlsOpacitySetting, 19LL, 100,
     "\"controls.opacity\" = 19 is outside 20..100"},
    {"mirror text", &kControlsMirrorSetting, std::string("1"), 0,
     "\"controls.mirror\" holds the text \"1\""},
    {"absent timer", &kShowTimerSetting, std::nullopt, 0, ""},
    {"timer on", &kShowTimerSetting, 1LL, 1, ""},
    {"timer 2", &kShowTimerSetting, 2LL, 0,
     "\"settings.showTimer\" = 2 is outside 0..1; 0 is used"},
    {"absent ghost", &kShowGhostSetting, std::nullopt, 1, ""},
    {"ghost off", &kShowGhostSetting, 0LL, 0, ""},
    {"ghost text", &kShowGhostSetting, std::string("no"), 1,
     "\"settings.showGhost\" holds the text \"no\", not a number; 1 is used"},
};

TEST(Settings, StoredValuesReadAsTheirSettingOrTheDefaultWithOneLine) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        Log log;
        if (c.stored) {
            // The type held by the row decides how it is stored, so that a row can put text under
            // a key meant for a number. The cast to int loses nothing, as the numbers in the table
            // are small.
            if (const auto* n = std::get_if<long long>(&*c.stored)) {
                store.setInt(c.setting->key, static_cast<int>(*n));
            } else {
                store.setText(c.setting->key, std::get<std::string>(*c.stored));
            }
        }
        const Settings settings(store, log, "settings");
        EXPECT_EQ(settings.read(*c.setting), c.expected);
        // The second read must give the same value without adding another log line.
        EXPECT_EQ(settings.read(*c.setting), c.expected);
        if (std::string(c.logLine).empty()) {
            EXPECT_TRUE(log.lines().empty());
        } else {
            // Read twice (the front end reads every frame), told once.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(c.logLine), std::string::npos) << log.lines()[0];
            // The name given to the constructor starts each message; `rfind` at position 0 checks
            // for it at the beginning only.
            EXPECT_EQ(log.lines()[0].rfind("settings: ", 0), 0u);
        }
    }
}

// The settings object is built before anything is stored, so these checks also show that each call
// reads the store anew and keeps no copy from construction.
TEST(Settings, NamedReadersGoThroughTheTable) {
    MemoryStore store;
    Log log;
    const Settings settings(store, log, "settings");
    store.setInt("settings.musicVolume", 40);
    store.setInt("settings.effectsVolume", 90);
    store.setInt("settings.batterySaver", 1);
    EXPECT_EQ(settings.musicVolume(), 40);
    EXPECT_EQ(settings.effectsVolume(), 90);
    EXPECT_TRUE(settings.batterySaver());
    // Replaces the valid 1 with a text, so the reader drops back to the default 0, which is false.
    store.setText("settings.batterySaver", "yes");
    EXPECT_FALSE(settings.batterySaver());
    // Neither key is stored yet, so these are the defaults, and they differ: the timer is off and
    // the ghost is on. The writes below turn both round.
    EXPECT_FALSE(settings.showTimer());
    EXPECT_TRUE(settings.showGhost());
    store.setInt("settings.showTimer", 1);
    store.setInt("settings.showGhost", 0);
    EXPECT_TRUE(settings.showTimer());
    EXPECT_FALSE(settings.showGhost());
}

// 130 is stored as 100 and -20 as 0, so what the setters leave can be read back without a log
// line. The volumes and the game's own on/off switches are separate keys: music stays off although
// its volume was just set to 100.
TEST(Settings, WritesAreHeldWithinTheRangeAndNeverTouchTheGamesSwitches) {
    MemoryStore store;
    Log log;
    Settings settings(store, log, "settings");
    store.setInt("musicon", 0);
    store.setInt("soundon", 1);
    settings.setMusicVolume(130);
    settings.setEffectsVolume(-20);
    settings.setBatterySaver(true);
    EXPECT_EQ(store.getInt("settings.musicVolume"), 100);
    EXPECT_EQ(store.getInt("settings.effectsVolume"), 0);
    EXPECT_EQ(store.getInt("settings.batterySaver"), 1);
    EXPECT_FALSE(settings.musicOn());
    EXPECT_TRUE(settings.soundOn());
    EXPECT_EQ(store.getInt("musicon"), 0);
    EXPECT_EQ(store.getInt("soundon"), 1);
}

// A read hands out the default whenever the stored value is unusable, so a default outside its own
// limits would give callers a number they don't expect. The prefixes keep these keys apart from
// the game's own, such as "musicon".
TEST(Settings, EveryKeyIsOursAndEveryDefaultLiesInItsRange) {
    for (const IntSetting& s : kIntSettings) {
        SCOPED_TRACE(s.key);
        const std::string key = s.key;
        EXPECT_TRUE(key.rfind("settings.", 0) == 0 || key.rfind("controls.", 0) == 0);
        EXPECT_LE(s.lo, s.fallback);
        EXPECT_LE(s.fallback, s.hi);
    }
}

}  // namespace
}  // namespace tf::progress
