/*
 * Shared pieces of the two following monsters: field lists, set-up and the reactions to a hit. The
 * derived class supplies clearFlags and showFlags, which the death sequence calls.
 */
#include "enemies/ground/following_monster.h"

namespace tf {

void FollowingMonster::describeBody(Fields& f) {
    f("animator", animator, FieldUse::State);
    f("anakarakter", anakarakter, FieldUse::Required);
    f("fizik", fizik, FieldUse::State);
}

void FollowingMonster::describeFlags(Fields& f) {
    f("stop", stop, FieldUse::State);
    f("walking", walking, FieldUse::State);
    f("attack", attack, FieldUse::State);
    f("idle", idle, FieldUse::State);
}

void FollowingMonster::describeDeath(Fields& f) {
    f("deadingtrueornot", deadingtrueornot, FieldUse::State);
    f("isDeading", isDeading, FieldUse::State);
}

// Binds `fizik` and `animator` to this monster's own object, so both are empty until the derived
// start call has run this.
void FollowingMonster::setUp() {
    fizik.reset(object().weak_from_this());
    hearts.countHearts();
    animator.reset(object().weak_from_this());
    hearts.hideLater(*this);
}

void FollowingMonster::onHurt() {
    animator->setTrigger("hurting"_param);
}

void FollowingMonster::onKilled() {
    isDeading = true;
    clearFlags();
    stop = 0;
    // Must follow clearFlags, which changes the fields; this hands the cleared values to the
    // animator before "die" is triggered.
    showFlags();
    animator->setTrigger("die"_param);
    removeSoon();
}

}  // namespace tf
