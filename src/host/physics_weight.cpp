// A body's type, weight and extent, worked out again when its colliders changed.
#include <algorithm>

#include "host/physics_world_impl.h"

namespace tf {

namespace {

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

}  // namespace tf
