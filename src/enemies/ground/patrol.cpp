/*
 * Steps a turn timer and picks animation flags on variables passed in by reference; no state is
 * kept here, so each caller owns its own.
 */
#include "enemies/ground/patrol.h"

namespace tf {

bool patrolTurn(float& time, int& yon, float dt, float period) {
    time += dt;
    // With a period of 3 and steps of 0.5 the sixth call reaches 3 and stays; the seventh turns.
    if (time <= period) return false;
    time = 0;
    yon = yon == 1 ? -1 : 1;
    return true;
}

void choosePatrolAnimation(bool inZone, bool isDeading, bool& isHurting, bool& isWalking,
                           bool& isAttacking) {
    isAttacking = inZone;
    if (isDeading) {
        isAttacking = false;
        isHurting = false;
        isWalking = false;
    } else if (isHurting) {
        isWalking = false;
        isAttacking = false;
    } else {
        isWalking = !isAttacking;
    }
}

}  // namespace tf
