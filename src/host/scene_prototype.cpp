// Prototypes of templates: taken from a first copy, cloned for the next ones. A clone makes
// the same calls in the same order as a build from scene data (objects in order, each
// with its keys, parts, components and their fields), so nothing after can tell them apart.
#include "host/scene_prototype.h"

#include <cassert>
#include <unordered_map>

#include "host/component.h"
#include "host/object.h"
#include "host/registry.h"
#include "host/scene.h"

namespace tf::loading {

namespace {

/// An object's own keys: an instance that sets only these is copied from the prototype.
constexpr const char* kRootKeys[] = {"name",  "tag",      "layer",     "active",  "position",
                                     "scale", "rotation", "sortOrder", "parallax"};

// One key beyond the root keys, such as a part or a component, rules cloning out. An instance with
// "template", "name" and "position" passes; the same one with a "sprite" does not, because the
// prototype holds the template's parts unchanged.
bool setsOnlyRootKeys(const json& raw) {
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        const std::string& k = it.key();
        if (k == "template" || isComment(k)) continue;
        bool known = false;
        for (const char* r : kRootKeys) known = known || k == r;
        if (!known) return false;
    }
    return true;
}

// Shared by the lookup and by the noting of first copies, so both accept the same instances. The
// context must allow prototypes, resolve absolute paths and not be in the middle of expanding a
// template. `raw` need not be an object: find gives end() for other kinds.
bool mayUsePrototypes(const Context& ctx, const json& raw) {
    if (!ctx.usePrototypes || !ctx.resolveAbsolute || !ctx.expanding.empty()) return false;
    const auto t = raw.find("template");
    return t != raw.end() && t->is_string() && setsOnlyRootKeys(raw);
}

bool isRelative(const std::string& path) {
    // "." and "./Lamp" are relative to the copy; "../Lamp" and "Lamp" are not and stay text in the
    // prototype.
    return path == "." || path.rfind("./", 0) == 0;
}

// Body and collider keep their link to the simulation to themselves: only what scene data
// sets is copied, through the same calls the part reader makes.
void copyBody(const Body& from, Body& to) {
    // Serves both directions: from the first copy into the prototype, and from there into each
    // clone. A new field that scene data can set has to be added here, or clones silently keep its
    // default.
    to.type = from.type;
    to.mass = from.mass;
    to.fixedRotation = from.fixedRotation;
    to.bullet = from.bullet;
    to.linearDamping = from.linearDamping;
    to.setGravityScale(from.gravityScale());
    to.setVelocity(from.velocity());
}

void copyCollider(const Collider& from, Collider& to) {
    to.shape = from.shape;
    to.size = from.size;
    to.radius = from.radius;
    to.points = from.points;
    to.isTrigger = from.isTrigger;
    to.setEnabled(from.enabled());
    to.setOffset(from.offset());
    to.setMaterial(from.material());
}

// The number is what a prototype stores instead of a pointer. Another list needs a case here and a
// higher bound in the search loop of `capture`, which tries 0 to 3.
std::vector<tf::Binding>* bindingList(Button& b, int list) {
    switch (list) {
        case 0:
            return &b.onClick;
        case 1:
            return &b.onDown;
        case 2:
            return &b.onUp;
        case 3:
            return &b.onDrag;
        default:
            return nullptr;
    }
}

/// Keeps the fields scene data set on one component of the first copy.
class Capture : public FieldVisitor {
public:
    // `bound` and `refs` are cursors owned by `capture` and passed by reference: each component
    // goes on reading the logs where the one before it stopped. That works only while the
    // components are visited in the order they were bound.
    Capture(Context& ctx, const Context::FirstCopy& first, std::size_t& bound, std::size_t& refs,
            const std::unordered_map<const Object*, int>& index, Prototype::Component& out)
        : ctx_(ctx), first_(first), bound_(bound), refs_(refs), index_(index), out_(out) {}

