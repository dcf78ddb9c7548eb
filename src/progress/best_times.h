#pragma once
/// The fastest finish of each level ("<n>.besttime", store_keys.h), in whole milliseconds
/// of game time. Written by the level's clock (`LevelTimer`) at a finish, read by the
/// level-complete banner and the menu's level tiles.
///
/// A stored value that is a text, 0 or less, or longer than a day reads as none: the
/// level has no best time until a finish writes one.

#include <string>

#include "progress/store_keys.h"

namespace tf {
class Log;
class Store;
}  // namespace tf

namespace tf::progress {

/// The longest best time a level may hold: one day, milliseconds.
inline constexpr int kMaxBestTimeMs = 24 * 60 * 60 * 1000;

/// The best time of scene `n`, milliseconds, or 0 for none yet. An unusable stored value
/// is one log line naming `where`, the key and the value, and reads as 0.
int readBestTime(const Store& store, Log& log, const std::string& where, int n);

/// A finish of scene `n` in `ms`: stored as its best time when it is faster than the
/// stored one, or when there is none (an unusable value counts as none). Reads the save
/// again inside a transaction, so another copy's faster time is never undone. Returns
/// true when `ms` became the best. A time outside 1..`kMaxBestTimeMs` is never stored.
bool recordBestTime(Store& store, int n, int ms);

/// The scenes with a level clock: the ordinary levels and the boss level after them.
inline bool timedScene(int n) {
    return n >= 2 && n <= kLastOrdinaryScene + 1;
}

/// "m:ss.cc" of `ms`: 83456 → "1:23.45", 5000 → "0:05.00", 754000 → "12:34.00". The
/// hundredths are cut, never rounded up, so a time shown is never faster than it was.
/// A negative time shows as 0.
std::string formatTime(int ms);

}  // namespace tf::progress
