/*
 * Turns contacts of the sensor into hits, stars and the level end, and picks the capsule's
 * friction from the hero's motion. A hit closes the sensor through activetimeforattacked, and
 * frame reopens it once the safe period has run out, so the collisions and the tint that a hit
 * changes are restored there. After finishplace is set, neither kind of enemy has an effect.
 */
#include "hero/kod4.h"

#include <cmath>

#include "hero/anakarakterkontrol.h"
#include "hero/hit_safety.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/registry.h"
#include "host/sprite.h"

namespace tf {

TF_REGISTER_COMPONENT(kod4);

void kod4::describe(Fields& f) {
    f("grounded", grounded);
    f("attacked", attacked, FieldUse::State);
    frictions.describe(f);
    f("anakarakter", anakarakter, FieldUse::Required);
    f("directlydeadbool", directlydeadbool, FieldUse::State);
    f("activetimeforattacked", activetimeforattacked, FieldUse::State);
    f("timeforattacked", timeforattacked, FieldUse::State);
    f("cansayisi", cansayisi, FieldUse::State);
    f("newgrounded", newgrounded, FieldUse::State);
    f("finishplace", finishplace, FieldUse::State);
    f("yildizbool", yildizbool, FieldUse::State);
}

void kod4::frame() {
    const anakarakterkontrol& hero = *anakarakter.as<anakarakterkontrol>();
    newgrounded = hero.motion.newGrounded;

    // The run command is −1, 0 or 1, so an exact comparison is enough.
    const bool arrowHeld = std::fabs(hero.motion.horizontal) == 1.0f;
    const bool howling = hero.abilities.wolfhareketiptal;
    const FrictionMaterial* chosen = nullptr;
    if (arrowHeld && newgrounded && !howling)
        chosen = &frictions.notFriction;
    else if (howling)
        chosen = &frictions.friction;
    else if (!newgrounded && arrowHeld)
        chosen = &frictions.smallFriction;
    else if (!arrowHeld && newgrounded)
        chosen = &frictions.friction;
    // In the air with no arrow held the material stays as it is.
    if (chosen) frictions.apply(*chosen);

    // True in a single frame per hit, so the tint and the collisions are restored once, not every
    // frame.
    if (tickSafePeriod(activetimeforattacked, timeforattacked, deltaTime())) {
        anakarakter.as<SpriteRenderer>()->color = kHeroShown;
        setEnemyCollisions(game().layers(), kLevelEnemyLayers, true);
    }
}

void kod4::areaStay(Object& other) {
    hitBy(other);
}
void kod4::contactStay(Object& other) {
    hitBy(other);
}

void kod4::hitBy(const Object& other) {
    // The stay callbacks repeat while an enemy overlaps; the closed sensor makes the whole overlap
    // cost one hit per safe period.
    if (other.tag != "enemy" || !activetimeforattacked || finishplace) return;
    --cansayisi;
    setEnemyCollisions(game().layers(), kLevelEnemyLayers, false);
    activetimeforattacked = false;
    attacked = !attacked;
    startRoutine(colorControll());
}

Routine kod4::colorControll() {
    // The count is read after the wait: the first two hits leave 2 and 1 and tint the hero, the
    // third leaves 0.
    co_await wait(0.08);
    // The last hit kills: the hero is not flashed then.
    if (cansayisi >= 1) anakarakter.as<SpriteRenderer>()->color = kHeroHalfShown;
}

void kod4::areaEnter(Object& other) {
    if (other.tag == "gucluenemy" && !finishplace) directlydeadbool = true;
    if (other.tag == "yildiz") {
        destroy(other);
        yildizbool = !yildizbool;
    }
    if (other.tag == "finishplace") finishplace = true;
}

}  // namespace tf
