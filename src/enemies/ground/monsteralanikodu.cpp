/*
 * Holds the hero-inside flag that MonsterScript polls in every fixed step; the zone itself never
 * calls the monster, so a change shows at its next step.
 */
#include "enemies/ground/monsteralanikodu.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(monsteralanikodu);

void monsteralanikodu::describe(Fields& f) {
    f("monsterattack", monsterattack, FieldUse::State);
}

void monsteralanikodu::areaEnter(Object& other) {
    if (other.tag == "anakarakter") monsterattack = true;
}

void monsteralanikodu::areaLeave(Object& other) {
    if (other.tag == "anakarakter") monsterattack = false;
}

}  // namespace tf
