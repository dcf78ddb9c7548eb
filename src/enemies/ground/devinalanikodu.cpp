/*
 * Keeps the hero-inside flag, which devhareket polls, and pushes each change of it to a guarding
 * monster through tellMonster.
 */
#include "enemies/ground/devinalanikodu.h"

#include "enemies/ground/takipedenmonsterkontrol.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(devinalanikodu);

void devinalanikodu::describe(Fields& f) {
    f("devattack", devattack, FieldUse::State);
    f("akillidev", akillidev);
}

void devinalanikodu::areaEnter(Object& other) {
    // A repeated entry ends here, so the monster's `attack` is written only when the flag changes.
    if (other.tag != "anakarakter" || devattack) return;
    devattack = true;
    tellMonster(true);
}

void devinalanikodu::areaLeave(Object& other) {
    // After two entries the first leave already clears the flag; the second is ignored.
    if (other.tag != "anakarakter" || !devattack) return;
    devattack = false;
    tellMonster(false);
}

void devinalanikodu::tellMonster(bool attack) const {
    // A giant's or a follower's zone has no monster to tell.
    if (auto* monster = akillidev.as<takipedenmonsterkontrol>().get()) monster->attack = attack;
}

}  // namespace tf
