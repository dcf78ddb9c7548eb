// Components in scene data: made by type name and bound through their field lists.
#include "host/component.h"
#include "host/fields.h"
#include "host/object.h"
#include "host/registry.h"
#include "host/scene_build.h"

namespace tf::loading {

namespace {

/// Binds a component's scene data through its field list.
class Binder : public FieldVisitor {
public:
    // Keeps `data` by reference, so the JSON must outlive the binder. The object path and type
    // name are copied once, as the error lines and report entries are built from them.
    Binder(Context& ctx, Object& o, Component& c, const json& data, Object* copyRoot)
        : ctx_(ctx), where_(o.path()), type_(c.typeName()), data_(data), copyRoot_(copyRoot) {}

    void field(const char* n, bool& v, FieldUse u) override { simple(n, v, u, readBool); }
    void field(const char* n, int& v, FieldUse u) override { simple(n, v, u, readInt); }
    void field(const char* n, float& v, FieldUse u) override { simple(n, v, u, readFloat); }
    void field(const char* n, std::string& v, FieldUse u) override { simple(n, v, u, readString); }
    void field(const char* n, Vec2& v, FieldUse u) override { simple(n, v, u, readVec2); }
    void field(const char* n, Vec3& v, FieldUse u) override { simple(n, v, u, readVec3); }
    void field(const char* n, Color& v, FieldUse u) override { simple(n, v, u, readColor); }
    // The name enters the report's asset list only after a successful read, and `asset` drops an
    // empty one, so a field left out or left blank asks for no sprite.
    void field(const char* n, SpriteName& v, FieldUse u) override {
        if (simple(n, v.name, u, readName)) asset(n, "sprite", v.name);
    }
    void field(const char* n, ClipName& v, FieldUse u) override {
        if (simple(n, v.name, u, readName)) asset(n, "clip", v.name);
    }
    void field(const char* n, FrictionMaterial& v, FieldUse u) override {
        const json* j = take(n, u);
        if (!j) return;
        std::string name, err;
        // The `||` skips the material lookup when the value is no string, so `err` then holds the
        // read error.
        if (!readString(*j, name, err) || !ctx_.state.material(name, v, err)) fail(n, err);
    }
    void field(const char* n, Template& v, FieldUse u) override {
        const json* j = take(n, u, "template");
        if (!j) return;
        // Null clears the field even where it is required; the error line is added on top, and the
        // build goes on.
        if (j->is_null()) {
            if (u == FieldUse::Required) fail(n, "required template is not set");
            v = {};
            return;
        }
        std::string name, err;
        if (!readString(*j, name, err)) {
            fail(n, "expected a template name or null, got " + jsonKind(*j));
            return;
        }
        const auto it = ctx_.table->defs.find(name);
        if (it == ctx_.table->defs.end()) {
            // With an incomplete table the name may belong to the include that failed to load,
            // which already has its error line. The field then keeps the value it had.
            if (!ctx_.table->incomplete) fail(n, "unknown template \"" + name + "\"");
            return;
        }
        // The field shares the template's JSON with the table. `own` records which table that data
        // came from, so a later copy can find the templates named inside it; `usedTemplates`
        // gathers the names for `checkUsedTemplates` and may hold one twice.
        v = Template{name, it->second};
        ctx_.state.own(it->second, ctx_.table);
        ctx_.usedTemplates.push_back(name);
    }
    void field(const char* n, std::vector<SpriteName>& v, FieldUse u) override {
        names(
            n, u, [&](std::size_t size) { v.resize(size); },
            [&](std::size_t i) -> std::string& { return v[i].name; }, "sprite");
    }
    void field(const char* n, std::vector<ClipName>& v, FieldUse u) override {
        names(
            n, u, [&](std::size_t size) { v.resize(size); },
            [&](std::size_t i) -> std::string& { return v[i].name; }, "clip");
    }
    void field(const char* n, std::vector<float>& v, FieldUse u) override {
        const json* j = take(n, u);
        if (!j) return;
        if (!j->is_array()) {
            fail(n, "expected an array of numbers, got " + jsonKind(*j));
            return;
        }
        // Read into a separate list and moved over at the end, so one bad number leaves the
        // field's earlier list whole.
        std::vector<float> out(j->size());
        for (std::size_t i = 0; i < j->size(); ++i) {
            std::string err;
            if (!readFloat((*j)[i], out[i], err)) {
                fail(n, err + " at [" + std::to_string(i) + "]");
                return;
            }
        }
        v = std::move(out);
    }

