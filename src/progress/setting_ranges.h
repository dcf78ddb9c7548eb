#pragma once
/// Every setting of ours that is one whole number in the store: its key, the values it
/// may hold and the value an absent or unusable one stands for. This table is the one
/// place these are written down; the settings model (Settings.h) reads through it, and
/// docs/settings.md lists the same rows.
///
/// The game's own two switches ("musicon", "soundon") are no setting of ours: the game's
/// rules read and write them (store_keys.h), and they are not in this table.

#include <array>

#include "progress/control_layout.h"
#include "progress/store_keys.h"

namespace tf::progress {

struct IntSetting {
    const char* key = "";
    int lo = 0;
    int hi = 0;
    int fallback = 0;  ///< what an absent, textual or out-of-range value reads as
};

inline constexpr IntSetting kControlsScaleSetting{kControlsScale, kMinScale, kMaxScale, 100};
inline constexpr IntSetting kControlsOpacitySetting{kControlsOpacity, kMinOpacity, kMaxOpacity,
                                                    100};
inline constexpr IntSetting kControlsMirrorSetting{kControlsMirror, 0, 1, 0};
inline constexpr IntSetting kBatterySaverSetting{kBatterySaver, 0, 1, 0};
inline constexpr IntSetting kMusicVolumeSetting{kMusicVolume, 0, 100, 100};
inline constexpr IntSetting kEffectsVolumeSetting{kEffectsVolume, 0, 100, 100};

// Comfort: how the game looks and moves; none changes what the game does.
inline constexpr IntSetting kReduceMotionSetting{kReduceMotion, 0, 1, 0};
inline constexpr IntSetting kLargerTextSetting{kLargerText, 0, 1, 0};
inline constexpr IntSetting kShapesSetting{kShapes, 0, 1, 0};

// Assists: each off by default, and off means the game plays exactly as it always has.
inline constexpr IntSetting kForgivingJumpsSetting{kForgivingJumps, 0, 1, 0};
/// Percent of the normal speed; the settings page offers 100, 80 and 60.
inline constexpr IntSetting kGameSpeedSetting{kGameSpeed, 60, 100, 100};
inline constexpr IntSetting kExtraHeartSetting{kExtraHeart, 0, 1, 0};
inline constexpr IntSetting kQuickStartsSetting{kQuickStarts, 0, 1, 0};

// What the level shows besides the play; neither changes what the game does.
/// The level's clock on the HUD (LevelTimer); off, the HUD is as it always was.
inline constexpr IntSetting kShowTimerSetting{kShowTimer, 0, 1, 0};
/// The best run's ghost hero beside the player's.
inline constexpr IntSetting kShowGhostSetting{kShowGhost, 0, 1, 1};

/// The settings that apply to the whole game. The per-control layout keys
/// ("controls.<c>.*") are read with their control (control_layout.h).
inline constexpr std::array<IntSetting, 15> kIntSettings{
    kControlsScaleSetting, kControlsOpacitySetting, kControlsMirrorSetting, kBatterySaverSetting,
    kMusicVolumeSetting,   kEffectsVolumeSetting,   kReduceMotionSetting,   kLargerTextSetting,
    kShapesSetting,        kForgivingJumpsSetting,  kGameSpeedSetting,      kExtraHeartSetting,
    kQuickStartsSetting,   kShowTimerSetting,       kShowGhostSetting};

/// Steps of the volume buttons, percent.
inline constexpr int kVolumeStep = 10;

}  // namespace tf::progress
