#pragma once
/// The life rules shared by the main menu and the level hero. The player owns two lives
/// kept in the store keys "canbir" and "caniki" (store_keys.h). Each carrier calls
/// `refreshLives` and then `countLives` in every fixed step; what each copy shows is its
/// own business.
///
/// Life states ("var" = available, lost = a moment):
///
///   canbir  caniki  lives
///   var     var     2
///   lost    var     1      the first life's 20 minutes run
///   lost    lost    0      the second life waits behind the first
///   var     lost    (kept) transient: the next refresh moves caniki into canbir
///
/// A life value that is neither "var" nor a readable moment (a damaged or missing key)
/// counts as an available life: "var" is written back and one log line says so. Without
/// this the lost-life arithmetic would have no moment to count from.
///
/// Another copy of the game may share the save: each write is decided again inside a
/// `Store::Transaction` on what the save holds then, so a life that copy has just spent
/// or restored is never undone.

#include <optional>
#include <string>

#include "host/clock.h"

namespace tf {
class Store;
class Log;
}  // namespace tf

namespace tf::progress {

/// What a life refresh saw of the first life.
struct LifeRefresh {
    /// The first life was found lost (true also in the call that has just brought it back).
    bool firstLifeLost = false;
    /// Whole minutes and remaining seconds since the loss, both truncated toward zero
    /// (negative when the stored moment lies in the future). Valid when `firstLifeLost`.
    long long minutes = 0;
    long long seconds = 0;
};

/// The text of a life key, with a damaged value repaired to "var" (one log line).
std::string readLife(Store& store, const char* key, Log& log);

/// Life refresh (`cansayisiguncelle`): brings the first life back 1200 s after its loss;
/// when only the second life is lost, moves its moment into the first slot.
LifeRefresh refreshLives(Store& store, const Clock& clock, Log& log);

/// Life count (`asilcansayisifonksiyonu`): 2, 1 or 0 lives, or nothing when the keys are
/// in the transient state (the caller keeps its previous count).
std::optional<int> countLives(Store& store, Log& log);

/// Life-loss record (`cankayit`): two lives → "canbir" = now; one life → "caniki" =
/// the first loss + 20 minutes; otherwise nothing is written.
void recordLifeLoss(Store& store, const Clock& clock, Log& log);

/// Advert reward: both lives available, whatever the keys held.
void restoreAllLives(Store& store);

/// The menu's countdown to the next life, "19 − m" ":" "59 − s" in plain decimal
/// (65 s after the loss: "18:54").
std::string countdownText(const LifeRefresh& r);

/// The lives as the save holds them now, for what the screen tells the player. Reading
/// writes nothing: a damaged life value counts as available, as `readLife` would
/// repair it, and the refresh that brings lives back stays with the menu and the hero.
struct LivesView {
    /// 2, 1 or 0 as `countLives` gives them; nothing in the transient state.
    std::optional<int> count;
    /// Whole seconds (rounded down, never below 0) until the next lost life comes back,
    /// on the same count as the menu's countdown; nothing when no life is lost.
    std::optional<long long> nextLifeIn;
};
LivesView peekLives(const Store& store, const Clock& clock);

/// A wait as a clock shows it, minutes and two-digit seconds: 1195 → "19:55", 65 → "1:05".
std::string clockText(long long seconds);

}  // namespace tf::progress
