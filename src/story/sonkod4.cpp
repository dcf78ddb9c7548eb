#include "story/sonkod4.h"

#include <cmath>

#include "host/collider.h"
#include "host/game.h"
#include "host/log.h"
#include "host/registry.h"
#include "host/sprite.h"
#include "story/sonanakarakterkontrol.h"
#include "story/sonkod1.h"

namespace tf {

TF_REGISTER_COMPONENT(sonkod4);

namespace {
constexpr int kHeroLayer = 8;
constexpr int kEnemyLayer = 10;
constexpr float kSafeSeconds = 4;
constexpr Color kShown{0.8f, 0.8f, 0.8f, 1};
constexpr Color kHalfShown{0.8f, 0.8f, 0.8f, 0.5f};
}  // namespace

void sonkod4::describe(Fields& f) {
    f("attacked", attacked, FieldUse::State);
    f("friction", friction);
    f("smallFriction", smallFriction);
    f("notFriction", notFriction);
    f("capsule2D", capsule2D, FieldUse::Required);
    f("anakarakter", anakarakter, FieldUse::Required);
    f("activetimeforattacked", activetimeforattacked, FieldUse::State);
    f("timeforattacked", timeforattacked, FieldUse::State);
    f("kod1bool", kod1bool, FieldUse::State);
    f("kod1", kod1, FieldUse::Required);
    f("newgrounded", newgrounded, FieldUse::State);
}

Collider& sonkod4::capsule() const {
    Collider& first = *capsule2D;
    for (const auto& c : capsule2D.object()->colliders())
        if (c->shape == ShapeKind::Capsule) return *c;
    return first;
}

void sonkod4::start() {
    kod1bool = kod1->activetimeforattacked;
}

void sonkod4::frame() {
    newgrounded = anakarakter.as<sonanakarakterkontrol>()->newGrounded;
    kod1bool = kod1->activetimeforattacked;

    const bool fullyHeld = std::fabs(input().axis("Horizontal")) == 1.0f;
    const FrictionMaterial& chosen =
        fullyHeld ? (newgrounded ? notFriction : smallFriction) : friction;
    Collider& c = capsule();
    if (!(c.material() == chosen)) c.setMaterial(chosen);

    if (!activetimeforattacked) {
        timeforattacked += deltaTime();
        if (timeforattacked > kSafeSeconds) {
            anakarakter.as<SpriteRenderer>()->color = kShown;
            game().layers().set(kHeroLayer, kEnemyLayer, true);
            activetimeforattacked = true;
            timeforattacked = 0;
        }
    }
}

void sonkod4::contactStay(Object& other) {
    if (other.tag != "enemy" || !activetimeforattacked || !kod1bool) return;
    game().layers().set(kHeroLayer, kEnemyLayer, false);
    activetimeforattacked = false;
    log().write("111");
    attacked = !attacked;
    startRoutine(colorControll());
}

Routine sonkod4::colorControll() {
    co_await wait(0.08);
    anakarakter.as<SpriteRenderer>()->color = kHalfShown;
}

}  // namespace tf
