#include "enemies/ground/MonsterScript.h"

#include "enemies/ground/monsteralanikodu.h"
#include "enemies/ground/patrol.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(MonsterScript);

void MonsterScript::describe(Fields& f) {
    describeWalker(f);
    f("flyingmonsteralani", flyingmonsteralani, FieldUse::Required);
    hearts.describeCount(f);
}

void MonsterScript::start() {
    // A holder that the level starts visible is hidden a moment into the level.
    startRoutine(isActive2());
    bindSelf();
    isAttacking = flyingmonsteralani->monsterattack;
    hearts.countHearts();
}

void MonsterScript::fixedStep() {
    choosePatrolAnimation(flyingmonsteralani->monsterattack, isDeading, isHurting, isWalking,
                          isAttacking);
    updateanimations();
    hareketkontrol();
}

void MonsterScript::hareketkontrol() {
    // Runs while attacking and while dying too: the attack is an animation only.
    const float dt = deltaTime();
    if (patrolTurn(time, yon, dt, 5) && stop != 0) object().setLocalScale({2.0f * yon, 2, 1});
    fizik->setVelocity({dt * yon * 400 * stop, 0});
}

void MonsterScript::contactBegin(Object& other) {
    HeartedEnemy::contactBegin(other);
    // Any contact carries out a death that is due, not only the killing hit.
    if (deadingtrueornot) {
        isDeading = true;
        deadingtrueornot = false;
        deadingfunction();
    }
}

void MonsterScript::onKilled() {
    deadingtrueornot = true;
    playerAnimController->setTrigger("isDeading"_param);
}

void MonsterScript::deadingfunction() {
    halt();
    fizik->setGravityScale(1);
    removeSoon();
}

Routine MonsterScript::isActive2() {
    co_await wait(0.1);
    hearts.canyeri->setActive(false);
}

}  // namespace tf
