// Point, box and ray queries, filtered by layer.
#include <algorithm>

#include "host/physics_world_impl.h"

namespace tf {

namespace {

// Each query first flushes waiting object changes into the Box2D world, so results match the scene
// as code left it. The overlap queries gather candidate fixtures through a callback, filter them
// by layer and exact shape, and reduce the colliders to distinct objects. The ray query filters
// inside its own callback and keeps only the nearest solid hit.
bool inMask(const Collider::Impl* c, std::uint32_t mask) {
    const int l = c->object->layer;
    // The range test must come first, since shifting by a negative count or by 32 and more is
    // undefined. Layer 3 passes with mask 8, as 8 >> 3 is 1.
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

// Several fixtures or colliders can lead to one object. Sorting by serial makes the order
// independent of Box2D's tree: serials 2 (A), 5 (B), 7 (A) give A, B.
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
    // The floor keeps the probe a real polygon when a side is 0.
    probe.SetAsBox(std::max(std::abs(size.x) / 2, 0.001f), std::max(std::abs(size.y) / 2, 0.001f),
                   {center.x, center.y}, 0);
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    std::vector<const Collider::Impl*> hits;
    for (b2Fixture* f : q.found) {
        const Collider::Impl* c = recOf(f);
        if (!c || !inMask(c, layerMask) || (f->IsSensor() && !includeTriggers)) continue;
        // The probe's corners are already in world coordinates, hence the identity transform.
        if (b2TestOverlap(&probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            hits.push_back(c);
    }
    return uniqueObjects(hits);
}

std::optional<RayHit> PhysicsWorld::rayCast(Vec2 from, Vec2 to, std::uint32_t layerMask) const {
    impl_->flush();
    // Box2D asserts on a ray without length.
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
            // This shortens the ray to the hit, so a later report can only be as near or nearer:
            // 0.6 may be replaced by 0.25. The -1 above skips a fixture and leaves the length
            // alone.
            return fraction;
        }
    } cb;
    cb.mask = layerMask;
    impl_->world.RayCast(&cb, {from.x, from.y}, {to.x, to.y});
    return cb.hit;
}

}  // namespace tf
