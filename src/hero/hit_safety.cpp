/*
 * Works on state that the hit sensors own: switches layer collisions, times the safe period and
 * sets the material of the hero's capsule. A sensor closes itself on a hit and then calls
 * tickSafePeriod each frame until it reports the end.
 */
#include "hero/hit_safety.h"

#include "host/collider.h"
#include "host/layer_rules.h"
#include "host/object.h"

namespace tf {

void setEnemyCollisions(LayerRules& layers, std::span<const int> enemyLayers, bool collide) {
    for (int layer : enemyLayers) layers.set(kHeroLayer, layer, collide);
}

bool tickSafePeriod(bool& open, float& elapsed, float dt) {
    if (open) return false;
    elapsed += dt;
    // The comparison is strict: at exactly 4 s the sensor stays closed for one more frame.
    if (elapsed <= kSafeSeconds) return false;
    open = true;
    elapsed = 0;
    return true;
}

Collider& heroCapsule(const Ref<Collider>& given) {
    Collider& first = *given;
    for (const auto& c : given.object()->colliders())
        if (c->shape == ShapeKind::Capsule) return *c;
    return first;
}

void applyFriction(Collider& c, const FrictionMaterial& m) {
    if (!(c.material() == m)) c.setMaterial(m);
}

void HeroFrictions::describe(Fields& f) {
    f("friction", friction);
    f("smallFriction", smallFriction);
    f("notFriction", notFriction);
    f("capsule2D", capsule2D, FieldUse::Required);
}

void HeroFrictions::apply(const FrictionMaterial& m) const {
    applyFriction(heroCapsule(capsule2D), m);
}

}  // namespace tf
