// Placeholder until the Box2D world lands: bodies keep their values, nothing moves.
#include "host/body.h"
#include "host/collider.h"
#include "host/physics_world.h"

namespace tf {

// Stands in for the physics with no simulation behind it: setters store their values, a step moves
// nothing and adds no events, and queries come back empty. The only state the world itself holds
// is its gravity.
struct Body::Impl {};
struct Collider::Impl {};
struct PhysicsWorld::Impl {
    Vec2 gravity;
};

// Constructors and destructors are defined here, below the Impl structs, because a unique_ptr can
// only delete a complete type.
Body::Body() = default;
Body::~Body() = default;
Vec2 Body::velocity() const { return velocity_; }
void Body::setVelocity(Vec2 v) { velocity_ = v; }
float Body::gravityScale() const { return gravityScale_; }
void Body::setGravityScale(float s) { gravityScale_ = s; }
// Forces add up: (1, 0) and then (0, 2) leave (1, 2). The step here does not use the sum.
void Body::addForce(Vec2 f) { pendingForce_ = pendingForce_ + f; }
Vec2 Body::position() const { return {}; }

Collider::Collider() = default;
Collider::~Collider() = default;
void Collider::setEnabled(bool on) { enabled_ = on; }
void Collider::setOffset(Vec2 o) { offset_ = o; }
void Collider::setMaterial(const FrictionMaterial& m) { material_ = m; }

// The layer rules go unused, as nothing here collides.
PhysicsWorld::PhysicsWorld(const LayerRules&, Vec2 gravity) : impl_(std::make_unique<Impl>()) {
    impl_->gravity = gravity;
}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::add(Object&) {}
void PhysicsWorld::remove(Object&, std::vector<PhysicsEvent>&) {}
void PhysicsWorld::activeChanged(Object&) {}
void PhysicsWorld::transformChanged(Object&) {}
void PhysicsWorld::colliderChanged(Collider&) {}
void PhysicsWorld::step(float, std::vector<PhysicsEvent>&) {}
Vec2 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vec2 g) { impl_->gravity = g; }
std::vector<Object*> PhysicsWorld::overlapPoint(Vec2, std::uint32_t) const { return {}; }
std::vector<Object*> PhysicsWorld::overlapBox(Vec2, Vec2, std::uint32_t, bool) const { return {}; }
std::optional<RayHit> PhysicsWorld::rayCast(Vec2, Vec2, std::uint32_t) const { return std::nullopt; }
int PhysicsWorld::bodyCount() const { return 0; }

}  // namespace tf
