#include "host/scene_loader.h"

#include <cassert>
#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/component.h"
#include "host/data_folder.h"
#include "host/operations.h"
#include "host/registry.h"
#include "host/scene.h"
#include "host/scene_json.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf {

using json = nlohmann::json;

namespace {

// --- limits (docs/scene-format.md, "Limits") -----------------------------------------

// A template that is an instance of another, which is an instance of another ... (a
// circle of them stops here).
constexpr int kMaxTemplateDepth = 16;
// Objects inside objects, template copies included: the builder recurses per level.
constexpr int kMaxObjectDepth = 256;
// Objects one build may make (the scene, or a copy made at run time), the scratch
// copies of the templates it uses included: templates of templates multiply.
constexpr std::size_t kMaxSceneObjects = 200000;
// Names go into every path below them and into error lines.
constexpr std::size_t kMaxNameLength = 1024;

/// A closed range a number read from scene data must lie in.
struct Range {
    double lo, hi;
};
constexpr Range kFloatRange{-3.4e38, 3.4e38};
// Everything the physics takes is kept far inside float range, so that world poses,
// areas and weights made from it stay finite (a scale nests, an area is a square).
constexpr Range kCoordinateRange{-1e6, 1e6};  ///< positions, collider offsets (units)
constexpr Range kScaleRange{-1e5, 1e5};
constexpr Range kAngleRange{-1e6, 1e6};   ///< degrees
constexpr Range kExtentRange{-1e5, 1e5};  ///< collider sizes, radii, polygon points
constexpr Range kMassRange{1e-4, 1e6};    ///< kilograms
constexpr Range kGravityScaleRange{-1e3, 1e3};
constexpr Range kParallaxRange{0, 1};       ///< share of the camera's motion a layer follows
constexpr Range kVelocityRange{-1e5, 1e5};  ///< units per second
constexpr Range kDampingRange{0, 1e3};
// Touching colliders mix frictions as √(a·b) and keep the larger bounciness; a bounce
// above 1 would add speed at every touch.
constexpr Range kFrictionRange{0, 100};
constexpr Range kBouncinessRange{0, 1};
constexpr Range kAxisRange{-1, 1};
constexpr Range kUnitRange{0, 1};  ///< darkness, light strength

/// Templates known to one scene build: its own and those of its include files.
struct TemplateTable {
    std::map<std::string, std::shared_ptr<const json>> defs;
    /// The file each template was written in, for error lines.
    std::map<std::string, std::string> origin;
    /// An include file could not be read (already an error line): the templates it
    /// would have given are not reported once more as unknown.
    bool incomplete = false;

