/*
 * Second hit sensor of the final-scene hero, which also picks the friction and tints the hero
 * after a hit. A hit starts a routine that dims the sprite, and the frame call restores it when
 * the safe period reports its end.
 */
#include "story/sonkod4.h"

#include <cmath>

#include "hero/hit_safety.h"
#include "host/collider.h"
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
    describeSafePeriod(f);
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

    // Only an axis of exactly 1 or −1 counts: 0.9 still selects the normal friction, while 1
    // selects notFriction on the ground and smallFriction in the air.
    const bool fullyHeld = std::fabs(input().axis("Horizontal")) == 1.0f;
    frictions.apply(fullyHeld ? (newgrounded ? frictions.notFriction : frictions.smallFriction)
                              : frictions.friction);

    if (tickSafePeriod()) anakarakter.as<SpriteRenderer>()->color = kHeroShown;
}

void sonkod4::onHit() {
    log().write("111");
    startRoutine(colorControll());
}

Routine sonkod4::colorControll() {
    // The tint follows the hit by 0.08 s and then stays until frame() resets the colour.
    co_await wait(0.08);
    anakarakter.as<SpriteRenderer>()->color = kHeroHalfShown;
}

}  // namespace tf
