#include "progress/life_timers.h"

#include "host/log.h"
#include "host/store.h"
#include "progress/store_keys.h"

namespace tf::progress {

namespace {

bool isAvailable(const std::string& v) {
    return v == kLifeAvailable;
}

}  // namespace

std::string readLife(Store& store, const char* key, Log& log) {
    std::string v = store.getText(key);
    if (isAvailable(v) || parseDateTime(v)) return v;
    // Neither "var" nor a moment: there is nothing to count from, so the life is given
    // back rather than left waiting for ever.
    log.write(std::string("life \"") + key + "\": unreadable value \"" + v +
              "\" taken as an available life; \"var\" written back");
    store.setText(key, kLifeAvailable);
    return kLifeAvailable;
}

LifeRefresh refreshLives(Store& store, const Clock& clock, Log& log) {
    LifeRefresh r;
    const std::string first = readLife(store, kFirstLife, log);
    if (!isAvailable(first)) {
        const UtcSeconds lost = *parseDateTime(first);
        // Whole seconds; C++ division truncates toward zero, so a moment in the future
        // gives negative minutes and seconds alike.
        const long long t = static_cast<long long>(clock.nowUtc() - lost);
        r.firstLifeLost = true;
        r.minutes = t / 60;
        r.seconds = t % 60;
        if (60 * r.minutes + r.seconds >= kLifeReturnSeconds)
            store.setText(kFirstLife, kLifeAvailable);
        return r;
    }
    const std::string second = readLife(store, kSecondLife, log);
    if (!isAvailable(second)) {
        // The second life's wait started when the first was due back: it becomes the
        // first life's moment.
        store.setText(kFirstLife, second);
        store.setText(kSecondLife, kLifeAvailable);
    }
    return r;
}

std::optional<int> countLives(Store& store, Log& log) {
    const bool first = isAvailable(readLife(store, kFirstLife, log));
    const bool second = isAvailable(readLife(store, kSecondLife, log));
    if (first && second) return 2;
    if (!first && second) return 1;
    if (!first && !second) return 0;
    return std::nullopt;  // transient: the next refresh settles it
}

void recordLifeLoss(Store& store, const Clock& clock, Log& log) {
    const std::string first = readLife(store, kFirstLife, log);
    const std::string second = readLife(store, kSecondLife, log);
    if (isAvailable(first) && isAvailable(second)) {
        store.setText(kFirstLife, formatDateTime(clock.nowUtc()));
    } else if (!isAvailable(first) && isAvailable(second)) {
        const UtcSeconds lost = *parseDateTime(first);
        store.setText(kSecondLife, formatDateTime(addMinutes(lost, kSecondLifeDelayMinutes)));
    }
}

void restoreAllLives(Store& store) {
    store.setText(kFirstLife, kLifeAvailable);
    store.setText(kSecondLife, kLifeAvailable);
}

std::string countdownText(const LifeRefresh& r) {
    return std::to_string(19 - r.minutes) + ":" + std::to_string(59 - r.seconds);
}

}  // namespace tf::progress