    void field(const char*, bool& v, FieldUse) override { keep(v); }
    void field(const char*, int& v, FieldUse) override { keep(v); }
    void field(const char*, float& v, FieldUse) override { keep(v); }
    void field(const char*, std::string& v, FieldUse) override { keep(v); }
    void field(const char*, Vec2& v, FieldUse) override { keep(v); }
    void field(const char*, Vec3& v, FieldUse) override { keep(v); }
    void field(const char*, Color& v, FieldUse) override { keep(v); }
    void field(const char*, SpriteName& v, FieldUse) override { keep(v); }
    void field(const char*, ClipName& v, FieldUse) override { keep(v); }
    void field(const char*, FrictionMaterial& v, FieldUse) override { keep(v); }
    // Keeps the name and whether one was set, not the tree; Apply looks the tree up again in the
    // table. The place is one less than the counter because next() has already moved on.
    void field(const char*, Template& v, FieldUse) override {
        if (next()) out_.fields.emplace_back(place_ - 1, TemplateName{v.name, !v.empty()});
    }
    void field(const char*, std::vector<SpriteName>& v, FieldUse) override { keep(v); }
    void field(const char*, std::vector<ClipName>& v, FieldUse) override { keep(v); }
    void field(const char*, std::vector<float>& v, FieldUse) override { keep(v); }
    void ref(const char* n, RefBase& v, const char*, FieldUse) override {
        if (!next()) return;
        // A single reference is kept as a list of one, so Apply can read both kinds of field as
        // the same type.
        std::vector<RefValue> one(1);
        one[0] = refValue(v, out_.type + "." + n);
        out_.fields.emplace_back(place_ - 1, std::move(one));
    }
    void refs(const char* n, RefList v, const char*, FieldUse) override {
        if (!next()) return;
        std::vector<RefValue> list(v.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i] = refValue(v.at(i), out_.type + "." + n + "[" + std::to_string(i) + "]");
        out_.fields.emplace_back(place_ - 1, std::move(list));
    }

    /// Every bound field was found where the binder left it.
    bool ok() const {
        // A logged field that describe did not reach leaves the cursor on its place number instead
        // of on the end mark. A relative reference that found no target inside the copy also fails
        // here.
        return ok_ && bound_ < first_.boundEnd && ctx_.bound[bound_] == Context::kBoundEnd;
    }

private:
    /// True when the field at this place was set by scene data (and takes it from the log).
    bool next() {
        // The log holds the places of the fields that were set, closed by an end mark. If a
        // component has four fields and places 1 and 3 were set, it reads 1, 3, end: the calls
        // answer false, true, false, true, and the cursor stops on the end mark. The place must
        // advance for unset fields too.
        const std::size_t place = place_++;
        if (bound_ >= first_.boundEnd || ctx_.bound[bound_] != place) return false;
        ++bound_;
        return true;
    }
    template <class T>
    void keep(const T& v) {
        if (next()) out_.fields.emplace_back(place_ - 1, v);
    }
    RefValue refValue(RefBase& v, std::string where) {
        RefValue out;
        // A reference left pending by the binder: in the order its fields were bound.
        if (refs_ >= first_.refsEnd || ctx_.refs[refs_].ref != &v) return out;  // null
        const PendingRef& p = ctx_.refs[refs_++];
        // An absolute path may lead outside the copy, so it is kept as text and resolved anew for
        // each clone. A relative one is resolved once, in the first copy, and kept as a node
        // number.
        if (!isRelative(p.path)) {
            out.path = p.path;
            out.part = p.part;
            out.where = std::move(where);
            return out;
        }
        std::string err;
        const Object* target = resolvePath(ctx_, p.path, p.copyRoot, err);
        const auto at = target ? index_.find(target) : index_.end();
        // The target must be one of the objects of this copy, as no other has a number to store,
        // and it must hold the part asked for.
        if (at == index_.end() || !hasPart(*target, p.part)) {
            ok_ = false;  // its line comes when the build resolves it
            return out;
        }
        out.node = at->second;
        return out;
    }

