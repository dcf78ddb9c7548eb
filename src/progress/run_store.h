#pragma once
/// The time trials' runs in the store: a level's best run (kept when the level is
/// finished in a new best time) and a friend's run brought in with `--import-run`. Each
/// is the run's input script text (host/run_record.h: a header, then one input per
/// line), a few kilobytes, kept in the store beside the level's best time so that the
/// two are written in one transaction and travel with the save (the browser copies the
/// save folder to its storage; a file beside it would need its own copying).
///
/// | key                | value | meaning                                               |
/// |--------------------|-------|-------------------------------------------------------|
/// | "<n>.bestrun"      | text  | the run of the best time of the level in scene n      |
/// | "<n>.rivalrun"     | text  | an imported run of that level, raced instead of it    |

#include <string>

#include "host/run_record.h"
#include "progress/setting_ranges.h"

namespace tf {
class Game;
class Store;
}  // namespace tf

namespace tf::progress {

inline std::string bestRunKey(int n) {
    return std::to_string(n) + ".bestrun";
}
inline std::string rivalRunKey(int n) {
    return std::to_string(n) + ".rivalrun";
}

/// The stored settings that change how a level plays, kept with each run so that its
/// ghost plays it as it was played. (The battery saver's frame rate is in the run's
/// frame lengths; looks and sounds do not change the play.)
inline constexpr IntSetting kRunSettings[] = {kGameSpeedSetting, kForgivingJumpsSetting,
                                              kExtraHeartSetting, kQuickStartsSetting,
                                              kReduceMotionSetting};

/// The header of the run of the scene in play, finished after `steps` fixed steps of
/// the level's clock in `milliseconds`.
RunHeader runHeader(Game& game, long long steps, long long milliseconds);

/// Keeps what the scene in play has been fed so far as its level's best run. A record
/// that stopped early (a scene longer than a record keeps) is not kept: one log line.
void keepBestRun(Game& game, long long steps, long long milliseconds);

/// The run the ghost races in the level of scene `n`: the imported one when there is
/// one, else the best; "" when there is neither.
std::string raceRun(const Store& store, int n);

}  // namespace tf::progress