    void ref(const char* n, RefBase& v, const char* part, FieldUse u) override {
        const json* j = take(n, u, "reference");
        if (!j) return;
        one(n, *j, v, part, u == FieldUse::Required);
    }
    void refs(const char* n, RefList v, const char* part, FieldUse u) override {
        const json* j = take(n, u, "references");
        if (!j) return;
        if (!j->is_array()) {
            fail(n, "expected an array of object paths, got " + jsonKind(*j));
            return;
        }
        // The list gets its full size before the loop, because `one` queues the address of each
        // element; resizing it later, before `resolveAll` has run, could leave those addresses
        // dangling.
        v.resize(j->size());
        for (std::size_t i = 0; i < j->size(); ++i)
            one((std::string(n) + "[" + std::to_string(i) + "]").c_str(), (*j)[i], v.at(i), part,
                u == FieldUse::Required);
    }
    // Nothing is searched here: the name is only noted in the report, together with the component
    // that will look for it.
    void looksUp(const char* objectName) override {
        ctx_.report.lookups.push_back({ctx_.file + ": " + where_ + ": " + type_, objectName});
    }

    // Must run after `describe`, since `used_` is filled by the field calls; before that, ordinary
    // fields would be reported as unknown. `type` and `enabled` are exempt because `bindComponent`
    // reads them itself.
    void finish() {
        for (auto it = data_.begin(); it != data_.end(); ++it) {
            const std::string& k = it.key();
            if (k == "type" || k == "enabled" || isComment(k) || used_.count(k)) continue;
            fail(k.c_str(), "unknown field");
        }
    }

private:
    void fail(const std::string& name, const std::string& what) {
        ctx_.error(where_, type_ + "." + name + ": " + what);
    }
    void asset(const char* n, const char* kind, const std::string& name) {
        if (!name.empty())
            ctx_.report.assets.push_back(
                {ctx_.file + ": " + where_ + ": " + type_ + "." + n, kind, name});
    }

    /// The value for field `n`, or null when the scene leaves it out (or may not set it).
    const json* take(const char* n, FieldUse use, const char* what = "field") {
        // Counted before any return, so a field that is absent or repeated still takes its place.
        // If `describe` lists three fields and the data sets the first and third, `bound` gets 0
        // and 2, not 0 and 1.
        const std::size_t place = place_++;
        if (used_.count(n)) return nullptr;  // a field listed twice binds once
        const auto it = data_.find(n);
        if (it == data_.end()) {
            if (use == FieldUse::Required) {
                // Marked as used although it is absent, so a second listing of the same field does
                // not repeat the error.
                used_.insert(n);
                fail(n, std::string("required ") + what + " is not set");
            }
            return nullptr;
        }
        // Marked before the `State` check; otherwise `finish` would report the same key again as
        // unknown.
        used_.insert(n);
        if (use == FieldUse::State) {
            fail(n, "set by the code only; scene files may not set it");
            return nullptr;
        }
        // Recorded before the value is read, so a value of the wrong kind counts as set too.
        // Places from 65535 up are left out: 65535 would read as the end mark, and 65536 would
        // wrap to 0 in 16 bits.
        if (place < Context::kBoundEnd) ctx_.bound.push_back(static_cast<std::uint16_t>(place));
        // Points into `data_`, so it is valid only while that JSON is alive and unchanged.
        return &*it;
    }

