#pragma once
/// A collider shape on a scene object. A collider on an object without its own body
/// belongs to the body of its nearest ancestor (a compound body); its events still go to
/// the components of its own object and of the body's object. A trigger collider is an
/// area: it reports enter/stay/leave instead of contacts.

#include <memory>
#include <vector>

#include "host/assets.h"
#include "host/math.h"

namespace tf {

class PhysicsWorld;
class Object;

enum class ShapeKind { Box, Circle, Capsule, Polygon };

class Collider {
public:
    Collider();
    ~Collider();

    ShapeKind shape = ShapeKind::Box;
    Vec2 size{1, 1};           ///< box and capsule: full width and height, world units
    float radius = 0.5f;       ///< circle
    std::vector<Vec2> points;  ///< polygon, counter-clockwise, local units
    /// An area: overlaps report enter/stay/leave and nothing is pushed. May be changed
    /// at run time (directly or with `setTrigger`); the change counts from the next step.
    bool isTrigger = false;
    void setTrigger(bool on);

    bool enabled() const { return enabled_; }
    /// Switching off ends its contacts and overlaps (with end/leave events).
    void setEnabled(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    const FrictionMaterial& material() const { return material_; }
    /// Takes effect at once, also on contacts that are already touching.
    void setMaterial(const FrictionMaterial& m);

    /// The object that carries this collider; null until it is added to one.
    Object* object() const { return object_; }

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    friend class PhysicsWorld;
    std::unique_ptr<Impl> impl_;
    Object* object_ = nullptr;
    bool enabled_ = true;
    Vec2 offset_{};
    FrictionMaterial material_{};
};

}  // namespace tf
