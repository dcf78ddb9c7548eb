/*
 * Drives a zombie through dormant, rising, following and dying stages, all decided in frame. start
 * leaves gravity and the collider off; frame then waits for the activation zone, counts the rise,
 * and only after that turns both on and follows. A fire contact merely sets die, which the next
 * frame call turns into isDeading, and from then on frame does nothing. Two routines, one started
 * by the other, finish the death.
 */
#include "enemies/ground/zombieControllScript.h"

#include "enemies/ground/chase.h"
#include "enemies/ground/zombiealani.h"
#include "enemies/ground/zombiemakeactive.h"
#include "host/game.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(zombieControllScript);

void zombieControllScript::describe(Fields& f) {
    f("time", time, FieldUse::State);
    f("fizik", fizik, FieldUse::State);
    f("colliderim", colliderim, FieldUse::State);
    f("anakarakter", anakarakter, FieldUse::State);
    f("zombieAlaniObject", zombieAlaniObject, FieldUse::Required);
    f("animator", animator, FieldUse::State);
    f("zombieactive", zombieactive, FieldUse::Required);
    f("isAttacking", isAttacking, FieldUse::State);
    f("isWalking", isWalking, FieldUse::State);
    f("die", die, FieldUse::State);
    f("isDeading", isDeading, FieldUse::State);
    f.looksUp("anakarakter");
}

void zombieControllScript::start() {
    animator.reset(object().weak_from_this());
    anakarakter = find("anakarakter");
    fizik.reset(object().weak_from_this());
    fizik->setGravityScale(0);
    colliderim.reset(object().weak_from_this());
    colliderim->setEnabled(false);
    game().layers().set(10, 10, true);
    game().layers().set(10, 4, false);
}

void zombieControllScript::frame() {
    if (isDeading) return;
    // Tested before the zone and the rise, so a pending hit is handled first. Setting isDeading
    // here also makes the routine start only once, even if another hit sets die again.
    if (die) {
        die = false;
        isDeading = true;
        isAttacking = false;
        isWalking = false;
        animator->setBool("isWalking"_param, false);
        animator->setBool("isAttacking"_param, false);
        animator->setTrigger("isDeading"_param);
        startRoutine(diefunction());
        return;
    }
    if (!zombieactive->zombieactivefunction()) return;  // dormant
    const float dt = deltaTime();
    if (time < 2) {
        time += dt;
        // The rising speed depends on frame time: 0.02 s gives 6 units/s, 0.01 s gives 3.
        fizik->setVelocity({0, dt * 300});
        return;
    }
    // Repeated in each frame call after the rise; the isDeading return above keeps these two lines
    // from undoing what diefunction switches off.
    fizik->setGravityScale(10);
    colliderim->setEnabled(true);
    followingFunction();
    isAttacking = zombieAlaniObject->zombiealanifunction();
    animationControll();
}

void zombieControllScript::followingFunction() {
    const float speed = deltaTime() * 400;
    if (walkToward(object(), *fizik, anakarakter->position().x, 0.1f, speed, 1.5f)) return;
    // Keeps the x scale and so the facing, while y stays at the zombie's height of 1.5.
    object().setLocalScale({object().localScale().x, 1.5f, 1});
    fizik->setVelocity({0, fizik->velocity().y});
}

void zombieControllScript::animationControll() {
    // Attacking replaces the walk in the animation only, since followingFunction has already run
    // in this frame call.
    isWalking = !isAttacking;
    animator->setBool("isWalking"_param, isWalking);
    animator->setBool("isAttacking"_param, isAttacking);
}

void zombieControllScript::contactBegin(Object& other) {
    if (other.tag != "fire") return;
    die = true;
    colliderim->setOffset({0, 1.1f});
}

Routine zombieControllScript::diefunction() {
    // Gravity and the collider stay on for these 0.4 s; after them the body is stopped and left in
    // place for the 2 s of dietime.
    co_await wait(0.4);
    fizik->setGravityScale(0);
    fizik->setVelocity({0, 0});
    colliderim->setEnabled(false);
    startRoutine(dietime());
}

Routine zombieControllScript::dietime() {
    co_await wait(2);
    destroy(object());
}

}  // namespace tf
