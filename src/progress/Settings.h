#pragma once
/// The player's settings, read and written through the store: the menu's pages, the pause
/// panel and the desktop front end all go through this one model. Ranges and defaults
/// are in setting_ranges.h; docs/settings.md lists every key.
///
/// A stored value that is a text or lies outside its range reads as the default, with one
/// log line (starting with `where`) the first time that value is seen; a reader that asks
/// every frame (the front end) keeps one model so the line is not repeated.

#include <set>
#include <string>

#include "progress/control_layout.h"
#include "progress/setting_ranges.h"

namespace tf {
class Log;
class Store;
}  // namespace tf

namespace tf::progress {

/// The stored value of `setting`, or its fallback: silently when absent, with one line
/// naming the key and the value when it is a text or outside lo..hi.
int readSetting(const Store& store, Log& log, const std::string& where, const IntSetting& setting);

class Settings {
public:
    /// `store` and `log` outlive the model; `where` starts its log lines.
    Settings(Store& store, Log& log, std::string where);

    /// Percent 0..100 of what the music sources play at.
    int musicVolume() const { return read(kMusicVolumeSetting); }
    /// Percent 0..100 of every other sound.
    int effectsVolume() const { return read(kEffectsVolumeSetting); }
    /// Levels run at 30 frames a second instead of 60.
    bool batterySaver() const { return read(kBatterySaverSetting) == 1; }
    /// Clouds, parallax and camera moves are calmer.
    bool reduceMotion() const { return read(kReduceMotionSetting) == 1; }
    /// Every text widget one step larger.
    bool largerText() const { return read(kLargerTextSetting) == 1; }
    /// Shapes as well as colours tell the forms and the hazards apart.
    bool shapes() const { return read(kShapesSetting) == 1; }
    /// A jump pressed a little after leaving the ground or before landing still happens.
    bool forgivingJumps() const { return read(kForgivingJumpsSetting) == 1; }
    /// Percent 60..100 of the game's normal speed.
    int gameSpeed() const { return read(kGameSpeedSetting); }
    /// Four hearts a run instead of three.
    bool extraHeart() const { return read(kExtraHeartSetting) == 1; }
    /// Levels start without their opening camera flight.
    bool quickStarts() const { return read(kQuickStartsSetting) == 1; }
    /// The level's clock shows on the HUD (off by default).
    bool showTimer() const { return read(kShowTimerSetting) == 1; }
    /// The best run's ghost hero runs beside the player's (on by default).
    bool showGhost() const { return read(kShowGhostSetting) == 1; }
    /// The language the player chose ("en", "tr"; host/text_table.h), or "" when none is
    /// stored yet. Any other stored value reads as "" with one log line.
    std::string language() const;
    /// Stores `code` as the player's choice; a code the game has no texts for is one log
    /// line and is not stored.
    void setLanguage(const std::string& code);
    /// The touch layout of the level's controls (control_layout.h).
    TouchLayout touchLayout() const;

    /// The game's own switches, as its rules read them (1 on; anything else off). Shown
    /// here for the settings pages and the front end; only the game's rules write them.
    bool musicOn() const;
    bool soundOn() const;

    /// Held within 0..100.
    void setMusicVolume(int percent) { write(kMusicVolumeSetting, percent); }
    void setEffectsVolume(int percent) { write(kEffectsVolumeSetting, percent); }
    void setBatterySaver(bool on) { write(kBatterySaverSetting, on ? 1 : 0); }
    void setMirror(bool on) { write(kControlsMirrorSetting, on ? 1 : 0); }
    /// Writes 1 or 0 for a switch setting such as `kReduceMotionSetting`.
    void setSwitch(const IntSetting& setting, bool on) { write(setting, on ? 1 : 0); }

    /// The value held within the setting's range and stored.
    void write(const IntSetting& setting, int value);
    /// The stored value or the default (one line per unusable value seen).
    int read(const IntSetting& setting) const;

private:
    Store* store_;
    Log* log_;
    std::string where_;
    /// "key=value" of unusable values already reported.
    mutable std::set<std::string> reported_;
};

}  // namespace tf::progress
