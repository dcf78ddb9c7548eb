// Colliders as Box2D fixtures: their shapes in the body's frame, rebuilt when what
// they were built from changed.
#include <algorithm>

#include "host/physics_world_impl.h"

namespace tf {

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

}  // namespace tf
