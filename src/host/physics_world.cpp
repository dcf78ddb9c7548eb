// The Box2D world behind the host's physics types. docs/physics.md tells the rules;
// the comments here say how they are kept.
#include "host/physics_world.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "host/layer_rules.h"
#include "host/object.h"
#include "host/physics_internal.h"

namespace tf {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kDegToRad = kPi / 180.0f;
/// A body that moves more than this in one step (or more than half its own smallest
/// extent) is swept continuously against other moving bodies for that step.
constexpr float kBulletMotion = 0.2f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
/// Box2D checks its inputs with aborting asserts, and its float sums (areas, inertia)
/// overflow long before float range ends. Body positions and shape points (in their
/// body's frame) beyond this, or not finite, are kept out of it: such a body is switched
/// off, such a shape gets no fixture (docs/physics.md, "Limits").
constexpr float kMaxCoordinate = 1e7f;

bool fits(float v) {
    return std::abs(v) <= kMaxCoordinate;  // false for NaN and infinities too
}
bool fits(b2Vec2 v) {
    return fits(v.x) && fits(v.y);
}

/// The scene fields of a body as Box2D may take them.
float massOf(const Body& b) {
    return std::isfinite(b.mass) && b.mass > 0 ? b.mass : 1.0f;
}
float dampingOf(const Body& b) {
    return std::isfinite(b.linearDamping) && b.linearDamping > 0 ? b.linearDamping : 0.0f;
}

Collider::Impl* recOf(b2Fixture* f) {
    return reinterpret_cast<Collider::Impl*>(f->GetUserData().pointer);
}

/// An affine map from a collider's object space into its body's frame.
struct Affine {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    float tx = 0, ty = 0;
    b2Vec2 apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
};

struct PairKey {
    std::uint64_t a = 0, b = 0;  ///< collider serials, a < b
    bool area = false;
    bool operator<(const PairKey& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return area < o.area;
    }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b && area == o.area; }
};

/// Who hears of one pair, fixed when the pair begins: each side's own object and its
/// body's object, each told about the other side. Every one of them carries the pair's
/// colliders or their body, so removing it ends the pair first.
struct Listener {
    Object* receiver = nullptr;
    Object* other = nullptr;
};

/// Two colliders touching in the step just taken (one per touching Box2D contact, so
/// a capsule's fixtures may repeat it). Plain data: a crowded level sorts hundreds.
struct Touch {
    PairKey key;
    Collider::Impl* ca = nullptr;
    Collider::Impl* cb = nullptr;
};

struct Pair {
    PairKey key;
    Collider::Impl* ca = nullptr;
    Collider::Impl* cb = nullptr;
    std::vector<Listener> listeners;
};

/// Whether a move, switch or new parent of `o` can matter to the simulation: only
/// bodies and colliders on it or below it do. Most objects moved by code every frame
/// (the camera, backgrounds, animated decorations) have neither.
bool hasPhysics(const Object& o) {
    if (o.body() || !o.colliders().empty()) return true;
    for (const Object* c : o.children())
        if (hasPhysics(*c)) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------

class LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(const LayerRules& rules) : rules_(rules) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider::Impl* a = recOf(fa);
        const Collider::Impl* b = recOf(fb);
        if (!a || !b) return false;
        // Static colliders never meet each other (not even as areas).
        if (!a->owner->mover && !b->owner->mover) return false;
        return rules_.collides(a->object->layer, b->object->layer);
    }

private:
    const LayerRules& rules_;
};

struct PhysicsWorld::Impl {
    Impl(const LayerRules& r, Vec2 g) : rules(r), filter(r), world(b2Vec2(g.x, g.y)) {
        world.SetContactFilter(&filter);
        // Sleeping bodies would miss triggers moved onto them and stop their stay events.
        world.SetAllowSleeping(false);
        b2BodyDef kd;
        kd.position.Set(-1.0e6f, -1.0e6f);
        kicker = world.CreateBody(&kd);
        ruleVersion = rules.version();
    }

