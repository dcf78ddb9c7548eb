/*
 * Opens and closes one hit sensor together with the layer collisions. `contactStay()` closes both,
 * and the derived class has to call `tickSafePeriod()` every frame, or they stay closed.
 */
#include "story/final_hit_sensor.h"

#include "hero/hit_safety.h"
#include "host/game.h"

namespace tf {

void FinalHitSensor::contactStay(Object& other) {
    if (other.tag != "enemy" || !activetimeforattacked || !partnerOpen()) return;
    setEnemyCollisions(game().layers(), kFinalEnemyLayers, false);
    activetimeforattacked = false;
    attacked = !attacked;
    onHit();
}

void FinalHitSensor::describeSafePeriod(Fields& f) {
    f("activetimeforattacked", activetimeforattacked, FieldUse::State);
    f("timeforattacked", timeforattacked, FieldUse::State);
}

bool FinalHitSensor::tickSafePeriod() {
    // The `tf::` is needed: the bare name would find this member, which takes no arguments and
    // hides the free function.
    if (!tf::tickSafePeriod(activetimeforattacked, timeforattacked, deltaTime())) return false;
    setEnemyCollisions(game().layers(), kFinalEnemyLayers, true);
    return true;
}

}  // namespace tf
