/*
 * Keeps an object's place in the tree and converts between its local space and the world, working
 * world values out on demand by walking `parent_`. The transform setters write a local value and
 * then tell the scene through `markTransformChanged`, while `syncFromPhysics` writes the same
 * fields silently. Reparenting and adding bodies or colliders mark the object dirty for the
 * physics. Optional parts are made on first request and shared by later calls.
 */
#include "host/object.h"

#include <cassert>
#include <cmath>

#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/component.h"
#include "host/physics_world.h"
#include "host/scene.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Turns `p` counter-clockwise about the origin: (1, 0) by 90 degrees gives about (0, 1).
Vec2 rotated(Vec2 p, float degrees) {
    if (degrees == 0) return p;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

Object::Object(Scene& scene, ObjectId id, std::string n)
    : name(std::move(n)), scene_(&scene), id_(id), slot_(ObjectSlots::take(*this)) {}
// Runs before the members are destroyed, so handles already read as empty while components and
// parts are torn down.
Object::~Object() {
    ObjectSlots::giveBack(slot_);
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    // Read before the flag flips. Under an inactive parent both readings are false, so nothing is
    // announced and the new flag only counts once the parent is active.
    const bool before = activeInHierarchy();
    active_ = active;
    if (before != activeInHierarchy()) onHierarchyActiveChanged();
}

void Object::onHierarchyActiveChanged() {
    scene_->objectActivated(*this);
}

void Object::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markTransformChanged();
}
void Object::setLocalScale(Vec3 s) {
    localScale_ = s;
    markTransformChanged();
}
void Object::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    markTransformChanged();
}

void Object::markTransformChanged() {
    scene_->transformChanged(*this);
}

Vec2 Object::toWorld(Vec2 local) const {
    // Scale, then rotation, then translation, then the parent's turn. With scale 2, rotation 90
    // and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
    Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
    p = rotated(p, localRotation_);
    p = p + localPosition_.xy();
    return parent_ ? parent_->toWorld(p) : p;
}

Vec2 Object::toLocal(Vec2 world) const {
    // Undoes `toWorld` in reverse, outermost ancestor first. An axis scaled to 0 cannot be
    // inverted and gives 0 instead of a division by zero.
    Vec2 p = parent_ ? parent_->toLocal(world) : world;
    p = rotated(p - localPosition_.xy(), -localRotation_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0,
            localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    // `localPosition_` is already in the parent's space, so this object's own scale and rotation
    // play no part. Depth is simply summed along the chain.
    const Vec2 w = parent_->toWorld(localPosition_.xy());
    return {w.x, w.y, parent_->position().z + localPosition_.z};
}

void Object::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    const Vec2 l = parent_->toLocal(world.xy());
    setLocalPosition({l.x, l.y, world.z - parent_->position().z});
}

void Object::syncFromPhysics(Vec2 w, float worldRotation) {
    if (!parent_) {
        localPosition_.x = w.x;
        localPosition_.y = w.y;
        localRotation_ = worldRotation;
        return;
    }
    const Vec2 l = parent_->toLocal(w);
    localPosition_.x = l.x;
    localPosition_.y = l.y;
    // Written directly, as the setters would report the move back. A body at 90 degrees under a
    // parent at 30 gets 60; local z is left alone.
    localRotation_ = worldRotation - parent_->rotation();
}

float Object::rotation() const {
    // A plain sum that is not wrapped: 200 under 200 gives 400.
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

Vec2 Object::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    for (const Object* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    return s;
}

void Object::translate(Vec3 d) {
    const Vec2 r = rotated(d.xy(), rotation());
    setPosition(position() + Vec3{r.x, r.y, d.z});
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Walks up from the new parent, so a cycle is refused before anything changes. A null parent
    // skips the loop and makes this object a root.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) {
            assert(false && "an object cannot become its own descendant");
            return;
        }
    // Both values depend on the old parent and must be taken before `parent_` changes.
    const Vec3 world = position();
    const bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Only the position is preserved; local rotation and scale stay, so the object may turn or
    // resize in the world. `setPosition` reports the change itself.
    if (keepWorld)
        setPosition(world);
    else
        markTransformChanged();
    if (wasActive != activeInHierarchy()) onHierarchyActiveChanged();
    // Its colliders may now belong to another ancestor's body.
    scene_->physics().markDirty(*this);
}

Object* Object::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(i)];
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

Object* Object::descendant(const std::string& rel) const {
    const Object* cur = this;
    std::size_t start = 0;
    // "Hearts/heart2" looks for "Hearts", then from index 7 for "heart2". A trailing slash leaves
    // an empty last part, which matches only a child with an empty name.
    while (cur && start <= rel.size()) {
        const std::size_t slash = rel.find('/', start);
        const std::string part =
            rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Object* next = nullptr;
        for (const Object* c : cur->children_)
            if (c->name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

Component& Object::addComponent(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->heard_ = c->eventsHeard();
    eventsHeard_ |= c->heard_;
    components_.push_back(std::move(c));
    // Comes after the push, so a handle that searches again finds the new component.
    ObjectSlots::partsChanged(slot_);
    scene_->componentAdded();
    return *components_.back();
}

Component* Object::component(const std::string& typeName) const {
    for (const auto& c : components_)
        if (typeName == c->typeName()) return c.get();
    return nullptr;
}

Body& Object::addBody() {
    if (!body_) {
        body_ = std::make_unique<Body>();
        // The physics looks at it before its next step, when the scene fields are set.
        scene_->physics().markDirty(*this);
    }
    return *body_;
}
Collider& Object::addCollider(std::unique_ptr<Collider> c) {
    colliders_.push_back(std::move(c));
    scene_->physics().markDirty(*this);
    return *colliders_.back();
}
Animator& Object::addAnimator() {
    // The scene hears of an animator only when one is really made, not on repeated calls.
    if (!animator_) {
        animator_ = std::make_unique<Animator>();
        scene_->animatorAdded();
    }
    return *animator_;
}
SpriteRenderer& Object::addSprite() {
    if (!sprite_) sprite_ = std::make_unique<SpriteRenderer>();
    return *sprite_;
}
AudioSource& Object::addAudio() {
    if (!audio_) audio_ = std::make_unique<AudioSource>();
    return *audio_;
}
Button& Object::addButton() {
    if (!button_) button_ = std::make_unique<Button>();
    return *button_;
}
TextLabel& Object::addText() {
    if (!text_) text_ = std::make_unique<TextLabel>();
    return *text_;
}
Image& Object::addImage() {
    if (!image_) image_ = std::make_unique<Image>();
    return *image_;
}
Camera& Object::addCamera() {
    if (!camera_) camera_ = std::make_unique<Camera>();
    return *camera_;
}
Light& Object::addLight() {
    if (!light_) light_ = std::make_unique<Light>();
    return *light_;
}
UiRect& Object::addUi() {
    if (!ui_) ui_ = std::make_unique<UiRect>();
    return *ui_;
}

}  // namespace tf