    /// A template with the templates it copies resolved, kept for its next copies.
    struct Expanded {
        json tree;
        /// The templates it copies (those it is an instance of), outermost first.
        std::vector<std::string> chain;
    };
    /// Filled as copies are made; only expansions that gave no error line are kept, so
    /// a broken template reports itself at every copy as before.
    mutable std::map<std::string, Expanded> expanded;
};

/// Keys that start with "_" are comments for the level designer and are skipped.
bool isComment(const std::string& key) {
    return !key.empty() && key[0] == '_';
}

// --- value readers: false with `err` = "expected ..., got ..." -----------------------

bool readBool(const json& j, bool& v, std::string& err) {
    if (!j.is_boolean()) {
        err = "expected true or false, got " + jsonKind(j);
        return false;
    }
    v = j.get<bool>();
    return true;
}

std::string numberText(double d) {
    std::ostringstream out;
    out << std::setprecision(10) << d;
    return out.str();
}

/// False with `err` set when `d` (read from `j`) lies outside `r`; NaN never lies inside.
bool inRange(const json& j, double d, Range r, std::string& err) {
    if (d >= r.lo && d <= r.hi) return true;
    if (r.lo == kFloatRange.lo && r.hi == kFloatRange.hi)
        err = "number beyond float range (±3.4e38), got " + jsonText(j);
    else
        err = "expected a number from " + numberText(r.lo) + " to " + numberText(r.hi) + ", got " +
              jsonText(j);
    return false;
}

bool readFloatIn(const json& j, float& v, Range r, std::string& err) {
    if (!j.is_number()) {
        err = "expected a number, got " + jsonKind(j);
        return false;
    }
    const double d = j.get<double>();
    if (!inRange(j, d, r, err)) return false;
    v = static_cast<float>(d);
    return true;
}

bool readFloat(const json& j, float& v, std::string& err) {
    return readFloatIn(j, v, kFloatRange, err);
}

bool readInt(const json& j, int& v, std::string& err) {
    if (j.is_number_integer() || j.is_number_unsigned() || j.is_number_float()) {
        const double d = j.get<double>();
        if (d == std::floor(d) && std::fabs(d) < 2.1e9) {
            v = static_cast<int>(d);
            return true;
        }
        err = "expected a whole number, got " + jsonText(j);
        return false;
    }
    err = "expected a whole number, got " + jsonKind(j);
    return false;
}

bool readString(const json& j, std::string& v, std::string& err) {
    if (!j.is_string()) {
        err = "expected a string, got " + jsonKind(j);
        return false;
    }
    v = j.get<std::string>();
    return true;
}

/// One of a fixed set of words ("box", "circle" ...), mapped to its value.
template <class E>
bool readChoice(const json& j, std::initializer_list<std::pair<const char*, E>> choices, E& v,
                std::string& err) {
    std::string s;
    if (!readString(j, s, err)) return false;
    for (const auto& [word, value] : choices)
        if (s == word) {
            v = value;
            return true;
        }
    std::string list;
    std::size_t i = 0;
    for (const auto& c : choices) {
        if (i > 0) list += i + 1 == choices.size() ? " or " : ", ";
        list += c.first;
        ++i;
    }
    err = "expected " + list + ", got \"" + s + "\"";
    return false;
}

/// A key name ("Space", "R") or a list of them, as the input scripts name keys.
bool readKeys(const json& j, std::vector<Key>& v, std::string& err) {
    const json list = j.is_array() ? j : json::array({j});
    std::vector<Key> keys;
    for (const json& k : list) {
        if (!k.is_string()) {
            err = "expected a key name or a list of them, got " + jsonKind(k);
            return false;
        }
        Key key{};
        if (!keyFromName(k.get<std::string>(), key)) {
            std::string known;
            for (int i = 0; const char* n = keyName(static_cast<Key>(i)); ++i)
                known += (known.empty() ? "" : ", ") + std::string(n);
            err = "unknown key " + jsonText(k) + " (known: " + known + ")";
            return false;
        }
        keys.push_back(key);
    }
    v = std::move(keys);
    return true;
}

/// A name of an asset: a string, or null for none.
bool readName(const json& j, std::string& v, std::string& err) {
    if (j.is_null()) {
        v.clear();
        return true;
    }
    if (!j.is_string()) {
        err = "expected a name (string) or null, got " + jsonKind(j);
        return false;
    }
    v = j.get<std::string>();
    return true;
}

bool readFloats(const json& j, float* out, std::size_t minN, std::size_t maxN, const char* form,
                std::string& err, Range range = kFloatRange) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) {
        err = std::string("expected ") + form + ", got " +
              (j.is_array() ? "an array of " + std::to_string(j.size()) : jsonKind(j));
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            err = std::string("expected ") + form + ", got " + jsonKind(j[i]) + " at [" +
                  std::to_string(i) + "]";
            return false;
        }
        const double d = j[i].get<double>();
        if (!inRange(j[i], d, range, err)) {
            err += " at [" + std::to_string(i) + "]";
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool readVec2In(const json& j, Vec2& v, Range r, std::string& err) {
    float f[2] = {0, 0};
    if (!readFloats(j, f, 2, 2, "[x, y]", err, r)) return false;
    v = {f[0], f[1]};
    return true;
}

bool readVec2(const json& j, Vec2& v, std::string& err) {
    return readVec2In(j, v, kFloatRange, err);
}

/// [x, y] or [x, y, z]; z is 0 when left out.
bool readVec3In(const json& j, Vec3& v, Range r, std::string& err) {
    float f[3] = {0, 0, 0};
    if (!readFloats(j, f, 2, 3, "[x, y, z]", err, r)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool readVec3(const json& j, Vec3& v, std::string& err) {
    return readVec3In(j, v, kFloatRange, err);
}

/// [r, g, b] or [r, g, b, a], each 0..1; alpha is 1 when left out.
bool readColor(const json& j, Color& v, std::string& err) {
    float f[4] = {1, 1, 1, 1};
    if (!readFloats(j, f, 3, 4, "[r, g, b, a]", err)) return false;
    for (float x : f)
        if (x < 0 || x > 1) {
            err = "colour values run from 0 to 1, got " + jsonText(j);
            return false;
        }
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

bool hasPart(const Object& o, const std::string& part) {
    if (part == "object") return true;
    if (part == "body") return o.body() != nullptr;
    if (part == "collider") return o.collider() != nullptr;
    if (part == "animator") return o.animator() != nullptr;
    if (part == "sprite") return o.sprite() != nullptr;
    if (part == "audio") return o.audio() != nullptr;
    if (part == "button") return o.button() != nullptr;
    if (part == "text") return o.text() != nullptr;
    if (part == "image") return o.image() != nullptr;
    if (part == "camera") return o.camera() != nullptr;
    return o.component(part) != nullptr;
}

/// What the loader keeps between builds.
struct LoaderState {
    std::string dataDir;
    bool materialsRead = false;
    std::string materialsError;
    std::map<std::string, FrictionMaterial> materials;
    /// Which table a template's data came from, so a copy finds the templates it names.
    /// Entries go once no `Template` value holds their data any more (see `prune`).
    struct Owner {
        std::weak_ptr<const json> data;
        std::shared_ptr<const TemplateTable> table;
    };
    std::unordered_map<const json*, Owner> owners;

    void own(const std::shared_ptr<const json>& data,
             const std::shared_ptr<const TemplateTable>& table) {
        owners[data.get()] = Owner{data, table};
    }
    /// Drops tables of scenes that are gone: their template data is held by the table alone.
    void prune() {
        std::erase_if(owners, [](const auto& e) { return e.second.data.use_count() <= 1; });
    }

    void readMaterials() {
        if (materialsRead) return;
        materialsRead = true;
        json doc;
        const FileRead read =
            readDataJson(dataDir, "assets", "materials.json", JsonFile::Other, doc, materialsError);
        if (read == FileRead::Missing) materialsError.clear();  // no materials
        if (read != FileRead::Ok) return;
        if (!doc.is_object()) {
            materialsError = "assets/materials.json: expected an object of materials";
            return;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (isComment(it.key())) continue;
            const json& m = it.value();
            FrictionMaterial fm;
            fm.name = it.key();
            std::string err;
            if (!m.is_object()) {
                materialsError = "assets/materials.json: " + it.key() +
                                 ": expected {\"friction\": number, \"bounciness\": number}";
                return;
            }
            for (const auto& [key, value, range] :
                 {std::tuple{"friction", &fm.friction, kFrictionRange},
                  std::tuple{"bounciness", &fm.bounciness, kBouncinessRange}})
                if (m.contains(key) && !readFloatIn(m[key], *value, range, err)) {
                    materialsError = "assets/materials.json: " + it.key() + "." + key + ": " + err;
                    return;
                }
            materials[fm.name] = fm;
        }
    }

    bool material(const std::string& name, FrictionMaterial& out, std::string& err) {
        readMaterials();
        if (!materialsError.empty()) {
            err = "materials cannot be read (" + materialsError + ")";
            return false;
        }
        const auto it = materials.find(name);
        if (it == materials.end()) {
            err = "unknown material \"" + name + "\" (see assets/materials.json)";
            return false;
        }
        out = it->second;
        return true;
    }
};

struct PendingRef {
    RefBase* ref;
    std::string path;
    std::string part;
    Object* copyRoot;
    std::string where;  ///< "object/path: component.field"
};

struct PendingBinding {
    Binding* binding;
    Object* from;
    Object* copyRoot;
    std::string where;  ///< "object/path: button.onClick[0]"
};

/// One build: a scene file or a template copy.
struct Context {
    Context(LoaderState& st, Scene& sc, std::string f, std::shared_ptr<const TemplateTable> t,
            BuildReport& r)
        : state(st), scene(sc), file(std::move(f)), table(std::move(t)), report(r) {}

    LoaderState& state;
    Scene& scene;
    std::string file;
    std::shared_ptr<const TemplateTable> table;
    BuildReport& report;
    /// Template files checked on their own cannot see the scene's objects.
    bool resolveAbsolute = true;
    /// Objects made against `kMaxSceneObjects`; the scratch copies of one build share one.
    struct Budget {
        std::size_t objects = 0;
        bool reported = false;
    };
    Budget ownBudget;
    Budget* budget = &ownBudget;
    /// Objects between the node being built and the root (`kMaxObjectDepth`).
    int depth = 0;
    /// Templates being copied around the node being built: one met again contains itself.
    std::vector<std::string> expanding;
    std::vector<PendingRef> refs;
    std::vector<PendingBinding> bindings;
    std::vector<std::string> usedTemplates;

    void error(const std::string& where, const std::string& what) {
        report.errors.push_back(file + ": " + where + ": " + what);
    }
};

/// Reads the keys of one JSON object (an object's own keys or one of its parts) and
/// reports those nobody asked for.
class Reader {
public:
    Reader(Context& ctx, std::string where, std::string part, const json& j)
        : ctx_(ctx), where_(std::move(where)), part_(std::move(part)), j_(j) {}

    template <class F>
    void key(const char* k, F&& f) {
        const auto it = j_.find(k);
        if (it == j_.end()) return;
        used_.insert(k);
        std::string err;
        if (!f(*it, err)) ctx_.error(where_, part_ + "." + k + ": " + err);
    }
    void skip(const char* k) { used_.insert(k); }
    void finish() {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!used_.count(it.key()) && !isComment(it.key()))
                ctx_.error(where_, part_ + "." + it.key() + ": unknown key");
    }

private:
    Context& ctx_;
    std::string where_;
    std::string part_;
    const json& j_;
    std::set<std::string> used_;
};

/// Binds a component's scene data through its field list.
class Binder : public FieldVisitor {
public:
    Binder(Context& ctx, Object& o, Component& c, const json& data, Object* copyRoot)
        : ctx_(ctx), where_(o.path()), type_(c.typeName()), data_(data), copyRoot_(copyRoot) {}

    void field(const char* n, bool& v, FieldUse u) override { simple(n, v, u, readBool); }
    void field(const char* n, int& v, FieldUse u) override { simple(n, v, u, readInt); }
    void field(const char* n, float& v, FieldUse u) override { simple(n, v, u, readFloat); }
    void field(const char* n, std::string& v, FieldUse u) override { simple(n, v, u, readString); }
    void field(const char* n, Vec2& v, FieldUse u) override { simple(n, v, u, readVec2); }
    void field(const char* n, Vec3& v, FieldUse u) override { simple(n, v, u, readVec3); }
    void field(const char* n, Color& v, FieldUse u) override { simple(n, v, u, readColor); }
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
        if (!readString(*j, name, err) || !ctx_.state.material(name, v, err)) fail(n, err);
    }
    void field(const char* n, Template& v, FieldUse u) override {
        const json* j = take(n, u, "template");
        if (!j) return;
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
            if (!ctx_.table->incomplete) fail(n, "unknown template \"" + name + "\"");
            return;
        }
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
        v.resize(j->size());
        for (std::size_t i = 0; i < j->size(); ++i)
            one((std::string(n) + "[" + std::to_string(i) + "]").c_str(), (*j)[i], v.at(i), part,
                u == FieldUse::Required);
    }
    void looksUp(const char* objectName) override {
        ctx_.report.lookups.push_back({ctx_.file + ": " + where_ + ": " + type_, objectName});
    }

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
        if (used_.count(n)) return nullptr;  // a field listed twice binds once
        const auto it = data_.find(n);
        if (it == data_.end()) {
            if (use == FieldUse::Required) {
                used_.insert(n);
                fail(n, std::string("required ") + what + " is not set");
            }
            return nullptr;
        }
        used_.insert(n);
        if (use == FieldUse::State) {
            fail(n, "set by the code only; scene files may not set it");
            return nullptr;
        }
        return &*it;
    }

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
        ctx_.refs.push_back(
            {&r, j.get<std::string>(), part, copyRoot_, where_ + ": " + type_ + "." + n});
    }

    Context& ctx_;
    std::string where_;
    std::string type_;
    const json& data_;
    Object* copyRoot_;
    std::set<std::string> used_;
};