    Context& ctx_;
    const Context::FirstCopy& first_;
    std::size_t& bound_;
    std::size_t& refs_;
    const std::unordered_map<const Object*, int>& index_;
    Prototype::Component& out_;
    // Counts the calls describe makes, so its field order is the key between binder, Capture and
    // Apply.
    std::size_t place_ = 0;
    bool ok_ = true;
};

/// Writes a prototype's fields into a new component, as the binder wrote them.
class Apply : public FieldVisitor {
public:
    // `inside` gathers the references between nodes of the clone; copyPrototype fills them in once
    // all nodes exist.
    Apply(Context& ctx, const Prototype::Component& from, Object& owner,
          std::vector<std::pair<RefBase*, int>>& inside, Object* copyRoot)
        : ctx_(ctx), from_(from), owner_(owner), inside_(inside), copyRoot_(copyRoot) {}

    void field(const char*, bool& v, FieldUse) override { put(v); }
    void field(const char*, int& v, FieldUse) override { put(v); }
    void field(const char*, float& v, FieldUse) override { put(v); }
    void field(const char*, std::string& v, FieldUse) override { put(v); }
    void field(const char*, Vec2& v, FieldUse) override { put(v); }
    void field(const char*, Vec3& v, FieldUse) override { put(v); }
    void field(const char*, Color& v, FieldUse) override { put(v); }
    void field(const char*, SpriteName& v, FieldUse) override { put(v); }
    void field(const char*, ClipName& v, FieldUse) override { put(v); }
    void field(const char*, FrictionMaterial& v, FieldUse) override { put(v); }
    void field(const char*, Template& v, FieldUse) override {
        const auto* t = value<TemplateName>();
        if (!t) return;
        // Three outcomes: nothing kept leaves the component's default, a kept empty value clears
        // it, and a kept name is looked up below.
        v = {};
        if (!t->set) return;
        const auto def = ctx_.table->defs.find(t->name);
        assert(def != ctx_.table->defs.end());
        if (def == ctx_.table->defs.end()) return;
        v = Template{t->name, def->second};
        // Passes the tree on with its table: instantiate searches state.owners by the address of
        // the tree when the component later asks for a copy.
        ctx_.state.own(def->second, ctx_.table);
        ctx_.usedTemplates.push_back(t->name);
    }
    void field(const char*, std::vector<SpriteName>& v, FieldUse) override { put(v); }
    void field(const char*, std::vector<ClipName>& v, FieldUse) override { put(v); }
    void field(const char*, std::vector<float>& v, FieldUse) override { put(v); }
    void ref(const char*, RefBase& v, const char*, FieldUse) override {
        const auto* list = value<std::vector<RefValue>>();
        if (list && list->size() == 1) point(v, list->front());
    }
    void refs(const char*, RefList v, const char*, FieldUse) override {
        const auto* list = value<std::vector<RefValue>>();
        if (!list) return;
        // Resized before the loop because point() stores the addresses of the elements.
        v.resize(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) point(v.at(i), (*list)[i]);
    }

private:
    /// The value kept for the field at this place, or null when scene data left it alone.
    template <class T>
    const T* value() {
        // Mirrors Capture::next: the place advances on each call, the index into the kept fields
        // just on a match. With kept places 1 and 3, the first call returns null and the second
        // returns the value for place 1.
        const std::size_t place = place_++;
        if (next_ >= from_.fields.size() || from_.fields[next_].first != place) return nullptr;
        const T* v = std::get_if<T>(&from_.fields[next_++].second);
        assert(v && "a field list that changed between two copies");
        return v;
    }
    template <class T>
    void put(T& v) {
        if (const T* kept = value<T>()) v = *kept;
    }
    void point(RefBase& r, const RefValue& v) {
        // A node number waits in `inside`, since its object may come later in the order than this
        // one. A path joins the same queue the binder uses, with the clone's own path in its error
        // text. Neither means null, written out to replace whatever the component started with.
        if (v.node >= 0) {
            inside_.emplace_back(&r, v.node);
        } else if (!v.path.empty()) {
            ctx_.refs.push_back({&r, v.path, v.part, copyRoot_, owner_.path() + ": " + v.where});
        } else {
            r.reset();
        }
    }