    const LayerRules& rules;
    LayerFilter filter;
    b2World world;
    /// A body far away whose only use is `kick` (see there).
    b2Body* kicker = nullptr;
    std::uint64_t ruleVersion = 0;
    std::uint64_t nextSerial = 1;
    bool needKick = false;

    std::unordered_map<const Object*, std::unique_ptr<BodyRec>> recs;
    std::vector<BodyRec*> order;  ///< creation order, for deterministic passes

    /// An object to look at again before the next step or query.
    struct Dirty {
        ObjectId id = 0;
        std::weak_ptr<Object> object;
    };
    /// In the order they were marked, which is the order new colliders get their serials
    /// (and so their events) in. The same object is marked many times a frame: a short
    /// list is searched, a long one (a scene coming in) is looked up in `dirtyIds`.
    std::vector<Dirty> dirty;
    std::unordered_set<ObjectId> dirtyIds;  ///< the ids in `dirty`, once it is long
    static constexpr std::size_t kDirtyScan = 32;

    std::vector<Pair> pairs;            ///< touching in the last step, sorted by key
    std::vector<PhysicsEvent> pending;  ///< end events of pairs dropped between steps
    bool timing = false;                ///< see setStepTiming
    double box2dSeconds = 0;
    /// Scratch of `step` (what touches now, the merged list), kept so a crowded level
    /// does not allocate two lists of thousands of pairs every step. Empty between steps.
    std::vector<Touch> nowScratch;
    std::vector<Pair> nextScratch;
    std::vector<Dirty> flushScratch;  ///< the batch being synced by `flush`
    std::vector<float> sigScratch;    ///< the signature being compared by `syncCollider`

    // --- bookkeeping ---------------------------------------------------------------
    void mark(Object& o);

    void flush();
    void syncSubtree(Object& x);
    /// The body `x`'s colliders belong to; `hint` is where they are now, if anywhere.
    BodyRec* ownerFor(Object& x, BodyRec* hint = nullptr);
    BodyRec* ensureSceneRec(Object& x);
    BodyRec* ensureHostRec(Object& x);
    void createB2(BodyRec& r);
    void destroyRec(BodyRec& r);
    void attach(Collider& c, Object& x, BodyRec& owner);
    void detach(Collider::Impl& c, std::vector<PhysicsEvent>& out);
    void syncCollider(Collider::Impl& c);
    void buildFixtures(Collider::Impl& c, const Affine& m);
    void destroyFixtures(Collider::Impl& c);
    void refreshBody(BodyRec& r);
    /// Whether `refreshBody` would change anything (see `BodyRec::refreshDue`).
    bool needsRefresh(const BodyRec& r) const;
    b2BodyType wantedType(const BodyRec& r) const;
    void syncPose(BodyRec& r);
    void beforeStep(float dt);
    /// Box2D finds new pairs for refiltered or retyped fixtures only at the end of a
    /// step; creating a fixture makes it look at the start of the next one. A tiny
    /// fixture made and dropped on a far-away body asks for exactly that.
    void kick();
    void endPairsOf(const Collider::Impl& c, std::vector<PhysicsEvent>& out);
    void makeListeners(Pair& p) const;
    void emit(const Pair& p, bool area, PhysicsEventKind contact, PhysicsEventKind areaKind,
              std::vector<PhysicsEvent>& out) const;
    /// Compares what touches now (`nowScratch`, sorted, unique) with `pairs` and emits.
    void mergePairs(std::vector<PhysicsEvent>& out);
    Affine affineFor(const Collider::Impl& c) const;
};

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

    // What touches now, by collider pair (a capsule's several fixtures count once).
    std::vector<Touch>& now = w.nowScratch;
    now.clear();
    for (b2Contact* k = w.world.GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        Collider::Impl* a = recOf(k->GetFixtureA());
        Collider::Impl* b = recOf(k->GetFixtureB());
        if (!a || !b || a == b) continue;
        if (a->serial > b->serial) std::swap(a, b);
        now.push_back(
            {{a->serial, b->serial, k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor()},
             a,
             b});
    }
    std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    now.erase(std::unique(now.begin(), now.end(),
                          [](const Touch& x, const Touch& y) { return x.key == y.key; }),
              now.end());
    w.mergePairs(out);
    now.clear();

    // The simulation moved the moving bodies: their objects follow.
    for (BodyRec* r : w.order) {
        if (!r->mover || r->followsParent || !r->b2 || !r->b2->IsEnabled()) continue;
        const b2Vec2 p = r->b2->GetPosition();
        r->object->syncFromPhysics({p.x, p.y}, r->b2->GetAngle() * kRadToDeg);
    }
}