// --- templates -----------------------------------------------------------------------

/// Objects merge key by key; anything else is replaced.
void mergeInto(json& base, const json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        auto b = base.find(it.key());
        if (b != base.end() && b->is_object() && it->is_object())
            mergeInto(*b, *it);
        else
            base[it.key()] = *it;
    }
}

/// The name a node will have: its own, or that of the template it copies.
std::string nodeName(const json& node, const TemplateTable& table, int depth = 0) {
    if (!node.is_object() || depth > kMaxTemplateDepth) return {};
    if (const auto n = node.find("name"); n != node.end() && n->is_string())
        return n->get<std::string>();
    if (const auto t = node.find("template"); t != node.end() && t->is_string()) {
        const auto d = table.defs.find(t->get<std::string>());
        if (d != table.defs.end()) return nodeName(*d->second, table, depth + 1);
    }
    return {};
}

void applyInstance(json& base, const json& over, Context& ctx, const std::string& where);

/// Components of an instance merge into the template's component of the same type
/// (the first one not yet merged); other types are added.
void mergeComponents(json& base, const json& over, Context& ctx, const std::string& where) {
    if (!over.is_array()) {
        ctx.error(where, "object.components: expected an array, got " + jsonKind(over));
        return;
    }
    if (!base.is_array()) base = json::array();
    std::set<std::size_t> merged;
    for (const json& c : over) {
        bool done = false;
        if (c.is_object() && c.contains("type") && c["type"].is_string()) {
            for (std::size_t i = 0; i < base.size() && !done; ++i) {
                if (merged.count(i) || !base[i].is_object() ||
                    base[i].value("type", "") != c["type"])
                    continue;
                mergeInto(base[i], c);
                merged.insert(i);
                done = true;
            }
        }
        if (!done) base.push_back(c);
    }
}

/// Applies `over` to the descendant of `node` at `path` (names through the hierarchy).
void overrideChild(json& node, const std::string& path, const json& over, Context& ctx,
                   const std::string& where) {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    // A child that is itself a copy gets the rest of the path as its own override.
    if (node.contains("template") && !node.contains("children")) {
        json wrap = {{"overrides", {{path, over}}}};
        applyInstance(node, wrap, ctx, where);
        return;
    }
    auto children = node.find("children");
    if (children != node.end() && children->is_array()) {
        for (json& c : *children) {
            if (nodeName(c, *ctx.table) != head) continue;
            if (rest.empty())
                applyInstance(c, over, ctx, where);
            else
                overrideChild(c, rest, over, ctx, where);
            return;
        }
    }
    if (node.contains("template")) {
        json wrap = {{"overrides", {{path, over}}}};
        applyInstance(node, wrap, ctx, where);
        return;
    }
    ctx.error(where, "object.overrides: the template has no child \"" + head + "\"");
}