    Context& ctx_;
    const Prototype::Component& from_;
    Object& owner_;
    std::vector<std::pair<RefBase*, int>>& inside_;
    Object* copyRoot_;
    std::size_t place_ = 0;
    std::size_t next_ = 0;
};

/// The prototype of the first copy `first` of `name`, or null when it cannot be kept.
std::shared_ptr<const Prototype> capture(Context& ctx, const std::string& name,
                                         const Context::FirstCopy& first) {
    // Null from here on means that this template cannot be cloned and keeps being built from its
    // data. The logs and queues in ctx must still hold what the first copy put there.
    auto p = std::make_shared<Prototype>();
    // The template's own root keys: from its tree as expanded for the first copy when it
    // copies another template.
    const auto def = ctx.table->defs.find(name);
    if (def == ctx.table->defs.end() || !def->second->is_object()) return nullptr;
    const json* tree = def->second.get();
    if (tree->contains("template")) {
        const auto known = ctx.table->expanded.find(name);
        if (known == ctx.table->expanded.end()) return nullptr;
        tree = &known->second.tree;
    }
    // Kept as JSON, not as values, because each instance may override them; copyPrototype gives
    // them to the Reader along with the instance's own keys.
    for (const char* k : kRootKeys)
        if (const auto v = tree->find(k); v != tree->end()) p->rootKeys[k] = *v;

    // The objects in the order they were made: each one, then its children's subtrees.
    std::vector<const Object*> objects;
    // Parents come before their children, so a clone can be made in one pass over the nodes. The
    // lambda gets itself as an argument because it has no name to call itself by.
    const auto walk = [&objects](const auto& self, const Object& o) -> void {
        objects.push_back(&o);
        for (const Object* c : o.children()) self(self, *c);
    };
    walk(walk, *first.root);
    std::unordered_map<const Object*, int> index;
    for (std::size_t i = 0; i < objects.size(); ++i) index[objects[i]] = static_cast<int>(i);
    p->nodes.resize(objects.size());

    // Work on copies of the marks; both cursors have to arrive exactly at the end marks for the
    // capture to count.
    std::size_t bound = first.bound;
    std::size_t refs = first.refs;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Object& o = *objects[i];
        Prototype::Node& n = p->nodes[i];
        if (i > 0) {
            // The parent has a lower number, so its depth is already known. With a root, its child
            // and a grandchild the depths are 0, 1 and 2, and the prototype's depth is 2.
            n.parent = index.at(o.parent());
            n.depth = p->nodes[static_cast<std::size_t>(n.parent)].depth + 1;
            p->depth = std::max(p->depth, n.depth);
        }
        // Taken from the live object as it stands, so the capture must come while the first copy
        // still has the values its build gave it.
        n.name = o.name;
        n.tag = o.tag;
        n.layer = o.layer;
        n.active = o.activeSelf();
        n.position = o.localPosition();
        n.scale = o.localScale();
        n.rotation = o.localRotation();
        n.sortOrder = o.sortOrder;
        n.parallax = o.parallax;
        // Keyed words are looked up in the player's language at each build.
        if (o.text() && !o.text()->key.empty()) return nullptr;
        if (o.body()) {
            n.body = std::make_unique<Body>();
            copyBody(*o.body(), *n.body);
        }
        for (const auto& c : o.colliders()) {
            n.colliders.push_back(std::make_unique<Collider>());
            copyCollider(*c, *n.colliders.back());
        }
        if (o.sprite()) n.sprite = *o.sprite();
        if (o.animator()) n.animator.emplace(*o.animator());
        if (o.audio()) {
            n.audio = *o.audio();
            // The pointer belongs to the first copy; clones must start without it.
            n.audio->backend = nullptr;
        }
        if (o.button()) n.button = *o.button();
        if (o.text()) n.text = *o.text();
        if (o.image()) n.image = *o.image();
        if (o.ui()) n.ui = *o.ui();
        if (o.camera()) n.camera = *o.camera();
        if (o.light()) n.light = *o.light();
        for (const auto& c : o.components()) {
            Prototype::Component pc;
            pc.type = c->typeName();
            pc.enabled = c->enabled();
            // The visitor takes the fields by reference but changes none of them, so describing
            // the first copy again leaves it as it was.
            Capture keep(ctx, first, bound, refs, index, pc);
            Fields f(keep);
            c->describe(f);
            if (!keep.ok()) return nullptr;
            ++bound;  // past its end mark
            n.components.push_back(std::move(pc));
        }
    }
    // Anything left over was logged by something this walk did not visit, and a clone would lack
    // it.
    if (bound != first.boundEnd || refs != first.refsEnd) return nullptr;

