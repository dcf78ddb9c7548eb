/*
 * Reads, records and prints best times. One check, usable, decides for both the reader and the
 * writer whether a stored value counts: the reader logs what was wrong, while the writer treats it
 * as no time, so the next valid finish replaces it.
 */
#include "progress/best_times.h"

#include <cstdio>

#include "host/log.h"
#include "host/store.h"
#include "progress/store_keys.h"

namespace tf::progress {

namespace {

/// The stored best time under `key`, or 0; `why` says what was wrong with an unusable one.
int usable(const Store& store, const std::string& key, std::string& why) {
    if (!store.hasKey(key)) return 0;
    const std::string text = store.getText(key);
    if (!text.empty()) {
        why = "\"" + key + "\" holds the text \"" + text + "\", not a number";
        return 0;
    }
    const int ms = store.getInt(key);
    if (ms <= 0 || ms > kMaxBestTimeMs) {
        why = "\"" + key + "\" = " + std::to_string(ms) + " is outside 1.." +
              std::to_string(kMaxBestTimeMs) + " ms";
        return 0;
    }
    return ms;
}

}  // namespace

int readBestTime(const Store& store, Log& log, const std::string& where, int n) {
    std::string why;
    const int ms = usable(store, bestTimeKey(n), why);
    if (!why.empty()) log.write(where + ": " + why + "; the level has no best time yet");
    return ms;
}

bool recordBestTime(Store& store, int n, int ms) {
    if (ms <= 0 || ms > kMaxBestTimeMs) return false;
    const Store::Transaction t(store);
    std::string why;  // the level's own reader has told of a broken value already
    const int best = usable(store, bestTimeKey(n), why);
    // An equal time is no new best: with 5000 stored, 5000 is refused and 4999 is written.
    if (best != 0 && best <= ms) return false;
    store.setInt(bestTimeKey(n), ms);
    return true;
}

std::string formatTime(int ms) {
    if (ms < 0) ms = 0;
    // 83456 ms gives 8345 hundredths: 8345 / 6000 is 1 minute, 83 % 60 is 23 seconds, and 45
    // hundredths remain.
    const int hundredths = ms / 10;
    char out[32];
    std::snprintf(out, sizeof out, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return out;
}

}  // namespace tf::progress