    // True only when a value was present and read without error; the sprite and clip overloads
    // rely on this before they report an asset.
    template <class T, class R>
    bool simple(const char* n, T& v, FieldUse u, R read) {
        const json* j = take(n, u);
        if (!j) return false;
        std::string err;
        if (!read(*j, v, err)) {
            fail(n, err);
            return false;
        }
        return true;
    }

    template <class Resize, class At>
    void names(const char* n, FieldUse u, Resize resize, At at, const char* kind) {
        const json* j = take(n, u);
        if (!j) return;
        if (!j->is_array()) {
            fail(n, std::string("expected an array of ") + kind + " names, got " + jsonKind(*j));
            return;
        }
        // Unlike the number list, this one is filled in place and goes on after a bad entry. With
        // three entries and a bad [1], the list has three elements, [1] gives an error line, and
        // [0] and [2] are still read and reported as assets.
        resize(j->size());
        for (std::size_t i = 0; i < j->size(); ++i) {
            std::string err;
            if (!readName((*j)[i], at(i), err)) {
                fail(n, err + " at [" + std::to_string(i) + "]");
                continue;
            }
            asset((std::string(n) + "[" + std::to_string(i) + "]").c_str(), kind, at(i));
        }
    }

    // Null takes effect at once, while a path is only queued, as the object it names may not have
    // been built yet. An unknown path therefore shows up in `resolveAll`, not here.
    void one(const std::string& n, const json& j, RefBase& r, const char* part, bool required) {
        if (j.is_null()) {
            if (required) fail(n, "required reference is not set");
            r.reset();
            return;
        }
        if (!j.is_string()) {
            fail(n, "expected an object path or null, got " + jsonKind(j));
            return;
        }
        // Stores the address of `r`, so the component and its reference must stay where they are
        // until the queue is resolved.
        ctx_.refs.push_back(
            {&r, j.get<std::string>(), part, copyRoot_, where_ + ": " + type_ + "." + n});
    }

    Context& ctx_;
    std::string where_;
    std::string type_;
    const json& data_;
    Object* copyRoot_;
    std::set<std::string> used_;
    /// Each field-list entry takes one place, in the order `describe` lists them.
    std::size_t place_ = 0;
};

}  // namespace

// Failures before the component is attached give one error line and leave `ctx.bound` untouched;
// later ones leave the component in place with whatever could be bound.
void bindComponent(Context& ctx, Object& o, const json& c, std::size_t index, Object* copyRoot) {
    const std::string where = o.path();
    // Names the entry by its position, since its type is not known yet: the third one is
    // "components[2]".
    const std::string part = "components[" + std::to_string(index) + "]";
    if (!c.is_object()) {
        ctx.error(where, part + ": expected an object, got " + jsonKind(c));
        return;
    }
    const auto t = c.find("type");
    if (t == c.end() || !t->is_string()) {
        ctx.error(where, part + ".type: every component needs a \"type\"");
        return;
    }
    const std::string type = t->get<std::string>();
    auto made = ComponentRegistry::instance().create(type);
    if (!made) {
        ctx.error(where, type + ": unknown component");
        return;
    }
    // The object takes ownership here, before any field is bound; `comp` is used from now on
    // because `made` has been moved from.
    Component& comp = o.addComponent(std::move(made));
    // Left out, the component keeps its own default. `setEnabled` runs before `describe`, so it
    // sees none of the scene's field values.
    if (const auto e = c.find("enabled"); e != c.end()) {
        bool on = true;
        std::string err;
        if (readBool(*e, on, err))
            comp.setEnabled(on);
        else
            ctx.error(where, type + ".enabled: " + err);
    }
    Binder binder(ctx, o, comp, c, copyRoot);
    Fields fields(binder);
    comp.describe(fields);
    binder.finish();
    // Written even when no field was set, so the runs in `bound` stay in step with the components.
    // One setting places 0 and 2, then one setting none, give 0, 2, end, end.
    ctx.bound.push_back(Context::kBoundEnd);
}

}  // namespace tf::loading