    for (std::size_t i = first.bindings; i < first.bindingsEnd; ++i) {
        const PendingBinding& b = ctx.bindings[i];
        const auto from = index.find(b.from);
        const auto root = index.find(b.copyRoot);
        // Both the button's object and the root that its target is searched from need a node
        // number.
        if (from == index.end() || root == index.end() || !b.from->button()) return nullptr;
        Prototype::Binding kept;
        kept.copyRoot = root->second;
        bool found = false;
        for (int list = 0; list < 4 && !found; ++list) {
            const std::vector<tf::Binding>& l = *bindingList(*b.from->button(), list);
            // The list is recognised by address: a pointer two elements past the start of onUp
            // gives list 2, index 2.
            if (b.binding >= l.data() && b.binding < l.data() + l.size()) {
                kept.list = list;
                kept.index = static_cast<std::size_t>(b.binding - l.data());
                found = true;
            }
        }
        const std::string prefix = b.from->path() + ": ";
        // Cuts the first copy's path off the error text: "Door: button.onClick[0]" keeps
        // "button.onClick[0]", and each clone puts its own path in front.
        if (!found || b.where.rfind(prefix, 0) != 0) return nullptr;
        kept.part = b.where.substr(prefix.size());
        p->nodes[static_cast<std::size_t>(from->second)].bindings.push_back(std::move(kept));
    }
    return p;
}

}  // namespace

// Taken before a copy is built and given to noteFirstCopy after it; the entries added in between
// are that copy's own.
FirstCopyMarks firstCopyMarks(const Context& ctx) {
    return {ctx.report.errors.size(), ctx.refs.size(), ctx.bindings.size(), ctx.bound.size()};
}

// The capture is put off until a second copy is wanted, so a template used once costs none. Null
// means build from data: there is no first copy yet, or the capture failed.
const Prototype* prototypeFor(Context& ctx, const json& raw) {
    if (!raw.is_object() || !mayUsePrototypes(ctx, raw)) return nullptr;
    const std::string& name = raw["template"].get_ref<const std::string&>();
    keepPrototype(ctx, name);
    const auto it = ctx.table->prototypes.find(name);
    return it == ctx.table->prototypes.end() ? nullptr : it->second.get();
}

// A copy that added error lines is not noted, so a broken template is built from its data each
// time and reports its lines each time.
void noteFirstCopy(Context& ctx, const json& raw, Object& root, const FirstCopyMarks& marks) {
    if (!mayUsePrototypes(ctx, raw) || ctx.report.errors.size() != marks.errors) return;
    const std::string& name = raw["template"].get_ref<const std::string&>();
    if (ctx.table->prototypes.count(name)) return;
    // try_emplace keeps the earliest copy and ignores later ones. What is stored is a root pointer
    // and ranges into the logs, so the root must still be alive when it is captured.
    ctx.firstCopies.try_emplace(
        name, Context::FirstCopy{&root, marks.refs, ctx.refs.size(), marks.bindings,
                                 ctx.bindings.size(), marks.bound, ctx.bound.size()});
}

void keepPrototype(Context& ctx, const std::string& name) {
    // Also true for a capture that failed, which is stored as null, so it is not tried again.
    if (ctx.table->prototypes.count(name)) return;
    const auto first = ctx.firstCopies.find(name);
    if (first == ctx.firstCopies.end()) return;
    ctx.table->prototypes[name] = capture(ctx, name, first->second);
    ctx.firstCopies.erase(first);
}

