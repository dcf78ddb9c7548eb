/*
 * Runs the boss from one clock: each fixed step timekarar() turns the clock into phase flags, and
 * hareketkontrol() then runs the one function those flags pick. The fire and lane functions keep
 * timers of their own, which other phases reset for the next round. Hits come in through
 * contactBegin(), and the hooks onHurt() and onKilled() restart the clock or end the stepping for
 * good.
 */
#include "enemies/boss_and_air/iskeletkontrol.h"

#include "host/game.h"
#include "host/registry.h"
#include "host/scene.h"

namespace tf {

TF_REGISTER_COMPONENT(iskeletkontrol);

namespace {
constexpr int kLanes = 5;
// Lane 4 is never the safe lane: the draw covers lanes 0 to 3 only.
constexpr int kSafeLanes = 4;
}  // namespace

void iskeletkontrol::describe(Fields& f) {
    f("time", time, FieldUse::State);
    f("attack1", attack1, FieldUse::State);
    f("attack2", attack2, FieldUse::State);
    f("idle", idle, FieldUse::State);
    f("attack1time", attack1time, FieldUse::State);
    f("attack2time", attack2time, FieldUse::State);
    f("animator", animator, FieldUse::State);
    f("iskeletkalkani", iskeletkalkani, FieldUse::Required);
    f("fire", fire, FieldUse::Required);
    f("fireplace", fireplace, FieldUse::Required);
    f("yildirimlar", yildirimlar);
    f("onaylar", onaylar);
    f("carpilar", carpilar);
    f("attack2sira", attack2sira, FieldUse::State);
    f("random", random, FieldUse::State);
    f("boolattac2trigger", boolattac2trigger, FieldUse::State);
    hearts.describeHearts(f);
    hearts.describeHolder(f);
    hearts.describeCount(f, FieldUse::Scene);
    f("isDeading", isDeading, FieldUse::State);
    f("attack1active", attack1active, FieldUse::State);
    f("zaman", zaman, FieldUse::State);
}

void iskeletkontrol::start() {
    animator = self().as<Animator>();
    animator.setLabel("animator");
    hearts.cansayisi = 8;
}

void iskeletkontrol::fixedStep() {
    if (isDeading) return;
    idle = true;
    timekarar();
    hareketkontrol();
}

void iskeletkontrol::timekarar() {
    const float dt = deltaTime();
    if (time < 7.5f) {
        iskeletkalkani->setActive(true);
        attack1 = true;
        attack2 = false;
        time += dt;
    } else if (time < 20.5f) {
        // The shield stays as the fire phase left it.
        attack1 = false;
        attack2 = true;
        time += dt;
    } else if (time < 25.5f) {
        iskeletkalkani->setActive(false);
        attack1 = false;
        attack2 = false;
        time += dt;
    } else {
        // The wrap step only resets the clock; the phase flags keep the rest phase.
        time = 0;
    }
}

void iskeletkontrol::hareketkontrol() {
    if (attack1)
        attack1function();
    else if (attack2)
        attack2function();
    else
        idlefunction();
}

// The first shot after a rest waits until the timer passes 2.5 s; attack1active then shortens the
// gap to 0.95 s. A full 7.5 s phase has shots at about 2.5, 3.45, 4.4, 5.35, 6.3 and 7.25 s.
void iskeletkontrol::attack1function() {
    attack1time += deltaTime();
    bool shoot = false;
    if (attack1time > 2.5f) {
        attack1active = true;
        shoot = true;
    } else if (attack1active && attack1time >= 0.95f) {
        shoot = true;
    }
    if (!shoot) return;
    animator->setTrigger("attack"_param);
    attack1time = 0;
    startRoutine(fireolustur());
}

Routine iskeletkontrol::fireolustur() {
    co_await wait(zaman);
    instantiate(fire, fireplace->position());
}

void iskeletkontrol::attack2function() {
    attack1time = 0;
    attack2time += deltaTime();
    // attack2time counts lane-phase time only: the markers come at 1 s and the lightning at 8.5 s,
    // which leaves about 7.5 s to reach the safe lane. In an unbroken cycle the lightning starts
    // at about 16 on the main clock and lasts until the rest phase at 20.5.
    if (attack2time >= 1 && attack2sira == 1) {
        attack2sira = 2;
        random = game().random().range(0, kSafeLanes);
        for (int i = 0; i < kLanes; ++i)
            if (i != random) carpilar.at(i)->setActive(true);
        onaylar.at(random)->setActive(true);
        return;
    }
    if (attack2time >= 8.5f && attack2sira == 2) {
        // The block around this runs again in each step until the phase ends; the flag lets the
        // animation trigger fire once per lane attack.
        if (boolattac2trigger) {
            boolattac2trigger = false;
            animator->setTrigger("attack2"_param);
        }
        for (int i = 0; i < kLanes; ++i)
            if (i != random) carpilar.at(i)->setActive(false);
        onaylar.at(random)->setActive(false);
        for (int i = 0; i < kLanes; ++i)
            if (i != random) yildirimlar.at(i)->setActive(true);
    }
}

// Rearms the lane attack as well as clearing the lightning: without attack2sira back at 1, the
// next lane phase would draw no new lane and show no markers.
void iskeletkontrol::idlefunction() {
    attack1active = false;
    for (int i = 0; i < kLanes; ++i) yildirimlar.at(i)->setActive(false);
    attack2sira = 1;
    boolattac2trigger = true;
    attack2time = 0;
    animator->setBool("idle"_param, idle);
}

void iskeletkontrol::contactBegin(Object& other) {
    // Once dying, hits no longer even show the holder. The count is never seen at 0: the
    // final chapter watches for the drop to −1.
    if (isDeading) return;
    HeartedEnemy::contactBegin(other);
}

// With the clock at 0 the next step enters the fire phase and raises the shield, so a hit in the
// rest phase ends that opening early.
void iskeletkontrol::onHurt() {
    time = 0;
    animator->setTrigger("hurt"_param);
}

void iskeletkontrol::onKilled() {
    isDeading = true;
    deadingfunction();
}

void iskeletkontrol::deadingfunction() {
    animator->setBool("idle"_param, false);
    animator->setTrigger("die"_param);
    removeSoon();
}

}  // namespace tf
