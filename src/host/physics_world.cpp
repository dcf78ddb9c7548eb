// The world's face to the scene: objects coming, going and changing, the step, and
// the few settings. docs/physics.md tells the rules; the other physics_*.cpp files keep them.
#include "host/physics_world.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "host/physics_world_impl.h"

namespace tf {

// --- entry points for body.cpp and collider.cpp ----------------------------------------

void physicsColliderChanged(PhysicsWorld::Impl& w, Collider& c) {
    if (c.impl()) w.syncCollider(*c.impl());
    if (c.impl() && c.impl()->owner) w.refreshBody(*c.impl()->owner);
}

void physicsMaterialChanged(PhysicsWorld::Impl& w, Collider& c) {
    Collider::Impl* ci = c.impl();
    if (!ci || !ci->owner || !ci->owner->b2) return;
    const FrictionMaterial& m = c.material();
    for (b2Fixture* f : ci->fixtures) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
    // Touching contacts mix their friction when they begin; make them mix again now.
    for (b2ContactEdge* e = ci->owner->b2->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        if (recOf(k->GetFixtureA()) == ci || recOf(k->GetFixtureB()) == ci) {
            k->ResetFriction();
            k->ResetRestitution();
        }
    }
}

void physicsRefilter(PhysicsWorld::Impl& w, BodyRec& rec) {
    for (Collider::Impl* c : rec.colliders) {
        c->layer = c->object->layer;
        for (b2Fixture* f : c->fixtures) f->Refilter();
    }
    w.needKick = true;
}

// --- PhysicsWorld -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const LayerRules& rules, Vec2 gravity)
    : impl_(std::make_unique<Impl>(rules, gravity)) {}

PhysicsWorld::~PhysicsWorld() {
    // Bodies and colliders outlive the world (the scene drops the world first): leave
    // them with their last values and no link.
    for (BodyRec* r : impl_->order) {
        for (Collider::Impl* c : r->colliders) c->collider->impl_.reset();
        r->colliders.clear();
        if (r->body && r->b2) {
            const b2Vec2 v = r->b2->GetLinearVelocity();
            r->body->velocity_ = {v.x, v.y};
        }
        if (r->body) r->body->impl_.reset();
    }
}

void PhysicsWorld::markDirty(Object& o) {
    if (o.body()) o.body()->object_ = &o;
    for (const auto& c : o.colliders()) c->object_ = &o;
    // Nothing to sync where there is no body or collider: no record exists for such
    // objects (records are only made for objects with one, and neither is ever taken away).
    if (!hasPhysics(o)) return;
    impl_->mark(o);
}

void PhysicsWorld::add(Object& o) {
    markDirty(o);
    impl_->flush();
}

void PhysicsWorld::add(const std::vector<Object*>& objects) {
    for (Object* o : objects) markDirty(*o);
    impl_->flush();
}

void PhysicsWorld::activeChanged(Object& o) {
    markDirty(o);
}

void PhysicsWorld::transformChanged(Object& o) {
    markDirty(o);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.impl()) physicsColliderChanged(*impl_, c);
}

void PhysicsWorld::remove(Object& o, std::vector<PhysicsEvent>& out) {
    Impl& w = *impl_;
    // End events waiting for the next step would name an object that is about to go.
    std::erase_if(w.pending,
                  [&](const PhysicsEvent& e) { return e.receiver == &o || e.other == &o; });
    std::vector<BodyRec*> owners;
    for (const auto& c : o.colliders())
        if (c->impl()) {
            owners.push_back(c->impl()->owner);
            w.detach(*c->impl(), out);
        }
    auto it = w.recs.find(&o);
    BodyRec* own = it == w.recs.end() ? nullptr : it->second.get();
    // A child's colliders leave the body they were part of: its weight changes.
    for (BodyRec* r : owners)
        if (r && r != own) w.refreshBody(*r);
    if (!own) return;
    BodyRec& r = *own;
    // Colliders of children that belonged to this body: their objects normally go as
    // well; any that stay look for another body before the next step.
    std::vector<Collider::Impl*> rest = r.colliders;
    for (Collider::Impl* c : rest) {
        Object* child = c->object;
        w.detach(*c, out);
        if (child && !child->removing()) markDirty(*child);
    }
    w.destroyRec(r);
}

void PhysicsWorld::step(float dt, std::vector<PhysicsEvent>& out) {
    Impl& w = *impl_;
    assert(!w.world.IsLocked());
    if (w.world.IsLocked()) return;
    w.flush();
    w.beforeStep(dt);
    out.insert(out.end(), w.pending.begin(), w.pending.end());
    w.pending.clear();

    if (w.timing) {
        const auto start = std::chrono::steady_clock::now();
        w.world.Step(dt, kVelocityIterations, kPositionIterations);
        w.box2dSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        w.world.Step(dt, kVelocityIterations, kPositionIterations);
    }

    w.updatePairs(out);

    // The simulation moved the moving bodies: their objects follow.
    for (BodyRec* r : w.order) {
        if (!r->mover || r->followsParent || !r->b2 || !r->b2->IsEnabled()) continue;
        const b2Vec2 p = r->b2->GetPosition();
        r->object->syncFromPhysics({p.x, p.y}, r->b2->GetAngle() * kRadToDeg);
    }
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    impl_->world.SetGravity({g.x, g.y});
}

void PhysicsWorld::setStepTiming(bool on) {
    impl_->timing = on;
}

double PhysicsWorld::box2dSeconds() const {
    return impl_->box2dSeconds;
}

int PhysicsWorld::bodyCount() const {
    int n = 0;
    for (const BodyRec* r : impl_->order)
        if (r->b2) ++n;
    return n;
}

}  // namespace tf