/// Puts the keys of an instance (or of one override) over a copy of the template.
void applyInstance(json& base, const json& over, Context& ctx, const std::string& where) {
    if (!over.is_object()) {
        ctx.error(where, "object.overrides: expected an object, got " + jsonKind(over));
        return;
    }
    if (base.contains("template")) {
        // Not expanded yet (a child copy): its own keys go over its template later,
        // so merging here keeps the order "template, then instance, then override".
        for (auto it = over.begin(); it != over.end(); ++it) {
            const std::string& k = it.key();
            if (k == "template") continue;
            if (k == "components") {
                mergeComponents(base["components"], *it, ctx, where);
            } else if (k == "children") {
                if (!base.contains("children")) base["children"] = json::array();
                if (it->is_array() && base["children"].is_array())
                    for (const json& c : *it) base["children"].push_back(c);
            } else if (k == "overrides") {
                if (!it->is_object()) {
                    ctx.error(where, "object.overrides: expected an object, got " + jsonKind(*it));
                    continue;
                }
                json& mine = base["overrides"];
                if (!mine.is_object()) mine = json::object();
                for (auto o = it->begin(); o != it->end(); ++o) {
                    if (mine.contains(o.key()))
                        mergeInto(mine[o.key()], *o);
                    else
                        mine[o.key()] = *o;
                }
            } else {
                mergeInto(base[k], *it);
            }
        }
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& k = it.key();
        if (k == "template") continue;
        if (k == "components") {
            mergeComponents(base["components"], *it, ctx, where);
        } else if (k == "children") {
            if (!it->is_array()) {
                ctx.error(where, "object.children: expected an array, got " + jsonKind(*it));
                continue;
            }
            if (!base.contains("children")) base["children"] = json::array();
            for (const json& c : *it) base["children"].push_back(c);
        } else if (k == "overrides") {
            if (!it->is_object()) {
                ctx.error(where, "object.overrides: expected an object, got " + jsonKind(*it));
                continue;
            }
            for (auto o = it->begin(); o != it->end(); ++o)
                overrideChild(base, o.key(), *o, ctx, where);
        } else {
            auto b = base.find(k);
            if (b != base.end() && b->is_object() && it->is_object())
                mergeInto(*b, *it);
            else
                base[k] = *it;
        }
    }
}

/// Resolves a "template" key: the template's tree with the instance's keys over it.
/// `isCopy` tells that the node is the root of a copy ("./" paths start there).
/// `chain` gets the names of the templates copied (the instance's and those its template
/// is an instance of). Only called for nodes that have a "template" key.
bool expand(const json& raw, Context& ctx, const std::string& where, int depth, json& out,
            bool& isCopy, std::vector<std::string>& chain) {
    const auto t = raw.find("template");
    if (t == raw.end()) {
        out = raw;
        return true;
    }
    if (!t->is_string()) {
        ctx.error(where, "object.template: expected a template name, got " + jsonKind(*t));
        return false;
    }
    const std::string name = t->get<std::string>();
    const auto def = ctx.table->defs.find(name);
    if (def == ctx.table->defs.end()) {
        if (!ctx.table->incomplete)
            ctx.error(where, "object.template: unknown template \"" + name + "\"");
        return false;
    }
    if (depth > kMaxTemplateDepth) {
        ctx.error(where,
                  "object.template: templates nest too deep (instances of instances more "
                  "than " +
                      std::to_string(kMaxTemplateDepth) + " levels; does \"" + name +
                      "\" copy itself?)");
        return false;
    }
    if (std::find(ctx.expanding.begin(), ctx.expanding.end(), name) != ctx.expanding.end()) {
        ctx.error(where, "object.template: \"" + name + "\" contains a copy of itself");
        return false;
    }
    chain.push_back(name);
    json base;
    bool inner = false;
    if (!def->second->is_object()) {
        ctx.error(where, "object.template: \"" + name + "\" is not an object");
        return false;
    }
    // A copy in the scene takes its template's tree as expanded for the first copy. Only
    // the check against the templates around this node depends on where the copy is.
    const auto known = depth == 0 ? ctx.table->expanded.find(name) : ctx.table->expanded.end();
    if (known != ctx.table->expanded.end()) {
        for (const std::string& n : known->second.chain)
            if (std::find(ctx.expanding.begin(), ctx.expanding.end(), n) != ctx.expanding.end()) {
                ctx.error(where, "object.template: \"" + n + "\" contains a copy of itself");
                return false;
            }
        chain.insert(chain.end(), known->second.chain.begin(), known->second.chain.end());
        base = known->second.tree;
    } else {
        const std::size_t errorsBefore = ctx.report.errors.size();
        const std::size_t chainBefore = chain.size();
        if (!expand(*def->second, ctx, where, depth + 1, base, inner, chain)) return false;
        if (depth == 0 && ctx.report.errors.size() == errorsBefore)
            ctx.table->expanded[name] = TemplateTable::Expanded{
                base, std::vector<std::string>(chain.begin() + chainBefore, chain.end())};
    }
    applyInstance(base, raw, ctx, where);
    base.erase("template");
    base.erase("overrides");
    out = std::move(base);
    isCopy = true;
    return true;
}

// --- building objects ----------------------------------------------------------------

void readBindings(Context& ctx, Object& o, Object* copyRoot, const std::string& key, const json& j,
                  std::vector<Binding>& out) {
    const std::string where = o.path();
    if (!j.is_array()) {
        ctx.error(where, "button." + key + ": expected an array of bindings, got " + jsonKind(j));
        return;
    }
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string part = "button." + key + "[" + std::to_string(i) + "]";
        Binding& b = out[i];
        const json& e = j[i];
        if (!e.is_object()) {
            ctx.error(where,
                      part + ": expected {\"target\", \"component\", \"operation\", \"arg\"}");
            continue;
        }
        Reader r(ctx, where, part, e);
        r.key("target",
              [&](const json& v, std::string& err) { return readName(v, b.target, err); });
        r.key("component",
              [&](const json& v, std::string& err) { return readString(v, b.component, err); });
        r.key("operation",
              [&](const json& v, std::string& err) { return readString(v, b.operation, err); });
        r.key("arg", [&](const json& v, std::string& err) { return readInt(v, b.arg, err); });
        r.finish();
        if (b.component.empty() || b.operation.empty()) {
            ctx.error(where, part + ": a binding needs \"component\" and \"operation\"");
            continue;
        }
        ctx.bindings.push_back({&b, &o, copyRoot, where + ": " + part});
    }
}