void PhysicsWorld::Impl::mergePairs(std::vector<PhysicsEvent>& out) {
    const std::vector<Touch>& now = nowScratch;
    // Mostly the same pairs touch as in the last step: then they all stay, in place.
    bool same = now.size() == pairs.size();
    for (std::size_t i = 0; same && i < now.size(); ++i) same = now[i].key == pairs[i].key;
    if (same) {
        for (const Pair& p : pairs)
            emit(p, p.key.area, PhysicsEventKind::ContactStay, PhysicsEventKind::AreaStay, out);
        return;
    }
    // New pairs begin, lasting ones stay, missing ones end, all in the order of their keys.
    std::vector<Pair>& next = nextScratch;
    next.clear();
    next.reserve(now.size());
    std::size_t i = 0, j = 0;
    while (i < pairs.size() || j < now.size()) {
        if (j >= now.size() || (i < pairs.size() && pairs[i].key < now[j].key)) {
            const Pair& p = pairs[i++];
            emit(p, p.key.area, PhysicsEventKind::ContactEnd, PhysicsEventKind::AreaLeave, out);
        } else if (i >= pairs.size() || now[j].key < pairs[i].key) {
            const Touch& t = now[j++];
            Pair p;
            p.key = t.key;
            p.ca = t.ca;
            p.cb = t.cb;
            makeListeners(p);
            emit(p, p.key.area, PhysicsEventKind::ContactBegin, PhysicsEventKind::AreaEnter, out);
            next.push_back(std::move(p));
        } else {
            Pair& p = pairs[i++];
            ++j;
            emit(p, p.key.area, PhysicsEventKind::ContactStay, PhysicsEventKind::AreaStay, out);
            next.push_back(std::move(p));
        }
    }
    pairs.swap(next);
    next.clear();  // the last step's pairs, left behind by the swap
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

// --- queries ------------------------------------------------------------------------

namespace {

bool inMask(const Collider::Impl* c, std::uint32_t mask) {
    const int l = c->object->layer;
    return l >= 0 && l < 32 && ((mask >> l) & 1u);
}

class Collect : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

std::vector<Object*> uniqueObjects(std::vector<const Collider::Impl*>& hits) {
    std::sort(hits.begin(), hits.end(), [](const Collider::Impl* a, const Collider::Impl* b) {
        return a->serial < b->serial;
    });
    std::vector<Object*> out;
    for (const Collider::Impl* c : hits)
        if (std::find(out.begin(), out.end(), c->object) == out.end()) out.push_back(c->object);
    return out;
}

}  // namespace

std::vector<Object*> PhysicsWorld::overlapPoint(Vec2 p, std::uint32_t layerMask) const {
    impl_->flush();
    Collect q;
    b2AABB box;
    box.lowerBound = {p.x - 0.001f, p.y - 0.001f};
    box.upperBound = {p.x + 0.001f, p.y + 0.001f};
    impl_->world.QueryAABB(&q, box);
    std::vector<const Collider::Impl*> hits;
    for (b2Fixture* f : q.found) {
        const Collider::Impl* c = recOf(f);
        if (c && inMask(c, layerMask) && f->TestPoint({p.x, p.y})) hits.push_back(c);
    }
    return uniqueObjects(hits);
}

std::vector<Object*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, std::uint32_t layerMask,
                                              bool includeTriggers) const {
    impl_->flush();
    Collect q;
    b2AABB box;
    box.lowerBound = {center.x - std::abs(size.x) / 2, center.y - std::abs(size.y) / 2};
    box.upperBound = {center.x + std::abs(size.x) / 2, center.y + std::abs(size.y) / 2};
    impl_->world.QueryAABB(&q, box);
    b2PolygonShape probe;
    probe.SetAsBox(std::max(std::abs(size.x) / 2, 0.001f), std::max(std::abs(size.y) / 2, 0.001f),
                   {center.x, center.y}, 0);
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    std::vector<const Collider::Impl*> hits;
    for (b2Fixture* f : q.found) {
        const Collider::Impl* c = recOf(f);
        if (!c || !inMask(c, layerMask) || (f->IsSensor() && !includeTriggers)) continue;
        if (b2TestOverlap(&probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            hits.push_back(c);
    }
    return uniqueObjects(hits);
}

std::optional<RayHit> PhysicsWorld::rayCast(Vec2 from, Vec2 to, std::uint32_t layerMask) const {
    impl_->flush();
    if ((to - from).length() <= 0.00001f) return std::nullopt;
    struct Closest : b2RayCastCallback {
        std::uint32_t mask = 0;
        std::optional<RayHit> hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n,
                            float fraction) override {
            const Collider::Impl* c = recOf(f);
            // Rays look for solid things (ground, walls, bodies), not areas.
            if (!c || f->IsSensor() || !inMask(c, mask)) return -1;
            hit = RayHit{c->object, {p.x, p.y}, {n.x, n.y}, fraction};
            return fraction;
        }
    } cb;
    cb.mask = layerMask;
    impl_->world.RayCast(&cb, {from.x, from.y}, {to.x, to.y});
    return cb.hit;
}

// --- bookkeeping ----------------------------------------------------------------------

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

void PhysicsWorld::Impl::endPairsOf(const Collider::Impl& c, std::vector<PhysicsEvent>& out) {
    std::erase_if(pairs, [&](const Pair& p) {
        if (p.ca != &c && p.cb != &c) return false;
        emit(p, p.key.area, PhysicsEventKind::ContactEnd, PhysicsEventKind::AreaLeave, out);
        return true;
    });
}

void PhysicsWorld::Impl::makeListeners(Pair& p) const {
    const bool area = p.key.area;
    auto side = [&](const Collider::Impl* self, const Collider::Impl* other) {
        // Contacts name the other body's object (for a host body: the collider's own
        // object); areas name the other collider's object.
        Object* otherObj = area ? other->object : other->owner->object;
        p.listeners.push_back({self->object, otherObj});
        if (self->owner->object != self->object)
            p.listeners.push_back({self->owner->object, otherObj});
    };
    side(p.ca, p.cb);
    side(p.cb, p.ca);
}

void PhysicsWorld::Impl::emit(const Pair& p, bool area, PhysicsEventKind contact,
                              PhysicsEventKind areaKind, std::vector<PhysicsEvent>& out) const {
    for (const Listener& l : p.listeners)
        out.push_back({area ? areaKind : contact, l.receiver, l.other});
}

Affine PhysicsWorld::Impl::affineFor(const Collider::Impl& c) const {
    // Map three points of the collider's object into the world, then into the body's
    // frame (its object's world position and rotation; scale stays in the shapes).
    const Object& x = *c.object;
    const Object& b = *c.owner->object;
    const Vec2 o = x.toWorld({0, 0}), ex = x.toWorld({1, 0}), ey = x.toWorld({0, 1});
    const Vec2 bp = b.position().xy();
    const float r = -b.rotation() * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    auto toBody = [&](Vec2 w) {
        const Vec2 d = w - bp;
        return Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    };
    const Vec2 to = toBody(o), tx = toBody(ex) - to, ty = toBody(ey) - to;
    Affine a;
    a.m00 = tx.x;
    a.m10 = tx.y;
    a.m01 = ty.x;
    a.m11 = ty.y;
    a.tx = to.x;
    a.ty = to.y;
    return a;
}

namespace {

/// Writes the shape inputs of `c` into `s` (kept by the caller, so that comparing them
/// on every move allocates nothing).
void signatureOf(const Collider& c, const Affine& m, std::vector<float>& s) {
    s.assign({static_cast<float>(c.shape), c.size.x, c.size.y, c.radius, c.offset().x, c.offset().y,
              m.m00, m.m01, m.m10, m.m11, m.tx, m.ty});
    for (const Vec2& p : c.points) {
        s.push_back(p.x);
        s.push_back(p.y);
    }
}

bool sameSignature(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-5f) return false;
    return true;
}

/// A convex polygon Box2D accepts: 3..8 points, not degenerate.
bool polygonFrom(const std::vector<b2Vec2>& pts, b2PolygonShape& out) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    for (const b2Vec2& p : pts)
        if (!fits(p)) return false;
    // Measured from the first point, as Box2D does, so that a small polygon far from
    // its body's origin is not lost in rounding.
    double area = 0;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        const double ax = pts[i].x - pts[0].x, ay = pts[i].y - pts[0].y;
        const double bx = pts[i + 1].x - pts[0].x, by = pts[i + 1].y - pts[0].y;
        area += ax * by - bx * ay;
    }
    if (std::abs(area) / 2 < 1e-4) return false;
    // Box2D welds points closer than half a slop; too few left would be a broken hull.
    int distinct = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        bool unique = true;
        for (std::size_t k = 0; k < i; ++k)
            if (b2DistanceSquared(pts[i], pts[k]) < 0.25f * b2_linearSlop * b2_linearSlop)
                unique = false;
        if (unique) ++distinct;
    }
    if (distinct < 3) return false;
    out.Set(pts.data(), static_cast<int32>(pts.size()));
    return true;
}

