/*
 * Moves a follower in fixed steps and derives its animation from the result. Each step first reads
 * the two sensors while alive, then applies the jump, then either the timed walk-on or the normal
 * following, and last the animation flags. followingFunction starts the walk-on by setting
 * geciciactive, and fixedStep ends it once time2 has reached 1. The jump comes before the
 * horizontal move because the walk-on reads the vertical speed back and passes it on.
 */
#include "enemies/ground/takipedenmonsterkontrol2.h"

#include <cmath>

#include "enemies/ground/chase.h"
#include "enemies/ground/devinalanikodu.h"
#include "enemies/ground/sicramakontrolscript.h"
#include "enemies/ground/takipactive.h"
#include "host/game.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(takipedenmonsterkontrol2);

void takipedenmonsterkontrol2::describe(Fields& f) {
    hearts.describe(f);
    f("devinalani", devinalani, FieldUse::Required);
    f("devtakipobject", devtakipobject, FieldUse::Required);
    describeBody(f);
    describeFlags(f);
    f("followingFunctionActive", followingFunctionActive, FieldUse::State);
    describeDeath(f);
    f("sicramakontrol2", sicramakontrol2, FieldUse::State);
    f("grounded", grounded, FieldUse::State);
    f("jump", jump, FieldUse::State);
    f("fall", fall, FieldUse::State);
    f("sicrama", sicrama, FieldUse::Required);
    f("geciciactive", geciciactive, FieldUse::State);
    f("time2", time2, FieldUse::State);
}

void takipedenmonsterkontrol2::start() {
    game().layers().set(0, 15, false);
    game().layers().set(10, 10, false);
    setUp();
}

void takipedenmonsterkontrol2::fixedStep() {
    const float dt = deltaTime();
    // Starts from the stored reading, so a dying follower, which skips the sensor, still has the
    // last value to act on.
    bool reading = sicramakontrol2;
    if (!isDeading) {
        followingFunctionActive = devtakipobject->takipactivefunction();
        reading = sicrama->sicramafunction();
        sicramakontrol2 = reading;
    }
    // A follower killed over a jump marker keeps rising until it is removed.
    if (reading) fizik->setVelocity({fizik->velocity().x, dt * 1200});

    // geciciactive alone holds following back during the walk-on, since the zone reading above
    // rewrites followingFunctionActive in each step while alive.
    if (geciciactive) {
        if (time2 < 1) {
            time2 += dt;
            const float sx = object().localScale().x;
            const float vy = fizik->velocity().y;
            // The sign of the x scale is the facing direction; the hero's position plays no part
            // until the walk-on ends.
            if (sx > 0)
                fizik->setVelocity({dt * 400 * stop, vy});
            else if (sx < 0)
                fizik->setVelocity({dt * -400 * stop, vy});
        } else {
            // This step only resets the walk-on and its timer; following itself resumes in the
            // next one.
            geciciactive = false;
            time2 = 0;
            followingFunctionActive = true;
        }
    } else if (followingFunctionActive) {
        followingFunction();
    }

    if (!isDeading) animationBool();
    showFlags();
}

void takipedenmonsterkontrol2::followingFunction() {
    const Vec3 hero = anakarakter->position();
    const float speed = deltaTime() * 400 * 1.2f * stop;
    if (walkToward(object(), *fizik, hero.x, 1, speed, 2.25f)) return;
    // With the hero at y = 1 and the follower at y = 3 the difference is −2 and the walk-on
    // starts; at equal height it is 0 and the follower just stops.
    if (hero.y - object().position().y < 0) {
        // The hero is close below: walk on from the next step rather than stand on it.
        geciciactive = true;
        followingFunctionActive = false;
    } else {
        fizik->setVelocity({0, fizik->velocity().y});
    }
}

void takipedenmonsterkontrol2::animationBool() {
    attack = devinalani->devinalanibool();
    if (attack && !isDeading) {
        // One branch sets all the movement flags together, so at most one of them is shown at a
        // time.
        walking = jump = fall = idle = false;
    } else if (!grounded) {
        // Airborne states are tested before walking, as horizontal speed alone would otherwise
        // show a walk in the air. A speed of exactly 0.5 counts as falling.
        if (fizik->velocity().y > 0.5f) {
            jump = true;
            walking = fall = idle = false;
        } else {
            fall = true;
            walking = jump = idle = false;
        }
    } else if (isDeading) {
        // Dying keeps the flags that the death left.
    } else if (std::fabs(fizik->velocity().x) > 0.01f) {
        walking = true;
        jump = fall = idle = false;
    } else {
        idle = true;
        walking = jump = fall = false;
    }
}

void takipedenmonsterkontrol2::showFlags() {
    // The animator's parameter is "walk", although the field is called walking.
    animator->setBool("walk"_param, walking);
    animator->setBool("attack"_param, attack);
    animator->setBool("idle"_param, idle);
    animator->setBool("fall"_param, fall);
    animator->setBool("jump"_param, jump);
}

void takipedenmonsterkontrol2::contactStay(Object& other) {
    // Set on stay, so after the end of one ground contact the next stay on another sets it again.
    if (other.tag == "yer") grounded = true;
}

void takipedenmonsterkontrol2::contactEnd(Object& other) {
    if (other.tag == "yer") grounded = false;
}

void takipedenmonsterkontrol2::clearFlags() {
    idle = walking = attack = jump = fall = false;
}

}  // namespace tf
