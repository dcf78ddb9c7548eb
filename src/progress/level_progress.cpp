#include "progress/level_progress.h"

#include "host/store.h"
#include "progress/store_keys.h"

namespace tf::progress {

void unlockAfter(Store& store, int n) {
    if (store.getInt(kUnlockedLevel) >= n + 1) return;
    store.setInt(kUnlockedLevel, n + 1);
    // The newly opened level has not been played yet, whatever its key held.
    store.setInt(starsKey(n + 1), 0);
}

int recordBestStars(Store& store, int n, int stars) {
    const int stored = store.getInt(starsKey(n));
    if (stored < stars) {
        store.setInt(starsKey(n), stars);
        return stars;
    }
    return stored;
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
