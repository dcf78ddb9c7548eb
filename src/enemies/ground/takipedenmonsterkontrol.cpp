/*
 * Runs a guard, chase and return cycle as a small state machine. frame reads the chase zone and
 * sets the mode flags; fixedStep runs at most one mode function from them, then picks and shows
 * the animation. onetime links the two: a chase sets it, and reaching the post clears it, which
 * lets frame go back to guard duty. setUp has to run in start before the steps use the body and
 * animator.
 */
#include "enemies/ground/takipedenmonsterkontrol.h"

#include <cmath>

#include "enemies/ground/chase.h"
#include "enemies/ground/devtakipkontrol.h"
#include "enemies/ground/patrol.h"
#include "host/game.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(takipedenmonsterkontrol);

void takipedenmonsterkontrol::describe(Fields& f) {
    hearts.describe(f);
    f("nobetyeri", nobetyeri, FieldUse::Required);
    f("devtakipobject", devtakipobject, FieldUse::Required);
    describeBody(f);
    f("time", time, FieldUse::State);
    f("yon", yon, FieldUse::State);
    describeFlags(f);
    f("nobetFunctionActive", nobetFunctionActive, FieldUse::State);
    f("followingFunctionActive", followingFunctionActive, FieldUse::State);
    f("goToNobetYeriFunctionActive", goToNobetYeriFunctionActive, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
    describeDeath(f);
}

void takipedenmonsterkontrol::start() {
    game().layers().set(10, 14, false);
    game().layers().set(10, 10, false);
    setUp();
}

void takipedenmonsterkontrol::frame() {
    const bool devfollow = devtakipobject->devfollow;
    // Copied before the dying check, so this flag goes on following the zone during death while
    // the other modes stay frozen.
    followingFunctionActive = devfollow;
    if (isDeading) return;
    if (devfollow) {
        nobetFunctionActive = false;
        goToNobetYeriFunctionActive = false;
        onetime = true;
    } else if (onetime) {
        nobetFunctionActive = false;
        goToNobetYeriFunctionActive = true;
    } else {
        // Guard duty wins over a return flag left set from the last arrival.
        nobetFunctionActive = true;
    }
}

void takipedenmonsterkontrol::fixedStep() {
    if (!isDeading) {
        // The order matters because the return flag can still be set during guard duty; testing
        // guard duty first keeps the monster from walking back again.
        if (nobetFunctionActive)
            nobetFunction();
        else if (followingFunctionActive)
            followingFunction();
        else if (goToNobetYeriFunctionActive)
            goToNobetYeriFunction();
    }
    // Comes after the mode function, because it judges walking by the velocity that function may
    // just have set.
    animationBool();
    showFlags();
}

void takipedenmonsterkontrol::nobetFunction() {
    const float dt = deltaTime();
    if (patrolTurn(time, yon, dt, 3)) {
        // The turn also sets the monster 4 units on in its new direction, at depth 0.
        const Vec3 p = object().position();
        // Turning at x = 10 while walking right makes yon −1, so the monster is placed at x = 6
        // and its scale mirrored to −1.
        object().setPosition({p.x + 4.0f * yon, p.y, 0});
        object().setLocalScale({static_cast<float>(yon), 1, 1});
    }
    const Vec2 v = fizik->velocity();
    // stop scales the vertical speed too, so 0 holds the body still on both axes.
    fizik->setVelocity({dt * yon * 400 * stop, v.y * stop});
}

void takipedenmonsterkontrol::followingFunction() {
    const float speed = deltaTime() * 420 * stop;
    if (walkToward(object(), *fizik, anakarakter->position().x, 0.1f, speed, 1)) return;
    // Close to the hero the x scale is kept, so the monster goes on facing the way it last walked;
    // only horizontal speed is zeroed.
    object().setLocalScale({object().localScale().x, 1, 1});
    fizik->setVelocity({0, fizik->velocity().y});
}

void takipedenmonsterkontrol::goToNobetYeriFunction() {
    const float speed = deltaTime() * 400 * stop;
    if (walkToward(object(), *fizik, nobetyeri->position().x, 8, speed, 1)) return;
    // Arrived: guard duty starts to the right from the next frame call; the velocity of
    // this step is left as it was.
    object().setLocalScale({1, 1, 1});
    onetime = false;
    // A zeroed timer gives the first guard leg its full 3 s.
    time = 0;
    yon = 1;
}

void takipedenmonsterkontrol::animationBool() {
    // Attack hides walking in the animation only; the mode function has already moved the body in
    // this step.
    if (attack && !isDeading) {
        idle = false;
        walking = false;
    } else if (isDeading) {
        // Dying keeps the flags that the death left.
    } else if (std::fabs(fizik->velocity().x) > 0.01f) {
        idle = false;
        walking = true;
    } else {
        walking = false;
        idle = true;
    }
}

void takipedenmonsterkontrol::showFlags() {
    animator->setBool("walking"_param, walking);
    animator->setBool("attack"_param, attack);
    animator->setBool("idle"_param, idle);
}

void takipedenmonsterkontrol::clearFlags() {
    idle = false;
    walking = false;
    attack = false;
}

}  // namespace tf
