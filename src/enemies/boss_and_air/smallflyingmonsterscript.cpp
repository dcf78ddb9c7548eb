#include "enemies/boss_and_air/smallflyingmonsterscript.h"

#include "enemies/boss_and_air/makeactivescript.h"
#include "host/animator.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/registry.h"
#include "host/sprite.h"

namespace tf {

TF_REGISTER_COMPONENT(smallflyingmonsterscript);

namespace {
// x velocity = frame time × kSpeedFactor × active × stop × yon.
constexpr float kSpeedFactor = -200.0f * 8.0f;
// Small flyers (layer 13) pass through the default layer, each other, the other enemy
// layers and layer 9 (boulders); the rule is global and outlives the flyer. The hero's
// fire must therefore sit in a layer outside this list to hit them.
constexpr int kFlyerLayer = 13;
constexpr int kLayersPassedThrough[] = {0, 13, 10, 9, 12};

}  // namespace

void smallflyingmonsterscript::describe(Fields& f) {
    f.looksUp("MakeMonsterActive");
    f("fizik", fizik, FieldUse::State);
    f("active", active);
    f("stop", stop, FieldUse::State);
    f("makeactiveobject", makeactiveobject, FieldUse::State);
    f("yon", yon);
    f("onetime", onetime, FieldUse::State);
    f("cc", cc, FieldUse::State);
}

Collider& smallflyingmonsterscript::polygon() const {
    for (const auto& c : object().colliders())
        if (c->shape == ShapeKind::Polygon) return *c;
    throw MissingReference("polygon collider: object has no such part");
}

void smallflyingmonsterscript::start() {
    makeactiveobject = find("MakeMonsterActive");
    fizik = self().as<Body>();
    fizik.setLabel("fizik");
    for (int layer : kLayersPassedThrough) game().layers().set(kFlyerLayer, layer, false);
    self().as<Animator>()->enabled = false;
    self().as<SpriteRenderer>()->enabled = false;
}

void smallflyingmonsterscript::frame() {
    if (makeactiveobject.as<makeactivescript>()->makeactivefunction()) active = 1;
    const float x = deltaTime() * kSpeedFactor * static_cast<float>(active * stop * yon);
    fizik->setVelocity({x, fizik->velocity().y});
    if (active == cc && onetime) {
        onetime = false;
        self().as<Animator>()->enabled = true;
        self().as<SpriteRenderer>()->enabled = true;
    }
}

void smallflyingmonsterscript::contactBegin(Object& other) {
    if (other.tag == "fire") {
        stop = 0;
        fizik->setGravityScale(4);
        self().as<Animator>()->setTrigger("dead"_param);
        polygon().setEnabled(false);
        startRoutine(dead());
    }
    if (other.tag == "etraf") polygon().setTrigger(true);
}

void smallflyingmonsterscript::areaLeave(Object& other) {
    if (other.tag == "etraf") polygon().setTrigger(false);
}

Routine smallflyingmonsterscript::dead() {
    co_await wait(3);
    destroy(object());
}

}  // namespace tf