void readCollider(Context& ctx, Object& o, const json& c, std::size_t index) {
    const std::string where = o.path();
    const std::string part = "colliders[" + std::to_string(index) + "]";
    if (!c.is_object()) {
        ctx.error(where, part + ": expected an object, got " + jsonKind(c));
        return;
    }
    auto col = std::make_unique<Collider>();
    Collider& k = *col;
    Reader r(ctx, where, part, c);
    r.key("shape", [&](const json& v, std::string& err) {
        return readChoice<ShapeKind>(v,
                                     {{"box", ShapeKind::Box},
                                      {"circle", ShapeKind::Circle},
                                      {"capsule", ShapeKind::Capsule},
                                      {"polygon", ShapeKind::Polygon}},
                                     k.shape, err);
    });
    r.key("size", [&](const json& v, std::string& err) {
        return readVec2In(v, k.size, kExtentRange, err);
    });
    r.key("radius", [&](const json& v, std::string& err) {
        return readFloatIn(v, k.radius, kExtentRange, err);
    });
    r.key("points", [&](const json& v, std::string& err) {
        if (!v.is_array() || v.size() < 3 || v.size() > 8) {
            err = "expected 3 to 8 points [[x, y], ...]";
            return false;
        }
        k.points.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!readVec2In(v[i], k.points[i], kExtentRange, err)) {
                err += " (point " + std::to_string(i) + ")";
                return false;
            }
        return true;
    });
    r.key("offset", [&](const json& v, std::string& err) {
        Vec2 off;
        if (!readVec2In(v, off, kCoordinateRange, err)) return false;
        k.setOffset(off);
        return true;
    });
    r.key("trigger",
          [&](const json& v, std::string& err) { return readBool(v, k.isTrigger, err); });
    r.key("enabled", [&](const json& v, std::string& err) {
        bool on = true;
        if (!readBool(v, on, err)) return false;
        k.setEnabled(on);
        return true;
    });
    r.key("material", [&](const json& v, std::string& err) {
        std::string name;
        FrictionMaterial m;
        if (!readString(v, name, err) || !ctx.state.material(name, m, err)) return false;
        k.setMaterial(m);
        return true;
    });
    r.finish();
    o.addCollider(std::move(col));
}

/// Checks that `j` is an object before its keys are read.
bool partObject(Context& ctx, const std::string& where, const char* part, const json& j) {
    if (j.is_object()) return true;
    ctx.error(where, std::string(part) + ": expected an object, got " + jsonKind(j));
    return false;
}

// Reads an asset name and remembers it for the asset check of `--check`.
auto assetName(Context& ctx, const std::string& where, const char* field, const char* kind,
               std::string& name) {
    return [&ctx, &where, field, kind, &name](const json& v, std::string& e) {
        if (!readName(v, name, e)) return false;
        if (!name.empty())
            ctx.report.assets.push_back({ctx.file + ": " + where + ": " + field, kind, name});
        return true;
    };
}

void readParts(Context& ctx, Object& o, Object* copyRoot, Reader& r) {
    const std::string where = o.path();
    r.key("body", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "body", j)) return true;
        Body& b = o.addBody();
        Reader p(ctx, where, "body", j);
        p.key("type", [&](const json& v, std::string& e) {
            return readChoice<BodyType>(v,
                                        {{"static", BodyType::Static},
                                         {"kinematic", BodyType::Kinematic},
                                         {"dynamic", BodyType::Dynamic}},
                                        b.type, e);
        });
        p.key("mass",
              [&](const json& v, std::string& e) { return readFloatIn(v, b.mass, kMassRange, e); });
        p.key("gravityScale", [&](const json& v, std::string& e) {
            float g = 1;
            if (!readFloatIn(v, g, kGravityScaleRange, e)) return false;
            b.setGravityScale(g);
            return true;
        });
        p.key("velocity", [&](const json& v, std::string& e) {
            Vec2 vel;
            if (!readVec2In(v, vel, kVelocityRange, e)) return false;
            b.setVelocity(vel);
            return true;
        });
        p.key("fixedRotation",
              [&](const json& v, std::string& e) { return readBool(v, b.fixedRotation, e); });
        p.key("bullet", [&](const json& v, std::string& e) { return readBool(v, b.bullet, e); });
        p.key("linearDamping", [&](const json& v, std::string& e) {
            return readFloatIn(v, b.linearDamping, kDampingRange, e);
        });
        p.finish();
        return true;
    });
    r.key("colliders", [&](const json& j, std::string& err) {
        if (!j.is_array()) {
            err = "expected an array of colliders, got " + jsonKind(j);
            return false;
        }
        for (std::size_t i = 0; i < j.size(); ++i) readCollider(ctx, o, j[i], i);
        return true;
    });
    r.key("sprite", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "sprite", j)) return true;
        SpriteRenderer& s = o.addSprite();
        Reader p(ctx, where, "sprite", j);
        p.key("sprite", assetName(ctx, where, "sprite.sprite", "sprite", s.sprite.name));
        p.key("color", [&](const json& v, std::string& e) { return readColor(v, s.color, e); });
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, s.enabled, e); });
        p.key("flipX", [&](const json& v, std::string& e) { return readBool(v, s.flipX, e); });
        p.key("size", [&](const json& v, std::string& e) { return readVec2(v, s.size, e); });
        p.finish();
        return true;
    });
    r.key("animator", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "animator", j)) return true;
        Animator& a = o.addAnimator();
        Reader p(ctx, where, "animator", j);
        p.key("controller",
              assetName(ctx, where, "animator.controller", "controller", a.controllerName));
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, a.enabled, e); });
        p.finish();
        return true;
    });
    r.key("audio", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "audio", j)) return true;
        AudioSource& a = o.addAudio();
        Reader p(ctx, where, "audio", j);
        p.key("clip", assetName(ctx, where, "audio.clip", "clip", a.clip.name));
        p.key("volume", [&](const json& v, std::string& e) {
            float vol = 1;
            if (!readFloat(v, vol, e)) return false;
            a.setVolume(vol);
            return true;
        });
        p.key("loop", [&](const json& v, std::string& e) { return readBool(v, a.loop, e); });
        p.key("playOnStart",
              [&](const json& v, std::string& e) { return readBool(v, a.playOnAwake, e); });
        p.finish();
        return true;
    });
    r.key("button", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "button", j)) return true;
        Button& b = o.addButton();
        Reader p(ctx, where, "button", j);
        p.key("interactable",
              [&](const json& v, std::string& e) { return readBool(v, b.interactable, e); });
        p.key("draggable",
              [&](const json& v, std::string& e) { return readBool(v, b.draggable, e); });
        p.key("slideIn", [&](const json& v, std::string& e) { return readBool(v, b.slideIn, e); });
        p.key("holdKey", [&](const json& v, std::string& e) { return readKeys(v, b.holdKeys, e); });
        p.key("axis",
              [&](const json& v, std::string& e) { return readFloatIn(v, b.axis, kAxisRange, e); });
        for (const char* k : {"onClick", "onDown", "onUp", "onDrag"}) {
            const std::string key = k;
            std::vector<Binding>& list = key == "onClick"  ? b.onClick
                                         : key == "onDown" ? b.onDown
                                         : key == "onUp"   ? b.onUp
                                                           : b.onDrag;
            p.key(k, [&](const json& v, std::string&) {
                readBindings(ctx, o, copyRoot, k, v, list);
                return true;
            });
        }
        p.finish();
        return true;
    });
    r.key("text", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "text", j)) return true;
        TextLabel& t = o.addText();
        Reader p(ctx, where, "text", j);
        p.key("text", [&](const json& v, std::string& e) { return readString(v, t.text, e); });
        p.key("key", [&](const json& v, std::string& e) { return readName(v, t.key, e); });
        p.key("fontSize",
              [&](const json& v, std::string& e) { return readFloat(v, t.fontSize, e); });
        p.key("color", [&](const json& v, std::string& e) { return readColor(v, t.color, e); });
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, t.enabled, e); });
        p.finish();
        if (!t.key.empty()) {
            ctx.report.textKeys.push_back({ctx.file + ": " + where + ": text.key", t.key});
            // A key the player's table lacks keeps the words written beside it.
            if (const std::string* words = ctx.scene.game().texts().find(t.key)) t.text = *words;
        }
        return true;
    });
    r.key("image", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "image", j)) return true;
        Image& im = o.addImage();
        Reader p(ctx, where, "image", j);
        p.key("sprite", assetName(ctx, where, "image.sprite", "sprite", im.sprite.name));
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, im.enabled, e); });
        p.key("color", [&](const json& v, std::string& e) { return readColor(v, im.color, e); });
        p.finish();
        return true;
    });
    r.key("ui", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "ui", j)) return true;
        UiRect& u = o.addUi();
        Reader p(ctx, where, "ui", j);
        p.key("anchor", [&](const json& v, std::string& e) { return readVec2(v, u.anchor, e); });
        p.key("offset", [&](const json& v, std::string& e) { return readVec2(v, u.offset, e); });
        p.key("size", [&](const json& v, std::string& e) { return readVec2(v, u.size, e); });
        p.key("fill", [&](const json& v, std::string& e) { return readBool(v, u.fill, e); });
        p.key("touchOnly",
              [&](const json& v, std::string& e) { return readBool(v, u.touchOnly, e); });
        p.key("modal", [&](const json& v, std::string& e) { return readBool(v, u.modal, e); });
        p.finish();
        return true;
    });
    r.key("camera", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "camera", j)) return true;
        Camera& c = o.addCamera();
        Reader p(ctx, where, "camera", j);
        p.key("orthoSize",
              [&](const json& v, std::string& e) { return readFloat(v, c.orthoSize, e); });
        p.key("aspect", [&](const json& v, std::string& e) { return readFloat(v, c.aspect, e); });
        p.key("background",
              [&](const json& v, std::string& e) { return readColor(v, c.background, e); });
        p.key("darkness", [&](const json& v, std::string& e) {
            return readFloatIn(v, c.darkness, kUnitRange, e);
        });
        p.key("darkColor",
              [&](const json& v, std::string& e) { return readColor(v, c.darkColor, e); });
        p.finish();
        return true;
    });
    r.key("light", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "light", j)) return true;
        Light& l = o.addLight();
        Reader p(ctx, where, "light", j);
        p.key("radius", [&](const json& v, std::string& e) {
            return readFloatIn(v, l.radius, kExtentRange, e);
        });
        p.key("color", [&](const json& v, std::string& e) { return readColor(v, l.color, e); });
        p.key("strength", [&](const json& v, std::string& e) {
            return readFloatIn(v, l.strength, kUnitRange, e);
        });
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, l.enabled, e); });
        p.finish();
        return true;
    });
}

