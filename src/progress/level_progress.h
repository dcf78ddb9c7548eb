#pragma once
/// Unlocking, star records and the first-run defaults in the persistent store
/// (keys in store_keys.h). Shared by the hero, the level intro, the final chapter and
/// the main menu. Every record re-reads the save inside a transaction, so "kacincilevel"
/// is only ever raised and a star record only ever improved, whichever copy of the game
/// wrote last.

namespace tf {
class Store;
}

namespace tf::progress {

/// Unlock step for scene `n`: raises "kacincilevel" to n + 1 and clears the stars of the
/// newly unlocked level; does nothing when it is unlocked already (never lowers).
void unlockAfter(Store& store, int n);

/// Best-star record for scene `n` with `stars` taken in this run. Returns the run's
/// result: the new count when it beat the stored one, else the stored best.
int recordBestStars(Store& store, int n, int stars);

/// The level finish of scene `n` with `stars` taken: the unlock step and the best-star
/// record, committed together. Returns the run's result as `recordBestStars` does.
int finishLevel(Store& store, int n, int stars);

/// Boss-level record: 3 stars for scene `n`, "kacincilevel" untouched.
void recordBossStars(Store& store, int n);

/// Sum of the stored star counts of scenes `first` … `last` (inclusive); values other
/// than 1, 2 and 3 add nothing.
int starTotal(const Store& store, int first, int last);

/// First-run defaults: both lives "var" when neither key exists; "musicon" and
/// "soundon" 1 when missing.
void seedDefaults(Store& store);

/// True when sound effects may play ("soundon" is exactly 1).
bool soundOn(const Store& store);

}  // namespace tf::progress
