/*
 * Holds what the patrolling walkers do alike: listing fields, referring to their own object's
 * parts and passing flags to the animator. bindSelf has to run before updateanimations, halt or
 * onHurt, since those go through playerAnimController.
 */
#include "enemies/ground/patrolling_enemy.h"

namespace tf {

void PatrollingEnemy::describeWalker(Fields& f) {
    f("playerAnimController", playerAnimController, FieldUse::State);
    f("stop", stop, FieldUse::State);
    f("yon", yon, FieldUse::State);
    f("isAttacking", isAttacking, FieldUse::State);
    f("deadingtrueornot", deadingtrueornot, FieldUse::State);
    f("isHurting", isHurting);
    f("isWalking", isWalking, FieldUse::State);
    f("isDeading", isDeading, FieldUse::State);
    f("time", time, FieldUse::State);
    hearts.describeHolder(f);
    hearts.describeHearts(f);
    f("fizik", fizik, FieldUse::State);
}

void PatrollingEnemy::bindSelf() {
    playerAnimController.reset(object().weak_from_this());
    fizik.reset(object().weak_from_this());
}

void PatrollingEnemy::updateanimations() {
    playerAnimController->setBool("isAttacking"_param, isAttacking);
    playerAnimController->setBool("isWalking"_param, isWalking);
}

void PatrollingEnemy::halt() {
    isWalking = false;
    stop = 0;
    isAttacking = false;
    // Comes after the flags are cleared, because it copies them to the animator as they stand.
    updateanimations();
}

void PatrollingEnemy::onHurt() {
    // Fires the animator's trigger only; the field isHurting keeps its value.
    playerAnimController->setTrigger("isHurting"_param);
}

}  // namespace tf