void bindComponent(Context& ctx, Object& o, const json& c, std::size_t index, Object* copyRoot) {
    const std::string where = o.path();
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
    Component& comp = o.addComponent(std::move(made));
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
}

Object* buildNode(Context& ctx, const json& raw, Object* parent, Object* copyRoot,
                  const std::string& hint) {
    const std::string pending = parent ? parent->path() + "/" + hint : hint;
    if (!raw.is_object()) {
        ctx.error(pending, "expected an object, got " + jsonKind(raw));
        return nullptr;
    }
    if (ctx.depth >= kMaxObjectDepth) {
        ctx.error(pending, "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                               " levels (children of children ..., template copies included)");
        return nullptr;
    }
    if (ctx.budget->objects >= kMaxSceneObjects) {
        if (!ctx.budget->reported)
            ctx.error(pending, "the scene makes more than " + std::to_string(kMaxSceneObjects) +
                                   " objects (template copies included); the rest are left out");
        ctx.budget->reported = true;
        return nullptr;
    }
    // Plain objects are read where they are; only a copy of a template is made anew.
    json copy;
    const json* nodeRef = &raw;
    bool isCopy = false;
    std::vector<std::string> chain;
    if (raw.contains("template")) {
        if (!expand(raw, ctx, pending, 0, copy, isCopy, chain)) return nullptr;
        nodeRef = &copy;
    }
    const json& node = *nodeRef;
    ++ctx.budget->objects;

    std::string name;
    if (const auto n = node.find("name");
        n != node.end() && n->is_string() &&
        n->get_ref<const std::string&>().size() > kMaxNameLength) {
        ctx.error(pending, "object.name: longer than " + std::to_string(kMaxNameLength) + " bytes");
        name = hint;
    } else if (n != node.end() && n->is_string() && !n->get<std::string>().empty()) {
        name = n->get<std::string>();
    } else {
        ctx.error(pending, "object.name: every object needs a name (a non-empty string)");
        name = hint;
    }
    Object& o = ctx.scene.create(name, parent);
    if (isCopy) copyRoot = &o;
    const std::string where = o.path();

    Reader r(ctx, where, "object", node);
    r.skip("name");
    r.key("tag", [&](const json& v, std::string& err) { return readString(v, o.tag, err); });
    r.key("layer", [&](const json& v, std::string& err) {
        if (!readInt(v, o.layer, err)) return false;
        if (o.layer < 0 || o.layer > 31) {
            err = "layers run from 0 to 31, got " + std::to_string(o.layer);
            o.layer = 0;
            return false;
        }
        return true;
    });
    r.key("active", [&](const json& v, std::string& err) {
        bool on = true;
        if (!readBool(v, on, err)) return false;
        o.setActive(on);
        return true;
    });
    r.key("position", [&](const json& v, std::string& err) {
        Vec3 p;
        if (!readVec3In(v, p, kCoordinateRange, err)) return false;
        o.setLocalPosition(p);
        return true;
    });
    r.key("scale", [&](const json& v, std::string& err) {
        Vec3 s{1, 1, 1};
        if (!v.is_array() || v.size() != 2) {
            if (!readVec3In(v, s, kScaleRange, err)) return false;
        } else if (!readFloats(v, &s.x, 2, 2, "[x, y, z]", err, kScaleRange)) {
            return false;
        }
        o.setLocalScale(s);
        return true;
    });
    r.key("rotation", [&](const json& v, std::string& err) {
        float deg = 0;
        if (!readFloatIn(v, deg, kAngleRange, err)) return false;
        o.setLocalRotation(deg);
        return true;
    });
    r.key("sortOrder",
          [&](const json& v, std::string& err) { return readInt(v, o.sortOrder, err); });
    r.key("parallax", [&](const json& v, std::string& err) {
        return readFloatIn(v, o.parallax, kParallaxRange, err);
    });
    readParts(ctx, o, copyRoot, r);
    r.key("components", [&](const json& v, std::string& err) {
        if (!v.is_array()) {
            err = "expected an array of components, got " + jsonKind(v);
            return false;
        }
        for (std::size_t i = 0; i < v.size(); ++i) bindComponent(ctx, o, v[i], i, copyRoot);
        return true;
    });
    r.key("children", [&](const json& v, std::string& err) {
        if (!v.is_array()) {
            err = "expected an array of objects, got " + jsonKind(v);
            return false;
        }
        // Copies of the templates this node is made of may not turn up again below it.
        ctx.expanding.insert(ctx.expanding.end(), chain.begin(), chain.end());
        ++ctx.depth;
        for (std::size_t i = 0; i < v.size(); ++i)
            buildNode(ctx, v[i], &o, copyRoot, "children[" + std::to_string(i) + "]");
        --ctx.depth;
        ctx.expanding.resize(ctx.expanding.size() - chain.size());
        return true;
    });
    r.finish();
    return &o;
}

/// Finds the object a reference or binding names; empty `err` and null when skipped.
Object* resolvePath(Context& ctx, const std::string& path, Object* copyRoot, std::string& err) {
    if (path == "." || path.rfind("./", 0) == 0) {
        if (!copyRoot) {
            err = "\"" + path + "\" is relative (./) but the object is not part of a template copy";
            return nullptr;
        }
        const std::string rel = path.size() > 2 ? path.substr(2) : "";
        if (rel.empty()) return copyRoot;
        Object* d = copyRoot->descendant(rel);
        if (!d) err = "no object at \"" + path + "\" in the copy of \"" + copyRoot->name + "\"";
        return d;
    }
    if (!ctx.resolveAbsolute) return nullptr;
    Object* o = ctx.scene.byPath(path);
    if (!o) err = "no object at \"" + path + "\"";
    return o;
}

void resolveAll(Context& ctx) {
    for (const PendingRef& p : ctx.refs) {
        std::string err;
        Object* target = resolvePath(ctx, p.path, p.copyRoot, err);
        if (!target) {
            if (!err.empty()) ctx.error(p.where, err);
            continue;
        }
        if (!hasPart(*target, p.part)) {
            ctx.error(p.where, "\"" + p.path + "\" has no " + p.part);
            continue;
        }
        p.ref->reset(ctx.scene.shared(*target));
    }
    for (const PendingBinding& p : ctx.bindings) {
        Binding& b = *p.binding;
        Object* target = p.from;
        if (!b.target.empty()) {
            std::string err;
            target = resolvePath(ctx, b.target, p.copyRoot, err);
            if (!target) {
                if (!err.empty()) ctx.error(p.where, err);
                continue;
            }
            // The copy's objects are found again by their full path when clicked.
            if (b.target == "." || b.target.rfind("./", 0) == 0) b.target = target->path();
        }
        Component* c = target->component(b.component);
        if (!c) {
            ctx.error(p.where, "\"" + target->path() + "\" has no component " + b.component);
            continue;
        }
        if (operationIndex(operationTable(*c), b.operation) < 0)
            ctx.error(p.where, b.component + " has no operation " + b.operation);
    }
    ctx.refs.clear();
    ctx.bindings.clear();
}

/// Reads "include" and "templates" of a scene or template file into `table`.
void readTemplates(LoaderState& state, const json& doc, const std::string& file,
                   TemplateTable& table, BuildReport& report, std::set<std::string>& visiting,
                   bool own) {
    if (const auto inc = doc.find("include"); inc != doc.end()) {
        if (!inc->is_array()) {
            report.errors.push_back(file + ": (file): include: expected an array of file names");
        } else {
            for (std::size_t i = 0; i < inc->size(); ++i) {
                const json& e = (*inc)[i];
                const std::string where = file + ": (file): include[" + std::to_string(i) + "]: ";
                if (!e.is_string()) {
                    report.errors.push_back(where + "expected a file name under scenes/");
                    continue;
                }
                const std::string rel = e.get<std::string>();
                const std::string shown = "scenes/" + rel;
                if (visiting.count(shown)) continue;  // included twice or in a circle
                json inner;
                std::string path, err;
                // A name that leads out of the data folder is this line's fault; one the
                // system refuses (too long ...) is no file.
                const FileRead found = locateDataFile(state.dataDir, "scenes", rel, path, err);
                if (found == FileRead::Refused) {
                    report.errors.push_back(where + err);
                    table.incomplete = true;
                    continue;
                }
                const FileRead read =
                    found == FileRead::Ok
                        ? readDataJson(state.dataDir, "scenes", rel, JsonFile::Scene, inner, err)
                        : FileRead::Missing;
                if (read == FileRead::Missing) {
                    report.errors.push_back(where + "no file " + shown);
                    table.incomplete = true;
                    continue;
                }
                if (read != FileRead::Ok) {
                    report.errors.push_back(err);
                    table.incomplete = true;
                    continue;
                }
                if (!inner.is_object()) {
                    report.errors.push_back(shown + ": (file): expected {\"templates\": {...}}");
                    table.incomplete = true;
                    continue;
                }
                for (auto it = inner.begin(); it != inner.end(); ++it)
                    if (it.key() != "include" && it.key() != "templates" && !isComment(it.key()))
                        report.errors.push_back(shown + ": (file): " + it.key() + ": unknown key");
                visiting.insert(shown);
                readTemplates(state, inner, shown, table, report, visiting, false);
            }
        }
    }
    const auto t = doc.find("templates");
    if (t == doc.end()) return;
    if (!t->is_object()) {
        report.errors.push_back(file +
                                ": (file): templates: expected an object of name → template");
        return;
    }
    for (auto it = t->begin(); it != t->end(); ++it) {
        if (isComment(it.key())) continue;
        if (!it->is_object()) {
            report.errors.push_back(file + ": " + it.key() + ": expected a template object, got " +
                                    jsonKind(*it));
            continue;
        }
        const auto known = table.origin.find(it.key());
        // A scene's own template replaces an included one of the same name.
        if (known != table.origin.end() && !own) {
            report.errors.push_back(file + ": " + it.key() + ": template defined twice (also in " +
                                    known->second + ")");
            continue;
        }
        table.defs[it.key()] = std::make_shared<const json>(*it);
        table.origin[it.key()] = file;
    }
}

/// Builds a scratch copy of every template the build used (and those they use), so a
/// broken template fails the scene that needs it and `--check` sees what it looks up.
void checkUsedTemplates(LoaderState& state, Context& ctx, std::set<std::string>& done) {
    if (ctx.usedTemplates.empty()) return;
    Scene scratch(ctx.scene.game(), -1, "scratch");
    std::vector<std::string> queue = ctx.usedTemplates;
    Context::Budget& budget = *ctx.budget;
    while (!queue.empty()) {
        const std::string name = queue.back();
        queue.pop_back();
        if (!done.insert(name).second) continue;
        const auto origin = ctx.table->origin.find(name);
        Context sub{state, scratch, origin == ctx.table->origin.end() ? ctx.file : origin->second,
                    ctx.table, ctx.report};
        sub.resolveAbsolute = false;
        sub.budget = &budget;
        buildNode(sub, json{{"template", name}}, nullptr, nullptr, name);
        resolveAll(sub);
        for (const auto& u : sub.usedTemplates) queue.push_back(u);
    }
}

}  // namespace

