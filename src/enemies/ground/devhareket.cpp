#include "enemies/ground/devhareket.h"

#include "enemies/ground/devinalanikodu.h"
#include "enemies/ground/patrol.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(devhareket);

void devhareket::describe(Fields& f) {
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
    f("devinalani", devinalani, FieldUse::Required);
    hearts.describeCount(f);
}

void devhareket::start() {
    hearts.canyeri->setActive(false);
    playerAnimController.reset(object().weak_from_this());
    fizik.reset(object().weak_from_this());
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
    if (patrolTurn(time, yon, dt, 3) && stop != 0)
        object().setLocalScale({static_cast<float>(yon), 1, 1});
    fizik->setVelocity({dt * yon * 400 * stop, fizik->velocity().y});
}

void devhareket::updateanimations() {
    playerAnimController->setBool("isAttacking", isAttacking);
    playerAnimController->setBool("isWalking", isWalking);
}

void devhareket::onHurt() {
    playerAnimController->setTrigger("isHurting");
}

void devhareket::onKilled() {
    playerAnimController->setTrigger("isDeading");
    deadingtrueornot = true;  // never cleared: the death runs here at once
    isDeading = true;
    deadingfunction();
}

void devhareket::deadingfunction() {
    isWalking = false;
    stop = 0;
    isAttacking = false;
    updateanimations();
    removeSoon();
}

}  // namespace tf
