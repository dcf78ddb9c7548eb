#pragma once
/// The 2D physics body of a scene object. Components use only this header; the
/// simulation behind it is Box2D (src/host/physics_*.cpp).
///
/// Units: world units, seconds, kilograms. Gravity is −9.81 units/s² by default.
/// Velocities, gravity scales and forces that are not finite numbers are ignored; a
/// mass that is not a positive finite number counts as 1 kg and a damping that is not a
/// finite number from 0 up as 0 (docs/physics.md, "Limits").

#include <memory>

#include "host/math.h"

namespace tf {

class PhysicsWorld;
class Object;

enum class BodyType { Static, Kinematic, Dynamic };

class Body {
public:
    Body();
    ~Body();

    // Scene data, read when the body is created in the world.
    BodyType type = BodyType::Dynamic;
    float mass = 1;  ///< kilograms; the colliders' density follows from it
    bool fixedRotation = false;
    /// Continuous collision for fast bodies (the hero's fire, fast flyers).
    bool bullet = false;
    float linearDamping = 0;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float gravityScale() const;
    void setGravityScale(float s);
    /// A force in newtons, integrated over the next physics step: the velocity
    /// changes by force / mass × step.
    void addForce(Vec2 force);
    /// Position of the body's object in the world (x, y).
    Vec2 position() const;
    /// Call after changing `Object::layer` of its object or of a child whose colliders
    /// belong to it. (The physics also notices layer changes by itself before each step.)
    void refilter();

    /// The object that carries this body; null until it is added to one.
    Object* object() const { return object_; }

    /// Internal link to the simulation; null until the object enters the world.
    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    friend class PhysicsWorld;
    std::unique_ptr<Impl> impl_;
    Object* object_ = nullptr;
    // Values kept while no simulation body exists (before start, inactive objects).
    Vec2 velocity_{};
    float gravityScale_ = 1;
    Vec2 pendingForce_{};
};

}  // namespace tf
