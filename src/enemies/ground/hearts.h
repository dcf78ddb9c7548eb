#pragma once
/// The health count behind an enemy's hearts holder, shared by every enemy that shows
/// its health as a row of heart objects (`MonsterScript`, `devhareket`, the two
/// followers and the skeleton boss).
///
/// Each such enemy keeps, as its own fields, `canlar` (the heart objects; entry i stands
/// for health point i + 1) and `cansayisi` (the count: the number of hearts at the start,
/// −1 from the killing hit on, so it never rests at 0). A hit takes the heart at index
/// `cansayisi` − 1 out of the scene. Showing the holder and what each enemy does with
/// the outcome (its triggers, its death) stay with the enemy.

#include <vector>

#include "host/object.h"
#include "host/ref.h"

namespace tf {

/// What one hit did to an enemy's health.
enum class HeartLoss {
    None,    ///< no heart was left to take: dying already, or given none
    Hurt,    ///< a heart went and at least one is left
    Killed,  ///< the last heart went; `cansayisi` is now −1
};

/// Takes one heart for a hit: asks for the removal of `canlar[cansayisi − 1]` (at the end
/// of the frame) and lowers `cansayisi`, setting it to −1 when it reaches 0. Below 1 it
/// changes nothing. A heart object that is already gone throws `MissingReference` before
/// the count changes, as reading any empty reference does.
HeartLoss loseHeart(const std::vector<Ref<Object>>& canlar, int& cansayisi);

}  // namespace tf
