#pragma once
/// Private to the physics files (body.cpp, collider.cpp, physics_*.cpp): how host
/// bodies and colliders map onto Box2D. Nothing outside src/host/physics_* includes it.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/body.h"
#include "host/collider.h"
#include "host/physics_world.h"

namespace tf {

struct BodyRec;

/// One collider in the world: the fixtures that make its shape (a capsule is a box and
/// two circles, a long polygon several triangles), all on the body of `owner`.
struct Collider::Impl {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    Object* object = nullptr;  ///< the collider's own object
    BodyRec* owner = nullptr;  ///< the body it is part of
    std::uint64_t serial = 0;  ///< stable order for events
    std::vector<b2Fixture*> fixtures;
    /// Shape inputs the fixtures were built from; a difference means rebuild.
    std::vector<float> signature;
    bool sensor = false;
    int layer = 0;
};

/// One simulated body: the scene body of `object`, or a host-made body for colliders
/// that have no body on their object or any ancestor (`body` null then).
struct BodyRec {
    Object* object = nullptr;
    Body* body = nullptr;
    b2Body* b2 = nullptr;
    std::vector<Collider::Impl*> colliders;
    /// Moved by the simulation (a scene body declared dynamic or kinematic). Pairs where
    /// neither side moves report nothing, as static colliders never meet each other.
    bool mover = false;
    /// A kinematic or static body on a child of another body's object: it goes where
    /// its object is carried (set before each step), the simulation does not write it back.
    bool followsParent = false;
    /// Smallest extent of its solid fixtures, for the automatic bullet rule.
    float minExtent = 1;
    /// Its colliders, their fixtures or trigger flags changed (or Box2D reset its mass)
    /// since the last `refreshBody`: type, weight and extent must be worked out again.
    /// A pure move leaves it alone, as none of them depend on the pose.
    bool refreshDue = true;
    /// Looked at by the running flush (scratch of `PhysicsWorld::Impl::flush`).
    bool touched = false;
    // What was last applied to the Box2D body, to notice changes of scene fields.
    BodyType declared = BodyType::Static;
    b2BodyType applied = b2_staticBody;
    bool fixedRotation = false;
    bool bullet = false;
    float mass = 1;
    float damping = 0;
};

struct Body::Impl {
    PhysicsWorld::Impl* world = nullptr;
    BodyRec* rec = nullptr;
};

}  // namespace tf

namespace tf {

// Entry points of the world for body.cpp and collider.cpp (physics_world.cpp).
/// Switch, trigger flag or offset of an attached collider changed.
void physicsColliderChanged(PhysicsWorld::Impl& w, Collider& c);
/// The material changed: fixtures and their touching contacts take the new friction.
void physicsMaterialChanged(PhysicsWorld::Impl& w, Collider& c);
/// Layers or fields of the body's colliders changed; look again before the next step.
void physicsRefilter(PhysicsWorld::Impl& w, BodyRec& rec);

}  // namespace tf
