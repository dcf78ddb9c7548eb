#pragma once
/// How much calmer things move with "settings.reduceMotion" on (docs/settings.md,
/// "Comfort"). Off, every one of them moves exactly as the game always has. The moving
/// components read the setting at their start call: it is switched in the menu, so a
/// level or the intro started afterwards moves calmly from its first frame.

#include <string>

namespace tf {
class Log;
class Store;
}  // namespace tf

namespace tf::progress {

/// A drifting cloud keeps its 12 s back-and-forth but drifts at this share of its speed.
inline constexpr float kCalmCloudShare = 0.25f;
/// The following camera closes this share of the way to the hero each frame instead of
/// one eighth: it eases after a jump or a turn instead of jerking with it.
inline constexpr float kCalmCameraShare = 1.0f / 16;

/// "settings.reduceMotion" through the settings model; `where` starts a line about an
/// unusable stored value.
bool reduceMotion(Store& store, Log& log, const std::string& where);

}  // namespace tf::progress
