// Before each step: what code changed since the last one (poses carried by parents,
// layers, trigger flags, body fields, forces, bullets) reaches Box2D.
#include <algorithm>

#include "host/physics_world_impl.h"

namespace tf {

void PhysicsWorld::Impl::syncPose(BodyRec& r) {
    if (!r.b2) return;
    Object& x = *r.object;
    const Vec2 p = x.position().xy();
    const float a = x.rotation() * kDegToRad;
    const bool placed = fits(b2Vec2(p.x, p.y)) && std::isfinite(a);
    const bool active = x.activeInHierarchy() && placed;
    if (r.b2->IsEnabled() != active) r.b2->SetEnabled(active);
    if (!placed) return;
    const b2Vec2 cur = r.b2->GetPosition();
    // The object was written from the body after the last step; degrees and back may
    // differ in the last bit, which is no move.
    if (std::abs(cur.x - p.x) > 1e-6f || std::abs(cur.y - p.y) > 1e-6f ||
        std::abs(r.b2->GetAngle() - a) > 1e-6f)
        r.b2->SetTransform({p.x, p.y}, a);
}

void PhysicsWorld::Impl::kick() {
    b2CircleShape s;
    s.m_radius = 0.01f;
    b2Fixture* f = kicker->CreateFixture(&s, 0);
    kicker->DestroyFixture(f);
}

void PhysicsWorld::Impl::beforeStep(float dt) {
    const bool rulesChanged = rules.version() != ruleVersion;
    ruleVersion = rules.version();
    for (BodyRec* r : order) {
        if (r->followsParent) syncPose(*r);
        bool refresh = false;
        for (Collider::Impl* c : r->colliders) {
            // Layers and trigger flags are plain fields: look whether code changed them.
            if (rulesChanged || c->layer != c->object->layer) {
                c->layer = c->object->layer;
                for (b2Fixture* f : c->fixtures) f->Refilter();
                needKick = true;
            }
            if (c->sensor != c->collider->isTrigger) {
                syncCollider(*c);
                refresh = true;
            }
        }
        if (Body* b = r->body; b && r->b2) {
            if (b->type != r->declared) {
                r->declared = b->type;
                r->mover = b->type != BodyType::Static;
                r->b2->SetGravityScale(b->type == BodyType::Dynamic ? b->gravityScale_ : 0.0f);
                if (b->type == BodyType::Static) r->b2->SetLinearVelocity({0, 0});
                refresh = true;
                needKick = true;
            }
            if (b->fixedRotation != r->fixedRotation) {
                r->b2->SetFixedRotation(r->fixedRotation = b->fixedRotation);
                // Box2D works the weight out again from the densities: back to `mass`.
                refresh = true;
            }
            if (dampingOf(*b) != r->damping) r->b2->SetLinearDamping(r->damping = dampingOf(*b));
            if (b->mass != r->mass) refresh = true;
            // A force added while the body was switched off acts in its first step back.
            if ((b->pendingForce_.x != 0 || b->pendingForce_.y != 0) && r->b2->IsEnabled() &&
                r->applied == b2_dynamicBody && b->type == BodyType::Dynamic) {
                r->b2->ApplyForceToCenter({b->pendingForce_.x, b->pendingForce_.y}, true);
                b->pendingForce_ = {};
            }
        }
        if (refresh) refreshBody(*r);
        // Bullets where needed: a body that would cross more than a fraction of itself
        // (or of a thin wall) in this step is swept against moving bodies too.
        if (r->b2 && r->applied == b2_dynamicBody && r->mover) {
            const float motion = r->b2->GetLinearVelocity().Length() * dt;
            const bool declared = r->body && r->body->bullet;
            const bool fast = motion > std::min(kBulletMotion, 0.5f * r->minExtent);
            if (r->b2->IsBullet() != (declared || fast)) r->b2->SetBullet(declared || fast);
        }
    }
    if (needKick) {
        kick();
        needKick = false;
    }
}

}  // namespace tf
