#include "story/sonkod1.h"

#include "hero/hit_safety.h"
#include "host/game.h"
#include "host/registry.h"
#include "story/sonkod4.h"

namespace tf {

TF_REGISTER_COMPONENT(sonkod1);

void sonkod1::describe(Fields& f) {
    f("attacked", attacked, FieldUse::State);
    f("activetimeforattacked", activetimeforattacked, FieldUse::State);
    f("timeforattacked", timeforattacked, FieldUse::State);
    f("kod4bool", kod4bool, FieldUse::State);
    f("kod4", kod4, FieldUse::Required);
}

void sonkod1::start() {
    kod4bool = kod4->activetimeforattacked;
}

void sonkod1::frame() {
    kod4bool = kod4->activetimeforattacked;
    if (tickSafePeriod(activetimeforattacked, timeforattacked, deltaTime()))
        setEnemyCollisions(game().layers(), kFinalEnemyLayers, true);
}

void sonkod1::contactStay(Object& other) {
    if (other.tag != "enemy" || !activetimeforattacked || !kod4bool) return;
    setEnemyCollisions(game().layers(), kFinalEnemyLayers, false);
    activetimeforattacked = false;
    attacked = !attacked;
}

}  // namespace tf
