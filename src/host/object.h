#pragma once
/// A scene object: name, tag, layer, active flags, transform, hierarchy, the host parts
/// it carries (body, colliders, animator, sprite, audio, widgets, camera) and its
/// components. Objects are owned by their `Scene`; everything else holds `Ref`s.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/math.h"
#include "host/part_names.h"
#include "host/ref.h"

namespace tf {

class Scene;
class Component;
// The host parts' classes are declared in part_names.h.

using ObjectId = std::uint64_t;

/// The dynamic type of a component (component.cpp; the class is incomplete here).
const std::type_info& componentType(const Component& c);

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(Scene& scene, ObjectId id, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    Scene& scene() const { return *scene_; }

    std::string name;
    std::string tag = "Untagged";
    /// Physics layer, 0..31. The physics notices a change before its next step.
    int layer = 0;

    // --- active flags -------------------------------------------------------------
    bool activeSelf() const { return active_; }
    /// Active and every ancestor active.
    bool activeInHierarchy() const;
    /// Takes effect at once: bodies are switched with it, a first activation makes the
    /// components' start calls due.
    void setActive(bool active);

    // --- transform ----------------------------------------------------------------
    // Local values are relative to the parent; world values include every ancestor
    // (translation, rotation about z, scale). Facing is the sign of local scale x.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    /// Rotation about z in degrees, counter-clockwise, relative to the parent.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);

    /// World position.
    Vec3 position() const;
    void setPosition(Vec3 world);
    /// World rotation about z, degrees.
    float rotation() const;
    /// Product of the scales of this object and its ancestors (x and y signs included).
    Vec2 lossyScale() const;
    /// Maps a point from this object's local space to world space.
    Vec2 toWorld(Vec2 local) const;

    /// Moves along the object's own axes (rotation applied, scale not), like a
    /// designer's "move forward"; z is added as is.
    void translate(Vec3 delta);
    void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }
    int facing() const { return localScale_.x < 0 ? -1 : 1; }

    // --- hierarchy ----------------------------------------------------------------
    Object* parent() const { return parent_; }
    /// Keeps the world position when `keepWorld` is true, else the local one.
    void setParent(Object* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The i-th child in scene order, or nullptr when out of range.
    Object* child(int i) const;
    const std::vector<Object*>& children() const { return children_; }
    /// Slash-separated names from the root: "Canvas/Pause/Resume". Unique enough for
    /// error lines and input scripts; the first match wins when names repeat.
    std::string path() const;
    /// Finds a descendant by a relative slash path ("Hearts/heart2").
    Object* descendant(const std::string& relPath) const;

    // --- components ---------------------------------------------------------------
    Component& addComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get() const {
        // The exact type is found by a type comparison, a base class of it by a cast.
        // Handles keep what this found until the components change (ref.h).
        for (const auto& c : components_)
            if (componentType(*c) == typeid(T)) return static_cast<T*>(c.get());
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// By registered type name, for scene files, scripts and the dump.
    Component* component(const std::string& typeName) const;

    // --- host parts (each optional) -------------------------------------------------
    Body* body() const { return body_.get(); }
    /// The first collider, or nullptr.
    Collider* collider() const { return colliders_.empty() ? nullptr : colliders_.front().get(); }
    const std::vector<std::unique_ptr<Collider>>& colliders() const { return colliders_; }
    Animator* animator() const { return animator_.get(); }
    SpriteRenderer* sprite() const { return sprite_.get(); }
    AudioSource* audio() const { return audio_.get(); }
    Button* button() const { return button_.get(); }
    TextLabel* text() const { return text_.get(); }
    Image* image() const { return image_.get(); }
    Camera* camera() const { return camera_.get(); }
    Light* light() const { return light_.get(); }
    UiRect* ui() const { return ui_.get(); }

    Body& addBody();
    Collider& addCollider(std::unique_ptr<Collider> c);
    Animator& addAnimator();
    SpriteRenderer& addSprite();
    AudioSource& addAudio();
    Button& addButton();
    TextLabel& addText();
    Image& addImage();
    Camera& addCamera();
    Light& addLight();
    UiRect& addUi();

    /// Physics only: writes the simulated pose back without telling the physics again.
    void syncFromPhysics(Vec2 worldXY, float worldRotationDegrees);
    /// Maps a world point into this object's local space.
    Vec2 toLocal(Vec2 world) const;

    /// Removal was asked for; the object goes at the end of the frame.
    bool removing() const { return removing_; }
    /// The contact and area calls some component on it hears (Component::eventsHeard).
    std::uint8_t eventsHeard() const { return eventsHeard_; }

    /// Sort order among sprites of the same z (scene data).
    int sortOrder = 0;
    /// How much of the camera's motion this object's sprite follows on screen (scene
    /// data, 0..1): 1 is the world itself, 0.3 a backdrop far away that slides by 0.3 of
    /// the camera's move, 0 stays put on the screen. Only the drawing reads it; the
    /// object's own position, physics and children are untouched.
    float parallax = 1;

private:
    friend class Scene;
    friend class RefBase;
    void onHierarchyActiveChanged();
    void markTransformChanged();

    Scene* scene_;
    ObjectId id_;
    /// Where handles find it (object_slots.h); taken at construction, given back when freed.
    std::uint32_t slot_;
    bool active_ = true;
    bool removing_ = false;
    std::uint8_t eventsHeard_ = 0;
    // What the camera saw of this object's sprite last frame (visibility events).
    bool visibilityKnown_ = false;
    bool seenVisible_ = false;
    // The name the scene's index holds it under (a later rename of `name` is not seen).
    std::string indexedName_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<Body> body_;
    std::vector<std::unique_ptr<Collider>> colliders_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<SpriteRenderer> sprite_;
    std::unique_ptr<AudioSource> audio_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<TextLabel> text_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<Light> light_;
    std::unique_ptr<UiRect> ui_;
};

inline void RefBase::reset(Object& o) {
    slot_ = o.slot_;
    generation_ = ObjectSlots::at(o.slot_).generation;
    forgetPart();
}

// How a `Ref<T>` finds its part on an object (the parts are listed in part_names.h).
template <class T>
T* resolvePart(Object& o) {
    if constexpr (std::is_same_v<T, Object>) return &o;
#define TF_RESOLVE_PART(Type, name, get) else if constexpr (std::is_same_v<T, Type>) return o.get();
    TF_HOST_PARTS(TF_RESOLVE_PART)
#undef TF_RESOLVE_PART
    else return o.get<T>();
}

}  // namespace tf