float columnLength(float a, float b) {
    return std::sqrt(a * a + b * b);
}

/// Adds up the area, centre and turning inertia of a body's shapes in double precision,
/// each about its own centre, then spreads the body's mass over them. Box2D's own sum
/// takes inertia about the body's origin and subtracts, in float: a small collider far
/// from the origin comes out with no or negative inertia, which Box2D aborts on.
class WeightSum {
public:
    void add(const b2Shape& s) {
        if (s.GetType() == b2Shape::e_circle) {
            const auto& c = static_cast<const b2CircleShape&>(s);
            const double r2 = double(c.m_radius) * c.m_radius;
            part(kPiD * r2, c.m_p.x, c.m_p.y, kPiD * r2 * r2 / 2);
        } else if (s.GetType() == b2Shape::e_polygon) {
            const auto& p = static_cast<const b2PolygonShape&>(s);
            // Triangles from the first vertex, as in Box2D's b2PolygonShape::ComputeMass.
            const b2Vec2 o = p.m_vertices[0];
            double area = 0, cx = 0, cy = 0, inertia = 0;
            for (int i = 1; i + 1 < p.m_count; ++i) {
                const double ax = p.m_vertices[i].x - o.x, ay = p.m_vertices[i].y - o.y;
                const double bx = p.m_vertices[i + 1].x - o.x, by = p.m_vertices[i + 1].y - o.y;
                const double d = ax * by - ay * bx, a = d / 2;
                area += a;
                cx += a * (ax + bx) / 3;
                cy += a * (ay + by) / 3;
                inertia += d / 12 * (ax * ax + bx * ax + bx * bx + ay * ay + by * ay + by * by);
            }
            if (area <= 0) return;
            cx /= area;
            cy /= area;
            part(area, o.x + cx, o.y + cy, inertia - area * (cx * cx + cy * cy));
        }
    }

