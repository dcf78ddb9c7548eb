#pragma once
/// A template's copy kept as plain values (its prototype), so that further copies are
/// made without reading scene data again: the objects with their own keys, host parts and
/// components with the fields scene data set, and the references inside the copy as
/// places in it. A level full of the same enemy builds each one by cloning.
///
/// A prototype is taken from the first copy of a build when a second one is asked for,
/// and only from a copy that was built without an error line: a broken template goes on
/// reporting itself at every copy. A copy is made from it only where it would come out
/// exactly as built from its data: the instance sets nothing but the root's own keys
/// (name, position ...), and no template around it is being copied.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/animator.h"
#include "host/assets.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/math.h"
#include "host/scene_build.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf::loading {

/// A reference field's value: an object of the copy (`node`), one outside it (`path`,
/// resolved with the scene's other references) or none.
struct RefValue {
    int node = -1;
    std::string path;
    std::string part;
    std::string where;  ///< "component.field" for the line of an unresolved path
};

/// A template field's value: by name, found again in the build's templates.
struct TemplateName {
    std::string name;
    bool set = false;
};

using FieldValue = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, SpriteName,
                                ClipName, FrictionMaterial, TemplateName, std::vector<SpriteName>,
                                std::vector<ClipName>, std::vector<float>, std::vector<RefValue>>;

struct Prototype {
    struct Component {
        std::string type;
        bool enabled = true;
        /// The fields scene data set, by their place in the field list.
        std::vector<std::pair<std::uint16_t, FieldValue>> fields;
    };
    /// A button binding waiting for its target: which list (0 onClick, 1 onDown, 2 onUp,
    /// 3 onDrag), the place in it, the copy its "./" paths start at, its error-line name.
    struct Binding {
        int list = 0;
        std::size_t index = 0;
        int copyRoot = 0;
        std::string part;
    };
    struct Node {
        int parent = -1;  ///< earlier node; -1 for the root
        int depth = 0;    ///< below the root
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position{};
        Vec3 scale{1, 1, 1};
        float rotation = 0;
        int sortOrder = 0;
        float parallax = 1;
        std::unique_ptr<Body> body;
        std::vector<std::unique_ptr<Collider>> colliders;
        std::optional<SpriteRenderer> sprite;
        std::optional<Animator> animator;
        std::optional<AudioSource> audio;
        std::optional<Button> button;
        std::optional<TextLabel> text;
        std::optional<Image> image;
        std::optional<UiRect> ui;
        std::optional<Camera> camera;
        std::optional<Light> light;
        std::vector<Component> components;
        std::vector<Binding> bindings;
    };
    /// In the order they are made; the root first, its own keys aside.
    std::vector<Node> nodes;
    /// The template's own keys of the root (name, tag, position ...), under the instance's.
    json rootKeys = json::object();
    int depth = 0;  ///< of the deepest node below the root
};

/// Marks taken before a node is built, so a first copy knows what it added.
struct FirstCopyMarks {
    std::size_t errors = 0, refs = 0, bindings = 0, bound = 0;
};
FirstCopyMarks firstCopyMarks(const Context& ctx);

/// The prototype a copy of `raw` is made from here, or null to build it from its data
/// (a first copy, a broken template, an instance that sets more than the root's keys).
const Prototype* prototypeFor(Context& ctx, const json& raw);
/// Makes the copy `raw` asks for from `p` under `parent`; null when it cannot be made
/// here after all (the object limits), before anything was made.
Object* copyPrototype(Context& ctx, const Prototype& p, const json& raw, Object* parent,
                      const std::string& pending, const std::string& hint);
/// Remembers `root`, just built from `raw`, as the first copy of its template in this
/// build when a prototype may be taken from it.
void noteFirstCopy(Context& ctx, const json& raw, Object& root, const FirstCopyMarks& marks);
/// Takes the prototype of `name` from its first copy in this build (a copy at run time
/// takes it at once: the next copy may come in another build).
void keepPrototype(Context& ctx, const std::string& name);

}  // namespace tf::loading
