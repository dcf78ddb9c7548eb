#pragma once
/// Private to the world's own files (src/host/physics_*.cpp): the state behind
/// `PhysicsWorld` and the small pieces its files share. body.cpp and collider.cpp see
/// only physics_internal.h.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/layer_rules.h"
#include "host/object.h"
#include "host/physics_internal.h"

namespace tf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kDegToRad = kPi / 180.0f;
/// A body that moves more than this in one step (or more than half its own smallest
/// extent) is swept continuously against other moving bodies for that step.
inline constexpr float kBulletMotion = 0.2f;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;
/// Box2D checks its inputs with aborting asserts, and its float sums (areas, inertia)
/// overflow long before float range ends. Body positions and shape points (in their
/// body's frame) beyond this, or not finite, are kept out of it: such a body is switched
/// off, such a shape gets no fixture (docs/physics.md, "Limits").
inline constexpr float kMaxCoordinate = 1e7f;

inline bool fits(float v) {
    return std::abs(v) <= kMaxCoordinate;  // false for NaN and infinities too
}
inline bool fits(b2Vec2 v) {
    return fits(v.x) && fits(v.y);
}

/// The scene fields of a body as Box2D may take them.
inline float massOf(const Body& b) {
    return std::isfinite(b.mass) && b.mass > 0 ? b.mass : 1.0f;
}
inline float dampingOf(const Body& b) {
    return std::isfinite(b.linearDamping) && b.linearDamping > 0 ? b.linearDamping : 0.0f;
}

inline Collider::Impl* recOf(b2Fixture* f) {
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
inline bool hasPhysics(const Object& o) {
    if (o.body() || !o.colliders().empty()) return true;
    for (const Object* c : o.children())
        if (hasPhysics(*c)) return true;
    return false;
}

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
    /// After a Box2D step: what touches now, by collider pair, against `pairs`; emits.
    void updatePairs(std::vector<PhysicsEvent>& out);
    /// Compares what touches now (`nowScratch`, sorted, unique) with `pairs` and emits.
    void mergePairs(std::vector<PhysicsEvent>& out);
    Affine affineFor(const Collider::Impl& c) const;
};

}  // namespace tf