struct SceneLoader::Impl {
    LoaderState state;

    bool buildDoc(Scene& into, const json& doc, const std::string& file, BuildReport& report) {
        const std::size_t before = report.errors.size();
        if (!doc.is_object()) {
            report.errors.push_back(file + ": (file): expected a JSON object with \"objects\"");
            return false;
        }
        state.prune();
        auto table = std::make_shared<TemplateTable>();
        std::set<std::string> visiting{file};
        readTemplates(state, doc, file, *table, report, visiting, true);
        Context ctx{state, into, file, table, report};
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string& k = it.key();
            if (k != "include" && k != "templates" && k != "objects" && !isComment(k))
                ctx.error("(file)", k + ": unknown key");
        }
        if (const auto objs = doc.find("objects"); objs != doc.end()) {
            if (!objs->is_array()) {
                ctx.error("(file)",
                          "objects: expected an array of objects, got " + jsonKind(*objs));
            } else {
                for (std::size_t i = 0; i < objs->size(); ++i)
                    buildNode(ctx, (*objs)[i], nullptr, nullptr,
                              "objects[" + std::to_string(i) + "]");
            }
        }
        resolveAll(ctx);
        std::set<std::string> done;
        checkUsedTemplates(state, ctx, done);
        return report.errors.size() == before;
    }
};

