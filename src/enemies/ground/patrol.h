#pragma once
/// The clock that turns the ground enemies which walk back and forth on a timer
/// (`MonsterScript`, `devhareket`, and `takipedenmonsterkontrol` on guard duty), and the
/// animation choice of the two patrolling walkers. Speeds, periods, scales and what a
/// turn does besides flipping the direction stay with each enemy.

namespace tf {

/// Advances a walker's turn timer by `dt` seconds. Once `time` exceeds `period`
/// (strictly: a call that reaches it exactly does not turn), `time` is reset to 0 (not
/// reduced by the period) and `yon` flips between +1 and −1. Returns whether it turned.
bool patrolTurn(float& time, int& yon, float dt, float period);

/// The walk and attack animation flags of `MonsterScript` and `devhareket` for one
/// call. `inZone` is the attack zone's flag, read anew in every call. Dying clears all
/// three flags (`isHurting` too); while hurt neither walking nor attacking is shown;
/// otherwise the walker shows attacking inside the zone and walking outside it. The
/// attack is an animation only: the walk goes on either way.
void choosePatrolAnimation(bool inZone, bool isDeading, bool& isHurting, bool& isWalking,
                           bool& isAttacking);

}  // namespace tf
