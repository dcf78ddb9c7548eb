#include "story/sonkod4.h"

#include <cmath>

#include "hero/hit_safety.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/log.h"
#include "host/registry.h"
#include "host/sprite.h"
#include "story/sonanakarakterkontrol.h"
#include "story/sonkod1.h"

namespace tf {

TF_REGISTER_COMPONENT(sonkod4);

void sonkod4::describe(Fields& f) {
    f("attacked", attacked, FieldUse::State);
    frictions.describe(f);
    f("anakarakter", anakarakter, FieldUse::Required);
    f("activetimeforattacked", activetimeforattacked, FieldUse::State);
    f("timeforattacked", timeforattacked, FieldUse::State);
    f("kod1bool", kod1bool, FieldUse::State);
    f("kod1", kod1, FieldUse::Required);
    f("newgrounded", newgrounded, FieldUse::State);
}

void sonkod4::start() {
    kod1bool = kod1->activetimeforattacked;
}

void sonkod4::frame() {
    newgrounded = anakarakter.as<sonanakarakterkontrol>()->newGrounded;
    kod1bool = kod1->activetimeforattacked;

    const bool fullyHeld = std::fabs(input().axis("Horizontal")) == 1.0f;
    frictions.apply(fullyHeld ? (newgrounded ? frictions.notFriction : frictions.smallFriction)
                              : frictions.friction);

    if (tickSafePeriod(activetimeforattacked, timeforattacked, deltaTime())) {
        anakarakter.as<SpriteRenderer>()->color = kHeroShown;
        setEnemyCollisions(game().layers(), kFinalEnemyLayers, true);
    }
}

void sonkod4::contactStay(Object& other) {
    if (other.tag != "enemy" || !activetimeforattacked || !kod1bool) return;
    setEnemyCollisions(game().layers(), kFinalEnemyLayers, false);
    activetimeforattacked = false;
    log().write("111");
    attacked = !attacked;
    startRoutine(colorControll());
}

Routine sonkod4::colorControll() {
    co_await wait(0.08);
    anakarakter.as<SpriteRenderer>()->color = kHeroHalfShown;
}

}  // namespace tf