SceneLoader::SceneLoader(std::string dataDir)
    : dataDir_(std::move(dataDir)), impl_(std::make_unique<Impl>()) {
    impl_->state.dataDir = dataDir_;
}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::build(Scene& into, const SceneEntry& entry, std::string& error) {
    const std::string shown = "scenes/" + entry.file;
    json doc;
    if (readDataJson(impl_->state.dataDir, "scenes", entry.file, JsonFile::Scene, doc, error) !=
        FileRead::Ok)
        return false;
    return buildFromJson(into, doc, shown, error);
}

bool SceneLoader::buildFromJson(Scene& into, const json& doc, const std::string& file,
                                std::string& error) {
    BuildReport report;
    if (impl_->buildDoc(into, doc, file, report)) return true;
    error = report.errors.empty() ? file + ": the scene could not be built" : report.errors.front();
    if (report.errors.size() > 1)
        error += " (and " + std::to_string(report.errors.size() - 1) + " more)";
    return false;
}

bool SceneLoader::buildReport(Scene& into, const json& doc, const std::string& file,
                              BuildReport& report) {
    return impl_->buildDoc(into, doc, file, report);
}

bool SceneLoader::checkTemplateFile(Scene& scratch, const json& doc, const std::string& file,
                                    BuildReport& report) {
    const std::size_t before = report.errors.size();
    if (!doc.is_object()) {
        report.errors.push_back(file + ": (file): expected {\"templates\": {...}}");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "include" && it.key() != "templates" && !isComment(it.key()))
            report.errors.push_back(file + ": (file): " + it.key() + ": unknown key");
    auto table = std::make_shared<TemplateTable>();
    std::set<std::string> visiting{file};
    readTemplates(impl_->state, doc, file, *table, report, visiting, true);
    Context ctx{impl_->state, scratch, file, table, report};
    if (const auto t = doc.find("templates"); t != doc.end() && t->is_object())
        for (auto it = t->begin(); it != t->end(); ++it)
            if (table->defs.count(it.key()) && table->origin[it.key()] == file)
                ctx.usedTemplates.push_back(it.key());
    std::set<std::string> done;
    checkUsedTemplates(impl_->state, ctx, done);
    return report.errors.size() == before;
}

bool SceneLoader::materials(std::map<std::string, FrictionMaterial>& out, std::string& error) {
    impl_->state.readMaterials();
    error = impl_->state.materialsError;
    out = impl_->state.materials;
    return error.empty();
}

std::shared_ptr<Object> SceneLoader::instantiate(Scene& into, const Template& t, Vec3 p) {
    assert(!t.empty());
    if (t.empty()) return nullptr;
    std::shared_ptr<const TemplateTable> table;
    const auto owner = impl_->state.owners.find(t.data.get());
    if (owner != impl_->state.owners.end()) {
        const auto& known = owner->second.table;
        const auto def = known->defs.find(t.name);
        if (def != known->defs.end() && def->second == t.data) table = known;
    }
    std::string file = into.file.empty() ? into.name() : into.file;
    if (table) {
        const auto origin = table->origin.find(t.name);
        if (origin != table->origin.end()) file = origin->second;
    } else {
        // A template made by code rather than read from a file: it stands alone.
        auto own = std::make_shared<TemplateTable>();
        own->defs[t.name] = t.data;
        own->origin[t.name] = file;
        table = own;
    }
    BuildReport report;
    Context ctx{impl_->state, into, file, table, report};
    Object* root = buildNode(ctx, json{{"template", t.name}}, nullptr, nullptr, t.name);
    resolveAll(ctx);
    if (!report.errors.empty() || !root) {
        for (const auto& line : report.errors)
            into.game().log().write("cannot copy template: " + line);
        if (root) into.destroy(*root);
        return nullptr;
    }
    root->setLocalRotation(0);
    root->setLocalPosition(p);
    return into.shared(*root);
}

}  // namespace tf
