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

}  // namespace tf::progress