    /// The mass data for a body of `mass` kilograms, as `b2Body::SetMassData` takes it.
    b2MassData massData(float mass) const {
        b2MassData md;
        md.mass = mass;
        md.center.SetZero();
        md.I = mass * 0.1f;  // no shapes: as if a small one sat at the origin
        if (area_ <= 0) return md;
        const double cx = mx_ / area_, cy = my_ / area_;
        // Parallel axes: each part's own inertia plus its area times its distance².
        double about = 0;
        for (const Part& q : parts_)
            about += q.inertia + q.area * ((q.x - cx) * (q.x - cx) + (q.y - cy) * (q.y - cy));
        md.center.Set(static_cast<float>(cx), static_cast<float>(cy));
        // Box2D takes inertia about the origin and subtracts mass × |centre|² in float;
        // the sum is chosen so that its subtraction leaves something above zero.
        const float shift = md.mass * b2Dot(md.center, md.center);
        const float own = static_cast<float>(about * (mass / area_));
        float total = shift + own;
        if (!(total - shift > 0)) total = std::nextafter(shift, INFINITY);
        // Beyond float range after all: the body does not turn (Box2D skips inertia 0).
        md.I = std::isfinite(total) && std::isfinite(shift) ? total : 0.0f;
        return md;
    }

private:
    static constexpr double kPiD = 3.14159265358979323846;
    struct Part {
        double area, x, y, inertia;  ///< inertia about the part's own centre, density 1
    };
    void part(double area, double x, double y, double inertia) {
        parts_.push_back({area, x, y, std::max(inertia, 0.0)});
        area_ += area;
        mx_ += area * x;
        my_ += area * y;
    }
    std::vector<Part> parts_;
    double area_ = 0, mx_ = 0, my_ = 0;
};

}  // namespace

