#include "progress/level_progress.h"

#include "host/store.h"
#include "progress/store_keys.h"

namespace tf::progress {

// Each record reads and writes inside one transaction: the value compared with is the one
// in the save now, so progress that another copy of the game has made meanwhile is never
// lowered.

void unlockAfter(Store& store, int n) {
    Store::Transaction batch(store);
    if (store.getInt(kUnlockedLevel) >= n + 1) return;
    store.setInt(kUnlockedLevel, n + 1);
    // The newly opened level has not been played yet, whatever its key held.
    store.setInt(starsKey(n + 1), 0);
}

int recordBestStars(Store& store, int n, int stars) {
    Store::Transaction batch(store);
    const int stored = store.getInt(starsKey(n));
    if (stored < stars) {
        store.setInt(starsKey(n), stars);
        return stars;
    }
    return stored;
}

int finishLevel(Store& store, int n, int stars) {
    // One commit: a kill in the middle must not keep the unlock and lose the stars.
    Store::Transaction batch(store);
    unlockAfter(store, n);
    return recordBestStars(store, n, stars);
}

void recordBossStars(Store& store, int n) {
    store.setInt(starsKey(n), 3);
}

int starTotal(const Store& store, int first, int last) {
    int sum = 0;
    for (int i = first; i <= last; ++i) {
        const int v = store.getInt(starsKey(i));
        if (v >= 1 && v <= 3) sum += v;
    }
    return sum;
}

void seedDefaults(Store& store) {
    // A copy of the game that has started meanwhile may have seeded or played already.
    Store::Transaction batch(store);
    if (!store.hasKey(kFirstLife) && !store.hasKey(kSecondLife)) {
        store.setText(kFirstLife, kLifeAvailable);
        store.setText(kSecondLife, kLifeAvailable);
    }
    if (!store.hasKey(kMusicOn)) store.setInt(kMusicOn, 1);
    if (!store.hasKey(kSoundOn)) store.setInt(kSoundOn, 1);
}

bool soundOn(const Store& store) {
    return store.getInt(kSoundOn) == 1;
}

}  // namespace tf::progress
