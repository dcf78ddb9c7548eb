// Body records: which simulated body each collider is part of, made, moved over and
// dropped as objects come, change parent, get or lose bodies and colliders.
#include <algorithm>

#include "host/physics_world_impl.h"

namespace tf {

void PhysicsWorld::Impl::mark(Object& o) {
    const ObjectId id = o.id();
    if (dirty.size() < kDirtyScan) {
        for (const Dirty& d : dirty)
            if (d.id == id) return;
    } else {
        if (dirtyIds.empty())
            for (const Dirty& d : dirty) dirtyIds.insert(d.id);
        if (!dirtyIds.insert(id).second) return;
    }
    dirty.push_back({id, o.weak_from_this()});
}

void PhysicsWorld::Impl::flush() {
    if (dirty.empty()) return;
    // Syncing may mark more objects (children left without a body): loop until quiet.
    std::vector<Dirty> batch;
    batch.swap(flushScratch);
    while (!dirty.empty()) {
        batch.clear();
        batch.swap(dirty);
        dirtyIds.clear();
        for (const Dirty& d : batch) {
            const auto o = d.object.lock();
            if (!o || o->removing()) continue;
            syncSubtree(*o);
        }
    }
    batch.clear();
    flushScratch.swap(batch);
    // Records may have gone during the flush (host bodies given up): refresh those that
    // are left and need it, in creation order so that every run does the same. A body
    // whose colliders changed while it was not looked at (a child taken elsewhere) gets
    // its weight back here too.
    for (BodyRec* r : order) {
        const bool touched = r->touched;
        r->touched = false;
        if ((touched || r->refreshDue) && needsRefresh(*r)) refreshBody(*r);
    }
}

void PhysicsWorld::Impl::syncSubtree(Object& x) {
    if (x.removing()) return;
    const bool hasColliders = !x.colliders().empty();
    if (x.body()) {
        x.body()->object_ = &x;
        BodyRec* r = ensureSceneRec(x);
        r->followsParent = false;
        if (x.body()->type != BodyType::Dynamic)
            for (const Object* a = x.parent(); a; a = a->parent())
                if (a->body()) r->followsParent = true;
        syncPose(*r);
        r->touched = true;
    } else if (hasColliders) {
        // Only an object with colliders can have a host body.
        if (auto it = recs.find(&x); it != recs.end()) syncPose(*it->second);
    }
    BodyRec* owner = nullptr;
    for (const auto& up : x.colliders()) {
        Collider& c = *up;
        c.object_ = &x;
        if (!owner) owner = ownerFor(x, c.impl() ? c.impl()->owner : nullptr);
        if (c.impl() && c.impl()->owner != owner) {
            Collider::Impl* ci = c.impl();
            BodyRec* old = ci->owner;
            detach(*ci, pending);
            if (old && !old->body && old->colliders.empty()) destroyRec(*old);
            // The host body of `x` may have gone with it.
            owner = ownerFor(x);
        }
        if (!c.impl()) attach(c, x, *owner);
        syncCollider(*c.impl());
        c.impl()->owner->touched = true;
    }
    // A host body whose object got a body or lost its colliders is no longer needed (an
    // object with a body has a scene record, which stays).
    if (!x.body() && hasColliders)
        if (auto it = recs.find(&x);
            it != recs.end() && !it->second->body && it->second->colliders.empty())
            destroyRec(*it->second);
    for (Object* ch : x.children()) syncSubtree(*ch);
}

BodyRec* PhysicsWorld::Impl::ownerFor(Object& x, BodyRec* hint) {
    // The record a collider is already on is the one the lookup would find, unless the
    // object or an ancestor got a body (or another parent) since.
    for (Object* a = &x; a; a = a->parent())
        if (a->body())
            return hint && hint->object == a && hint->body == a->body() ? hint : ensureSceneRec(*a);
    return hint && hint->object == &x && !hint->body ? hint : ensureHostRec(x);
}

BodyRec* PhysicsWorld::Impl::ensureSceneRec(Object& x) {
    auto it = recs.find(&x);
    if (it != recs.end() && it->second->body) return it->second.get();
    if (it != recs.end()) {
        // The object had a host body for its colliders and now has a body of its own:
        // the same record becomes the scene body, its colliders rebuild on it.
        BodyRec& r = *it->second;
        for (Collider::Impl* c : r.colliders) c->fixtures.clear();
        if (r.b2) world.DestroyBody(r.b2);
        r.b2 = nullptr;
        r.body = x.body();
        r.body->object_ = &x;
        createB2(r);
        return &r;
    }
    auto r = std::make_unique<BodyRec>();
    r->object = &x;
    r->body = x.body();
    r->body->object_ = &x;
    BodyRec* p = r.get();
    recs.emplace(&x, std::move(r));
    order.push_back(p);
    createB2(*p);
    return p;
}

BodyRec* PhysicsWorld::Impl::ensureHostRec(Object& x) {
    auto it = recs.find(&x);
    if (it != recs.end()) return it->second.get();
    auto r = std::make_unique<BodyRec>();
    r->object = &x;
    BodyRec* p = r.get();
    recs.emplace(&x, std::move(r));
    order.push_back(p);
    createB2(*p);
    return p;
}

b2BodyType PhysicsWorld::Impl::wantedType(const BodyRec& r) const {
    const BodyType declared = r.body ? r.body->type : BodyType::Static;
    if (declared == BodyType::Dynamic) return b2_dynamicBody;
    // A body made only of areas is simulated as dynamic so that it meets static and
    // kinematic colliders too; areas push nothing, and without gravity only code moves it.
    bool onlyAreas = !r.colliders.empty();
    for (const Collider::Impl* c : r.colliders)
        if (!c->collider->isTrigger) onlyAreas = false;
    if (onlyAreas) return b2_dynamicBody;
    return declared == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
}

void PhysicsWorld::Impl::createB2(BodyRec& r) {
    Object& x = *r.object;
    b2BodyDef d;
    d.type = wantedType(r);
    const Vec2 p = x.position().xy();
    const float angle = x.rotation() * kDegToRad;
    // Out of reach (see kMaxCoordinate): made at the origin and off until it comes back.
    const bool placed = fits(b2Vec2(p.x, p.y)) && std::isfinite(angle);
    if (placed) {
        d.position.Set(p.x, p.y);
        d.angle = angle;
    }
    d.enabled = x.activeInHierarchy() && placed;
    d.allowSleep = false;
    d.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
    r.applied = d.type;
    if (Body* b = r.body) {
        r.declared = b->type;
        r.mover = b->type != BodyType::Static;
        r.fixedRotation = d.fixedRotation = b->fixedRotation;
        r.bullet = d.bullet = b->bullet;
        r.damping = d.linearDamping = dampingOf(*b);
        d.gravityScale = b->type == BodyType::Dynamic ? b->gravityScale_ : 0.0f;
        if (r.mover) d.linearVelocity.Set(b->velocity_.x, b->velocity_.y);
    } else {
        r.declared = BodyType::Static;
        r.mover = false;
        d.fixedRotation = true;
        d.gravityScale = 0;
    }
    r.b2 = world.CreateBody(&d);
    r.refreshDue = true;
    if (Body* b = r.body) {
        b->impl_ = std::make_unique<Body::Impl>();
        b->impl_->world = this;
        b->impl_->rec = &r;
        if (b->type == BodyType::Dynamic && (b->pendingForce_.x != 0 || b->pendingForce_.y != 0)) {
            r.b2->ApplyForceToCenter({b->pendingForce_.x, b->pendingForce_.y}, true);
        }
        b->pendingForce_ = {};
    }
}

void PhysicsWorld::Impl::destroyRec(BodyRec& r) {
    for (Collider::Impl* c : r.colliders) {
        c->fixtures.clear();
        c->owner = nullptr;
    }
    if (r.body) {
        if (r.b2) {
            const b2Vec2 v = r.b2->GetLinearVelocity();
            r.body->velocity_ = {v.x, v.y};
        }
        r.body->impl_.reset();
    }
    if (r.b2) world.DestroyBody(r.b2);
    r.b2 = nullptr;
    std::erase(order, &r);
    recs.erase(r.object);  // frees r
}

void PhysicsWorld::Impl::attach(Collider& c, Object& x, BodyRec& owner) {
    c.impl_ = std::make_unique<Collider::Impl>();
    Collider::Impl& ci = *c.impl_;
    ci.world = this;
    ci.collider = &c;
    ci.object = &x;
    ci.owner = &owner;
    ci.serial = nextSerial++;
    ci.layer = x.layer;
    ci.sensor = c.isTrigger;
    owner.colliders.push_back(&ci);
    owner.refreshDue = true;
}

void PhysicsWorld::Impl::detach(Collider::Impl& c, std::vector<PhysicsEvent>& out) {
    endPairsOf(c, out);
    destroyFixtures(c);
    if (c.owner) {
        std::erase(c.owner->colliders, &c);
        c.owner->refreshDue = true;
    }
    c.owner = nullptr;
    c.collider->impl_.reset();  // frees c
}

}  // namespace tf
