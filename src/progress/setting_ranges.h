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

/// The settings that apply to the whole game. The per-control layout keys
/// ("controls.<c>.*") are read with their control (control_layout.h).
inline constexpr std::array<IntSetting, 6> kIntSettings{
    kControlsScaleSetting, kControlsOpacitySetting, kControlsMirrorSetting,
    kBatterySaverSetting,  kMusicVolumeSetting,     kEffectsVolumeSetting};

/// Steps of the volume buttons, percent.
inline constexpr int kVolumeStep = 10;

}  // namespace tf::progress
