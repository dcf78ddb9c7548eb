#pragma once
/// The keys of the persistent store and the forms of their values. Every component that
/// reads or writes saved progress uses these names; nothing else knows the spelling.
///
/// | key                      | value   | meaning                                            |
/// |--------------------------|---------|----------------------------------------------------|
/// | "canbir"                 | text    | first life: "var" available, else UTC moment lost  |
/// | "caniki"                 | text    | second life: "var", else UTC moment its 20 min run |
/// |                          |         | from (the first life's loss moment + 20 min)       |
/// | "kacincilevel"           | integer | highest unlocked scene index (0 when absent)       |
/// | "<n>.leveldekiyildizlar" | integer | best star count 0..3 of the level in scene n       |
/// | "musicon", "soundon"     | integer | 1 on, 0 off (0 when absent)                        |
/// | "<n>.besttime"           | integer | fastest finish of the level in scene n, integer    |
/// |                          |         | milliseconds 1..86400000 (absent: none yet; best_  |
/// |                          |         | times.h reads anything else as none)               |
///
/// The touch layout of the on-screen controls (the menu's controls page writes them, the
/// level controls read them; control_layout.h). They sit beside the progress, never in
/// place of it. <c> is a control's object name: left, right, jump, attack, wizard, crow,
/// wolf. Absent keys give the default in the last column.
///
/// | key                      | value   | meaning                                  | default |
/// |--------------------------|---------|------------------------------------------|---------|
/// | "controls.scale"         | integer | size of every control, percent 50..200   | 100     |
/// | "controls.opacity"       | integer | opacity of every control, percent 20..100| 100     |
/// | "controls.mirror"        | integer | 1 left-handed (sides swapped), 0 not     | 0       |
/// | "controls.<c>.moved"     | integer | 1 placed by the player, 0 the level's    | 0       |
/// | "controls.<c>.edgeX"     | integer | corner it keeps to: 0 left, 1 right edge | -       |
/// | "controls.<c>.edgeY"     | integer | 0 bottom, 1 top edge                     | -       |
/// | "controls.<c>.x", ".y"   | integer | its centre from that corner, reference   | -       |
/// |                          |         | pixels, y up: x 0..1600 from the left    |         |
/// |                          |         | edge, -1600..0 from the right; y 0..720  |         |
/// |                          |         | from the bottom, -720..0 from the top    |         |
/// | "controls.<c>.scale"     | integer | its own size, percent 50..200            | 100     |
/// | "settings.batterySaver"  | integer | 1 levels run at 30 frames a second, 0 no | 0       |
/// | "settings.musicVolume"   | integer | music loudness, percent 0..100           | 100     |
/// | "settings.effectsVolume" | integer | every other sound, percent 0..100        | 100     |
/// | "settings.reduceMotion"  | integer | 1 calmer clouds, parallax and camera     | 0       |
/// | "settings.largerText"    | integer | 1 every text one step larger             | 0       |
/// | "settings.shapes"        | integer | 1 shapes as well as colours tell forms   | 0       |
/// |                          |         | and hazards apart                        |         |
/// | "settings.forgivingJumps"| integer | 1 a jump up to 0.1 s late or early counts| 0       |
/// | "settings.gameSpeed"     | integer | percent of the game's speed: 60, 80, 100 | 100     |
/// | "settings.extraHeart"    | integer | 1 four hearts a run instead of three     | 0       |
/// | "settings.quickStarts"   | integer | 1 levels start without the camera flight | 0       |
/// | "settings.showTimer"     | integer | 1 the level's clock on the HUD, 0 not    | 0       |
/// | "settings.showGhost"     | integer | 1 the best run's ghost hero runs along   | 1       |
/// | "settings.language"      | text    | the player's language: "en" or "tr";     | absent  |
/// |                          |         | absent until the first start chose one   |         |
/// |                          |         | from the system's preferred languages    |         |
///
/// The settings model (Settings.h) reads and writes the "settings." and the common
/// "controls." keys; setting_ranges.h holds their ranges and defaults.
///
/// Absent texts read as "", absent integers as 0. Moments are written with
/// `formatDateTime` (src/host/clock.h) and are never equal to "var".

#include <string>

namespace tf::progress {

inline constexpr const char* kFirstLife = "canbir";
inline constexpr const char* kSecondLife = "caniki";
inline constexpr const char* kUnlockedLevel = "kacincilevel";
inline constexpr const char* kMusicOn = "musicon";
inline constexpr const char* kSoundOn = "soundon";

inline constexpr const char* kControlsScale = "controls.scale";
inline constexpr const char* kControlsOpacity = "controls.opacity";
inline constexpr const char* kControlsMirror = "controls.mirror";
inline constexpr const char* kBatterySaver = "settings.batterySaver";
inline constexpr const char* kMusicVolume = "settings.musicVolume";
inline constexpr const char* kEffectsVolume = "settings.effectsVolume";
inline constexpr const char* kReduceMotion = "settings.reduceMotion";
inline constexpr const char* kLargerText = "settings.largerText";
inline constexpr const char* kShapes = "settings.shapes";
inline constexpr const char* kForgivingJumps = "settings.forgivingJumps";
inline constexpr const char* kGameSpeed = "settings.gameSpeed";
inline constexpr const char* kExtraHeart = "settings.extraHeart";
inline constexpr const char* kQuickStarts = "settings.quickStarts";
inline constexpr const char* kShowTimer = "settings.showTimer";
inline constexpr const char* kShowGhost = "settings.showGhost";
inline constexpr const char* kLanguage = "settings.language";

/// The value of a life key that holds an available life.
inline constexpr const char* kLifeAvailable = "var";

/// Seconds after its loss moment at which a life is available again.
inline constexpr long long kLifeReturnSeconds = 1200;
/// Minutes from the first life's loss to the moment the second life's wait starts.
inline constexpr int kSecondLifeDelayMinutes = 20;

/// Number of the scene whose star total must reach `kFinalLevelStars` before the level
/// after it opens (the final boss level).
inline constexpr int kLastOrdinaryScene = 15;
inline constexpr int kFinalLevelStars = 35;

/// Star record key of the level in scene `n`: "7.leveldekiyildizlar" for 7.
inline std::string starsKey(int n) {
    return std::to_string(n) + ".leveldekiyildizlar";
}

/// Best time key of the level in scene `n`: "7.besttime" for 7.
inline std::string bestTimeKey(int n) {
    return std::to_string(n) + ".besttime";
}

/// Layout key of one control: "controls.jump.x" for ("jump", "x").
inline std::string controlKey(const std::string& control, const char* part) {
    return "controls." + control + "." + part;
}

}  // namespace tf::progress
