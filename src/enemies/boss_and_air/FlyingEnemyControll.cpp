/*
 * Picks an object's facing from its body's horizontal velocity, read once in start(), so later
 * changes of direction do not turn it.
 */
#include "enemies/boss_and_air/FlyingEnemyControll.h"

#include "host/log.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(FlyingEnemyControll);

void FlyingEnemyControll::describe(Fields& f) {
    f("fizik", fizik, FieldUse::State);
}

void FlyingEnemyControll::start() {
    fizik = self().as<Body>();
    fizik.setLabel("fizik");
    const float vx = fizik->velocity().x;
    if (vx > 0) {
        object().setLocalScale({1, 1, 1});
    } else if (vx < 0) {
        log().write("ee");
        object().setLocalScale({-1, 1, 1});
    }
}

}  // namespace tf
