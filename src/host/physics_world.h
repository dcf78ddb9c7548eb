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
/// object; for areas it is the other collider's object.
struct PhysicsEvent {
    PhysicsEventKind kind;
    std::weak_ptr<Object> receiver;
    std::weak_ptr<Object> other;
};

struct RayHit {
    Object* object = nullptr;  ///< the collider's own object
    Vec2 point{};
    Vec2 normal{};
    float fraction = 0;
};

class PhysicsWorld {
public:
    PhysicsWorld(const LayerRules& rules, Vec2 gravity = {0, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The object (and its children) entered the scene: create bodies and fixtures.
    void add(Object& o);
    /// The object is being removed: end its contacts (the end and leave events for the
    /// objects that stay are appended to `out`) and drop its bodies and fixtures.
    void remove(Object& o, std::vector<PhysicsEvent>& out);
    /// Active-in-hierarchy changed for `o` (and so for its children).
    void activeChanged(Object& o);
    /// The transform of `o` was set by code: move the body (teleport) and fixtures.
    void transformChanged(Object& o);
    /// A collider was switched on/off, changed offset or material.
    void colliderChanged(Collider& c);
    /// A body or collider was added to `o`, or `o` got another parent (Object calls it).
    /// The world looks at `o` and its children again before the next step or query, so
    /// scene fields set right after `addBody`/`addCollider` still count.
    void markDirty(Object& o);

    /// One fixed step of `dt` seconds; events of the step are appended to `out`.
    void step(float dt, std::vector<PhysicsEvent>& out);

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Queries (solid and trigger colliders; layer-filtered by `layerMask` bits).
    std::vector<Object*> overlapPoint(Vec2 p, std::uint32_t layerMask = 0xFFFFFFFFu) const;
    std::vector<Object*> overlapBox(Vec2 center, Vec2 size, std::uint32_t layerMask = 0xFFFFFFFFu,
                                    bool includeTriggers = false) const;
    std::optional<RayHit> rayCast(Vec2 from, Vec2 to, std::uint32_t layerMask = 0xFFFFFFFFu) const;

    /// Number of simulated bodies (benchmarks and the dump).
    int bodyCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
