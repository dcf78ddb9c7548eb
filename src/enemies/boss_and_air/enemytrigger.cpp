#include "enemies/boss_and_air/enemytrigger.h"

#include "host/game.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(enemytrigger);

void enemytrigger::describe(Fields& f) {
    f("triggerforgame", triggerforgame, FieldUse::State);
}

void enemytrigger::start() {
    // Global: enemies in layer 12 and layer 10 pass through each other from now on.
    game().layers().set(12, 10, false);
}

void enemytrigger::contactBegin(Object& other) {
    if (other.tag == "fire") triggerforgame = !triggerforgame;
}

}  // namespace tf