void PhysicsWorld::Impl::destroyFixtures(Collider::Impl& c) {
    if (c.owner && c.owner->b2 && !c.fixtures.empty()) {
        for (b2Fixture* f : c.fixtures) c.owner->b2->DestroyFixture(f);
        // Box2D has worked the weight out again from the densities.
        c.owner->refreshDue = true;
    }
    c.fixtures.clear();
    c.signature.clear();
}

void PhysicsWorld::Impl::syncCollider(Collider::Impl& c) {
    if (!c.owner || !c.owner->b2) return;
    const Collider& col = *c.collider;
    const bool wanted = col.enabled() && c.object->activeInHierarchy() && !c.object->removing();
    if (!wanted) {
        destroyFixtures(c);
        if (c.sensor != col.isTrigger) c.owner->refreshDue = true;
        c.sensor = col.isTrigger;
        return;
    }
    const Affine m = affineFor(c);
    std::vector<float>& sig = sigScratch;
    signatureOf(col, m, sig);
    if (!c.fixtures.empty() && sameSignature(sig, c.signature)) {
        if (c.sensor != col.isTrigger) {
            c.sensor = col.isTrigger;
            for (b2Fixture* f : c.fixtures) f->SetSensor(c.sensor);
            c.owner->refreshDue = true;
        }
        return;
    }
    destroyFixtures(c);
    buildFixtures(c, m);
    c.owner->refreshDue = true;
    c.signature.assign(sig.begin(), sig.end());
}

