#include "host/body.h"

#include <cmath>

#include "host/object.h"
#include "host/physics_internal.h"

namespace tf {

Body::Body() = default;
Body::~Body() = default;

namespace {
b2Body* live(const Body::Impl* impl) {
    return impl && impl->rec ? impl->rec->b2 : nullptr;
}
// Box2D turns an infinite velocity or force into NaN poses that break its broad phase.
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

Vec2 Body::velocity() const {
    if (const b2Body* b = live(impl_.get())) {
        const b2Vec2 v = b->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Body::setVelocity(Vec2 v) {
    if (!finite(v)) return;
    // A static body never moves, whatever the code asks.
    if (type == BodyType::Static) v = {};
    velocity_ = v;
    if (b2Body* b = live(impl_.get())) b->SetLinearVelocity({v.x, v.y});
}

float Body::gravityScale() const {
    return gravityScale_;
}

void Body::setGravityScale(float s) {
    if (!std::isfinite(s)) return;
    gravityScale_ = s;
    if (b2Body* b = live(impl_.get())) b->SetGravityScale(type == BodyType::Dynamic ? s : 0.0f);
}

void Body::addForce(Vec2 f) {
    if (type != BodyType::Dynamic || !finite(f)) return;
    b2Body* b = live(impl_.get());
    if (b && b->IsEnabled() && b->GetType() == b2_dynamicBody) {
        b->ApplyForceToCenter({f.x, f.y}, true);
        return;
    }
    pendingForce_ = pendingForce_ + f;
}

Vec2 Body::position() const {
    // The object is kept in step with the simulation after every step, and a move by
    // code reaches the simulation before the next one: the object is always right.
    if (object_) return object_->position().xy();
    if (const b2Body* b = live(impl_.get())) return {b->GetPosition().x, b->GetPosition().y};
    return {};
}

void Body::refilter() {
    if (impl_ && impl_->rec) physicsRefilter(*impl_->world, *impl_->rec);
}

}  // namespace tf
