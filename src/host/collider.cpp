#include "host/collider.h"

#include "host/physics_internal.h"

namespace tf {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (impl_) physicsColliderChanged(*impl_->world, *this);
}

void Collider::setTrigger(bool on) {
    if (isTrigger == on) return;
    isTrigger = on;
    if (impl_) physicsColliderChanged(*impl_->world, *this);
}

void Collider::setOffset(Vec2 o) {
    if (offset_ == o) return;
    offset_ = o;
    if (impl_) physicsColliderChanged(*impl_->world, *this);
}

void Collider::setMaterial(const FrictionMaterial& m) {
    // Set every frame by the hero's sensor: only a real change touches the contacts.
    if (material_ == m) return;
    material_ = m;
    if (impl_) physicsMaterialChanged(*impl_->world, *this);
}

}  // namespace tf
