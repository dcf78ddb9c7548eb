#include "story/sonkod1.h"

#include "host/game.h"
#include "host/registry.h"
#include "story/sonkod4.h"

namespace tf {

TF_REGISTER_COMPONENT(sonkod1);

namespace {
constexpr int kHeroLayer = 8;
constexpr int kEnemyLayer = 10;
constexpr float kSafeSeconds = 4;
}  // namespace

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
    if (!activetimeforattacked) {
        timeforattacked += deltaTime();
        if (timeforattacked > kSafeSeconds) {
            game().layers().set(kHeroLayer, kEnemyLayer, true);
            activetimeforattacked = true;
            timeforattacked = 0;
        }
    }
}

void sonkod1::contactStay(Object& other) {
    if (other.tag != "enemy" || !activetimeforattacked || !kod4bool) return;
    game().layers().set(kHeroLayer, kEnemyLayer, false);
    activetimeforattacked = false;
    attacked = !attacked;
}

}  // namespace tf
