// Touching fixtures become pairs of colliders, and pairs become the begin, stay and
// end events the scene delivers.
#include <algorithm>
#include <utility>

#include "host/physics_world_impl.h"

namespace tf {

void PhysicsWorld::Impl::updatePairs(std::vector<PhysicsEvent>& out) {
    // What touches now, by collider pair (a capsule's several fixtures count once).
    std::vector<Touch>& now = nowScratch;
    now.clear();
    for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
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
    mergePairs(out);
    now.clear();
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
    const PhysicsEventKind kind = area ? areaKind : contact;
    // A stay comes every step for every touching pair: none is made for an object on
    // which no component hears it (Component::eventsHeard).
    const bool stay = kind == PhysicsEventKind::ContactStay || kind == PhysicsEventKind::AreaStay;
    const auto heard = static_cast<std::uint8_t>(1u << static_cast<int>(kind));
    for (const Listener& l : p.listeners)
        if (!stay || (l.receiver->eventsHeard() & heard))
            out.push_back({kind, l.receiver, l.other});
}

std::vector<TouchingPair> PhysicsWorld::touchingPairs() const {
    auto side = [](const Collider::Impl& c) {
        return PairSide{c.object, c.owner ? c.owner->object : c.object, c.sensor};
    };
    std::vector<TouchingPair> out;
    out.reserve(impl_->pairs.size());
    for (const Pair& p : impl_->pairs) out.push_back({side(*p.ca), side(*p.cb)});
    return out;
}

}  // namespace tf
