/*
 * Each frame picks the animation state from the zone's flag, moves the body, then updates the
 * animations. A killing hit arrives through onKilled, which halts the walk and schedules the
 * removal.
 */
#include "enemies/ground/devhareket.h"

#include "enemies/ground/devinalanikodu.h"
#include "enemies/ground/patrol.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(devhareket);

void devhareket::describe(Fields& f) {
    describeWalker(f);
    f("devinalani", devinalani, FieldUse::Required);
    hearts.describeCount(f);
}

void devhareket::start() {
    hearts.canyeri->setActive(false);
    bindSelf();
    isAttacking = devinalani->devattack;
    hearts.countHearts();
}

void devhareket::frame() {
    choosePatrolAnimation(devinalani->devattack, isDeading, isHurting, isWalking, isAttacking);
    hareketkontrol();
    updateanimations();
}

void devhareket::hareketkontrol() {
    const float dt = deltaTime();
    // patrolTurn comes first so that it is still called when `stop` is 0; only the change of
    // facing is held back then.
    if (patrolTurn(time, yon, dt, 3) && stop != 0)
        object().setLocalScale({static_cast<float>(yon), 1, 1});
    // At 30 frames/s this gives 1/30 × 400 ≈ 13.3 units/s.
    fizik->setVelocity({dt * yon * 400 * stop, fizik->velocity().y});
}

void devhareket::onKilled() {
    playerAnimController->setTrigger("isDeading"_param);
    deadingtrueornot = true;  // never cleared: the death runs here at once
    isDeading = true;
    deadingfunction();
}

void devhareket::deadingfunction() {
    halt();
    removeSoon();
}

}  // namespace tf