void PhysicsWorld::Impl::buildFixtures(Collider::Impl& c, const Affine& m) {
    const Collider& col = *c.collider;
    c.sensor = col.isTrigger;
    c.layer = c.object->layer;
    b2FixtureDef fd;
    fd.friction = col.material().friction;
    fd.restitution = col.material().bounciness;
    fd.isSensor = c.sensor;
    // No density: Box2D would weigh the whole body again for every fixture added (a
    // compound of n colliders would cost n²); `refreshBody` weighs it once instead.
    fd.density = 0;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    auto add = [&](const b2Shape& s) {
        b2AABB bb;
        s.ComputeAABB(&bb, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        if (!fits(bb.lowerBound) || !fits(bb.upperBound)) return;
        fd.shape = &s;
        c.fixtures.push_back(c.owner->b2->CreateFixture(&fd));
    };
    const Vec2 off = col.offset();
    const float sx = columnLength(m.m00, m.m10), sy = columnLength(m.m01, m.m11);
    auto circle = [&](Vec2 localCenter, float r) {
        b2CircleShape s;
        s.m_p = m.apply(localCenter);
        s.m_radius = r * std::max(sx, sy);
        if (s.m_radius > 0.0005f) add(s);
    };
    auto box = [&](Vec2 center, float hw, float hh) {
        const std::vector<b2Vec2> pts = {
            m.apply(center + Vec2{-hw, -hh}), m.apply(center + Vec2{hw, -hh}),
            m.apply(center + Vec2{hw, hh}), m.apply(center + Vec2{-hw, hh})};
        b2PolygonShape s;
        if (polygonFrom(pts, s)) add(s);
    };
    switch (col.shape) {
        case ShapeKind::Box:
            box(off, std::abs(col.size.x) / 2, std::abs(col.size.y) / 2);
            break;
        case ShapeKind::Circle:
            circle(off, std::abs(col.radius));
            break;
        case ShapeKind::Capsule: {
            // Two half-circles joined by a box, upright when taller than wide. The round
            // ends follow the scale of the capsule's short side.
            const float w = std::abs(col.size.x), h = std::abs(col.size.y);
            const bool upright = h * sy >= w * sx;
            const float r = upright ? w / 2 : h / 2;
            const float half = upright ? std::max(h / 2 - r * sx / std::max(sy, 1e-6f), 0.0f)
                                       : std::max(w / 2 - r * sy / std::max(sx, 1e-6f), 0.0f);
            const Vec2 axis = upright ? Vec2{0, half} : Vec2{half, 0};
            b2CircleShape s;
            const float rr = r * (upright ? sx : sy);
            s.m_radius = rr;
            if (rr > 0.0005f) {
                s.m_p = m.apply(off + axis);
                add(s);
                if (half > 0.0005f) {
                    s.m_p = m.apply(off - axis);
                    add(s);
                    if (upright)
                        box(off, w / 2, half);
                    else
                        box(off, half, h / 2);
                }
            }
            break;
        }
        case ShapeKind::Polygon: {
            std::vector<b2Vec2> pts;
            for (const Vec2& p : col.points) pts.push_back(m.apply(p + off));
            b2PolygonShape s;
            if (pts.size() <= b2_maxPolygonVertices) {
                if (polygonFrom(pts, s)) add(s);
            } else {
                // Longer outlines as a fan of triangles from the first point.
                for (std::size_t i = 1; i + 1 < pts.size(); ++i)
                    if (polygonFrom({pts[0], pts[i], pts[i + 1]}, s)) add(s);
            }
            break;
        }
    }
}

bool PhysicsWorld::Impl::needsRefresh(const BodyRec& r) const {
    return r.b2 &&
           (r.refreshDue || wantedType(r) != r.applied || (r.body && r.body->mass != r.mass));
}

void PhysicsWorld::Impl::refreshBody(BodyRec& r) {
    if (!r.b2) return;
    r.refreshDue = false;
    r.mass = r.body ? r.body->mass : 1.0f;
    const b2BodyType t = wantedType(r);
    if (t != r.applied) {
        r.b2->SetType(t);
        r.applied = t;
        needKick = true;
    }
    // Areas add no weight while the body has solid colliders.
    bool anySolid = false;
    for (const Collider::Impl* c : r.colliders)
        if (!c->sensor && !c->fixtures.empty()) anySolid = true;
    float minExtent = 1e9f;
    WeightSum sum;
    for (const Collider::Impl* c : r.colliders)
        for (b2Fixture* f : c->fixtures) {
            if (!anySolid || !f->IsSensor()) sum.add(*f->GetShape());
            if (f->IsSensor()) continue;
            b2AABB bb;
            f->GetShape()->ComputeAABB(&bb, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
            const b2Vec2 e = bb.upperBound - bb.lowerBound;
            minExtent = std::min({minExtent, e.x, e.y});
        }
    r.minExtent = minExtent < 1e8f ? minExtent : 1.0f;
    if (t != b2_dynamicBody) return;
    const b2MassData md = sum.massData(r.body ? massOf(*r.body) : 1.0f);
    r.b2->SetMassData(&md);
}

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
