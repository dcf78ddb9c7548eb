#include "progress/life_timers.h"

#include <algorithm>

#include "host/log.h"
#include "host/store.h"
#include "progress/store_keys.h"

namespace tf::progress {

namespace {

bool isAvailable(const std::string& v) {
    return v == kLifeAvailable;
}

bool isReadable(const std::string& v) {
    return isAvailable(v) || parseDateTime(v).has_value();
}

}  // namespace

// Another copy of the game may share the save. Every write below is decided again inside
// a transaction on the values the save holds then, and is made only when they are still
// what this copy decided on: a life that the other copy has just spent or restored is
// never undone. Nearly every call writes nothing and opens no transaction.

std::string readLife(Store& store, const char* key, Log& log) {
    std::string v = store.getText(key);
    if (isReadable(v)) return v;
    Store::Transaction batch(store);
    v = store.getText(key);
    if (isReadable(v)) return v;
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
        // Whole seconds truncated toward zero, so a moment in the future gives negative
        // minutes and seconds alike (599.7 s ahead: −9 min −59 s).
        const long long t = secondsSince(clock, *parseDateTime(first));
        r.firstLifeLost = true;
        r.minutes = t / 60;
        r.seconds = t % 60;
        if (60 * r.minutes + r.seconds >= kLifeReturnSeconds) {
            Store::Transaction batch(store);
            if (store.getText(kFirstLife) == first) store.setText(kFirstLife, kLifeAvailable);
        }
        return r;
    }
    const std::string second = readLife(store, kSecondLife, log);
    if (!isAvailable(second)) {
        // The second life's wait started when the first was due back: it becomes the
        // first life's moment.
        Store::Transaction batch(store);
        if (isAvailable(store.getText(kFirstLife)) && store.getText(kSecondLife) == second) {
            store.setText(kFirstLife, second);
            store.setText(kSecondLife, kLifeAvailable);
        }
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
    Store::Transaction batch(store);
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
    Store::Transaction batch(store);
    store.setText(kFirstLife, kLifeAvailable);
    store.setText(kSecondLife, kLifeAvailable);
}

std::string countdownText(const LifeRefresh& r) {
    return std::to_string(19 - r.minutes) + ":" + std::to_string(59 - r.seconds);
}

LivesView peekLives(const Store& store, const Clock& clock) {
    const auto lostAt = [&](const char* key) -> std::optional<UtcSeconds> {
        const std::string v = store.getText(key);
        if (isAvailable(v)) return std::nullopt;
        return parseDateTime(v);  // unreadable: an available life once repaired
    };
    const std::optional<UtcSeconds> first = lostAt(kFirstLife);
    const std::optional<UtcSeconds> second = lostAt(kSecondLife);
    LivesView v;
    if (!first && !second)
        v.count = 2;
    else if (first && !second)
        v.count = 1;
    else if (first && second)
        v.count = 0;
    // In the transient state the second life's moment moves into the first slot at the
    // next refresh, so it is the one that comes back next.
    if (const std::optional<UtcSeconds> next = first ? first : second) {
        // The menu counts 19:59 down to 0:00 in the last second before the life is back.
        const long long left = kLifeReturnSeconds - 1 - secondsSince(clock, *next);
        v.nextLifeIn = std::max(0LL, left);
    }
    return v;
}

std::string clockText(long long seconds) {
    const long long s = std::max(0LL, seconds);
    const long long rest = s % 60;
    return std::to_string(s / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace tf::progress