Object* copyPrototype(Context& ctx, const Prototype& p, const json& raw, Object* parent,
                      const std::string& pending, const std::string& hint) {
    // Checked before anything is created, so null leaves the scene and the budget untouched. The
    // deepest node would sit at ctx.depth + p.depth and must stay below the depth limit, while the
    // object count may reach its limit exactly.
    if (ctx.depth + p.depth >= kMaxObjectDepth ||
        ctx.budget->objects + p.nodes.size() > kMaxSceneObjects)
        return nullptr;  // the build from data says where it stops
    ctx.budget->objects += p.nodes.size();
    std::vector<Object*> made(p.nodes.size());
    std::vector<std::pair<RefBase*, int>> inside;
    // Outlives the loop because the reader is made with the root but finished after the last node.
    std::optional<Reader> rootKeys;
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        const Prototype::Node& n = p.nodes[i];
        Object* o = nullptr;
        if (i == 0) {
            // The instance's name comes first, then the template's; null leaves objectName to work
            // with `pending` and `hint`.
            const json* name = nullptr;
            if (const auto mine = raw.find("name"); mine != raw.end())
                name = &*mine;
            else if (const auto kept = p.rootKeys.find("name"); kept != p.rootKeys.end())
                name = &*kept;
            o = &ctx.scene.create(objectName(ctx, name, pending, hint), parent);
            // The root is read from keys, not from the values in node 0, as this is where an
            // instance may differ from its template. The name has already been used for creating
            // the object.
            rootKeys.emplace(ctx, o->path(), "object", raw, &p.rootKeys);
            rootKeys->skip("template");
            rootKeys->skip("name");
            readObjectKeys(*o, *rootKeys);
        } else {
            o = &ctx.scene.create(n.name, made[static_cast<std::size_t>(n.parent)]);
            o->tag = n.tag;
            o->layer = n.layer;
            o->setActive(n.active);
            o->setLocalPosition(n.position);
            o->setLocalScale(n.scale);
            o->setLocalRotation(n.rotation);
            o->sortOrder = n.sortOrder;
            o->parallax = n.parallax;
        }
        // Stored before the components are added: made[0] is the copy root for the references of
        // all nodes, the root's own included.
        made[i] = o;
        // Parts come before components, so a component is added to an object that already has
        // them.
        if (n.body) copyBody(*n.body, o->addBody());
        for (const auto& c : n.colliders) {
            auto col = std::make_unique<Collider>();
            copyCollider(*c, *col);
            o->addCollider(std::move(col));
        }
        if (n.sprite) o->addSprite() = *n.sprite;
        if (n.animator) o->addAnimator() = *n.animator;
        if (n.audio) o->addAudio() = *n.audio;
        if (n.button) o->addButton() = *n.button;
        if (n.text) o->addText() = *n.text;
        if (n.image) o->addImage() = *n.image;
        if (n.ui) o->addUi() = *n.ui;
        if (n.camera) o->addCamera() = *n.camera;
        if (n.light) o->addLight() = *n.light;
        for (const Prototype::Component& c : n.components) {
            auto fresh = ComponentRegistry::instance().create(c.type);
            if (!fresh) {
                // The clone goes on without this component; the new error line is what makes the
                // build count as failed.
                ctx.error(o->path(), c.type + ": unknown component");
                continue;
            }
            // Attached before its fields are written, and disabled, if need be, before them too.
            // Apply reads the owner's path for the text of pending references.
            Component& comp = o->addComponent(std::move(fresh));
            if (!c.enabled) comp.setEnabled(false);
            Apply put(ctx, c, *o, inside, made[0]);
            Fields f(put);
            comp.describe(f);
        }
        // Runs after the button was assigned, since the queued address must lie in the clone's own
        // list, not in the prototype's. The button is there: a binding was captured only from an
        // object that had one.
        for (const Prototype::Binding& b : n.bindings)
            ctx.bindings.push_back({&(*bindingList(*o->button(), b.list))[b.index], o,
                                    made[static_cast<std::size_t>(b.copyRoot)],
                                    o->path() + ": " + b.part});
    }
    // Now that all nodes exist, a reference may point to an object made after the one holding it.
    for (const auto& [ref, node] : inside)
        ref->reset(ctx.scene.shared(*made[static_cast<std::size_t>(node)]));
    rootKeys->finish();
    return made[0];
}

}  // namespace tf::loading
