#pragma once
/// The physics of one scene: a Box2D world behind host types. The scene tells it about
/// objects (entering, leaving, switching active, moved by their transform) and steps it;
/// it reports contact and area events for the scene to deliver.
///
/// Body-type rule (docs/physics.md): Box2D reports nothing where neither side is
/// dynamic. A body whose colliders are all triggers, and the host-made body of colliders
/// that have no body on their object or any ancestor, are therefore simulated as dynamic
/// bodies without gravity that only code moves (velocity for kinematic bodies, the
/// transform otherwise). A pair reports when at least one side is a scene body declared
/// dynamic or kinematic; static colliders never meet each other.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/math.h"

namespace tf {

class Object;
class Collider;
class LayerRules;

enum class PhysicsEventKind {
    ContactBegin,
    ContactStay,
    ContactEnd,
    AreaEnter,
    AreaStay,
    AreaLeave
};

/// One event for the components of `receiver`. For contacts `other` is the other body's
/// object; for areas it is the other collider's object. Plain pointers: events are
/// handed out by `step` and `remove` to be delivered at once, and end events kept for
/// the next step are dropped when one of their objects is removed.
struct PhysicsEvent {
    PhysicsEventKind kind;
    Object* receiver = nullptr;
    Object* other = nullptr;
};

struct RayHit {
    Object* object = nullptr;  ///< the collider's own object
    Vec2 point{};
    Vec2 normal{};
    float fraction = 0;
};

/// One side of a pair of touching colliders (`PhysicsWorld::touchingPairs`).
struct PairSide {
    const Object* object = nullptr;  ///< the collider's own object
    const Object* body = nullptr;    ///< the object of the body it is part of
    bool trigger = false;
};

struct TouchingPair {
    PairSide a, b;
};

class PhysicsWorld {
public:
    PhysicsWorld(const LayerRules& rules, Vec2 gravity = {0, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The object (and its children) entered the scene: create bodies and fixtures.
    void add(Object& o);
    /// Several objects entered at once (a scene coming in): as `add` for each, in that
    /// order, with one pass over the bodies instead of one per object.
    void add(const std::vector<Object*>& objects);
    /// The object is being removed: end its contacts (the end and leave events for both
    /// sides, the removed object included, are appended to `out`) and drop its body and
    /// colliders. Called for each removed object; its children come in their own calls.
    /// Colliders of children that stay look for another body before the next step.
    void remove(Object& o, std::vector<PhysicsEvent>& out);
    /// Active-in-hierarchy changed for `o` (and so for its children). Bodies and
    /// colliders follow before the next step; the pairs they leave end in that step.
    void activeChanged(Object& o);
    /// The transform of `o` was set by code: before the next step its body and those of
    /// its children are moved there (a teleport that keeps the velocity), and colliders
    /// whose place or scale in their body changed are rebuilt.
    void transformChanged(Object& o);
    /// A collider was switched on/off, changed offset or material.
    void colliderChanged(Collider& c);
    /// A body or collider was added to `o`, or `o` got another parent (Object calls it).
    /// The world looks at `o` and its children again before the next step or query, so
    /// scene fields set right after `addBody`/`addCollider` still count.
    void markDirty(Object& o);

    /// One fixed step of `dt` seconds; events of the step are appended to `out`. A pair
    /// of colliders begins (enter) in the first step it touches, stays in every following
    /// step and ends (leave) in the first step it no longer does. Afterwards dynamic and
    /// kinematic bodies write their poses back to their objects.
    void step(float dt, std::vector<PhysicsEvent>& out);

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Queries, filtered by layer: bit l of `layerMask` looks at layer l. Objects are the
    // colliders' own objects, once each, in the order the colliders were added.
    /// Colliders (solid and triggers) that contain `p`.
    std::vector<Object*> overlapPoint(Vec2 p, std::uint32_t layerMask = 0xFFFFFFFFu) const;
    /// Colliders that overlap the axis-aligned box; triggers only when asked.
    std::vector<Object*> overlapBox(Vec2 center, Vec2 size, std::uint32_t layerMask = 0xFFFFFFFFu,
                                    bool includeTriggers = false) const;
    /// The closest solid collider on the segment (triggers are passed through).
    std::optional<RayHit> rayCast(Vec2 from, Vec2 to, std::uint32_t layerMask = 0xFFFFFFFFu) const;

    /// Number of simulated bodies (benchmarks and the dump).
    int bodyCount() const;
    /// The pairs of colliders touching in the last step, in the order their events go
    /// out (a census for benchmarks; it builds a list, so not for every frame).
    std::vector<TouchingPair> touchingPairs() const;

    /// Benchmarks: while on, the wall time spent inside the Box2D step itself is added
    /// up, to set the game's whole frame beside the physics of the same world in the
    /// same state. Off by default: it reads the clock twice per step.
    void setStepTiming(bool on);
    /// Seconds inside the Box2D step while timing was on.
    double box2dSeconds() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
