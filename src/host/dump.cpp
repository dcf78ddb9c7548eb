/*
 * Builds a JSON picture of the running game and can write it to a file. dumpGame gathers the state
 * of the game and calls dumpObject for the objects of the scene. Host parts are written by walking
 * their key tables, component fields by running describe with a visitor that stores what it is
 * shown. Both paths end in the value overloads, which set the JSON form of a type and pass
 * floating-point numbers through dumpNumber.
 */
#include "host/dump.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <type_traits>
#include <variant>

#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/component.h"
#include "host/game.h"
#include "host/part_fields.h"
#include "host/scene.h"
#include "host/scene_json.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf {

using json = nlohmann::json;

namespace {

json num(double v) {
    return dumpNumber(v);
}

// One value of each kind a part key or a component field holds, as the dump writes it.
json value(bool v) {
    return v;
}
json value(int v) {
    return v;
}
json value(float v) {
    return num(v);
}
json value(Vec2 v) {
    return json::array({num(v.x), num(v.y)});
}
json value(Vec3 v) {
    return json::array({num(v.x), num(v.y), num(v.z)});
}
json value(Color c) {
    return json::array({num(c.r), num(c.g), num(c.b), num(c.a)});
}
json value(const std::string& s) {
    return s;
}
json value(const SpriteName& s) {
    return s.name;
}
json value(const ClipName& c) {
    return c.name;
}
json value(const FrictionMaterial& m) {
    return m.name;
}
// An empty template is null, which keeps it apart from a template name.
json value(const Template& t) {
    return t.empty() ? json(nullptr) : json(t.name);
}
// dumpGame leaves out objects that are being removed, so a reference to one is written as null,
// just like an empty reference.
json value(const RefBase& r) {
    const Object* o = r.object();
    if (!o || o->removing()) return nullptr;
    return o->path();
}
json value(json j) {
    return j;
}
template <class T>
json value(const std::vector<T>& list) {
    // Fundamental types such as float have no argument-dependent lookup, so the overloads for
    // elements must be declared above this template.
    json a = json::array();
    for (const T& v : list) a.push_back(value(v));
    return a;
}

/// Writes one key of a host part as its table says.
template <class P>
class KeyDumper {
public:
    // Keeps references only, which is enough because dumpPart uses the dumper within a single
    // visit.
    KeyDumper(const PartKey<P>& k, const P& p) : k_(k), p_(p) {}

    // std::visit needs a call for each alternative, this one included. Where asserts are compiled
    // out, the key is written as null.
    json operator()(const std::monostate&) const {
        assert(!"a key read by its own reader is not dumped");
        return nullptr;
    }
    // Searches the word table backwards, from the part's current value to its word. The first
    // match is written; a value that has no word gives null.
    json operator()(const PartAccess<P, Choice>& a) const {
        assert(k_.words);
        if (k_.words)
            for (const auto& [word, v] : *k_.words)
                if (v == a.value(p_).value) return word;
        return nullptr;
    }
    // Keys and bindings are what scene data gives, not state a tool reads back.
    json operator()(const PartAccess<P, std::vector<Key>>&) const { return unshown(); }
    json operator()(const PartAccess<P, std::vector<Binding>>&) const { return unshown(); }
    // The overloads above are preferred for choices, keys and bindings, so this template takes the
    // remaining types and leaves the form to the matching value overload.
    template <class T>
    json operator()(const PartAccess<P, T>& a) const {
        return value(a.value(p_));
    }

private:
    static json unshown() {
        assert(!"the dump shows no such value");
        return nullptr;
    }

    const PartKey<P>& k_;
    const P& p_;
};

template <class P>
json dumpPart(const PartTable<P>& table, const P& p) {
    // Made an object at once, so a part with no key to show is written as {} and not as null.
    json out = json::object();
    for (const PartKey<P>& k : table.keys)
        if (k.inDump()) out[k.name] = std::visit(KeyDumper<P>(k, p), k.value);
    return out;
}

/// Every host part the object carries, under its key.
void dumpParts(const Object& o, json& out) {
    forEachPartTable([&](const auto& table) {
        if (!table.dumped()) return;
        // A table with `find` describes a part an object has at most once, written as a plain
        // object. Otherwise `all` gives a list, written as an array even for one entry. An absent
        // part gets no key.
        if (table.find) {
            if (const auto* p = (o.*table.find)()) out[table.key] = dumpPart(table, *p);
            return;
        }
        const auto& all = (o.*table.all)();
        if (all.empty()) return;
        json list = json::array();
        for (const auto& p : all) list.push_back(dumpPart(table, *p));
        out[table.key] = std::move(list);
    });
}

/// Writes every listed field of a component by name.
class FieldDumper : public FieldVisitor {
public:
    // The fields arrive as mutable references, but the calls only copy values out. If a name is
    // listed twice, the later value replaces the earlier one.
    explicit FieldDumper(json& out) : out_(out) {}
    void field(const char* n, bool& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, int& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, float& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, std::string& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, Vec2& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, Vec3& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, Color& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, SpriteName& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, ClipName& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, FrictionMaterial& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, Template& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, std::vector<SpriteName>& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, std::vector<ClipName>& v, FieldUse) override { out_[n] = value(v); }
    void field(const char* n, std::vector<float>& v, FieldUse) override { out_[n] = value(v); }
    void ref(const char* n, RefBase& v, const char*, FieldUse) override { out_[n] = value(v); }
    void refs(const char* n, RefList v, const char*, FieldUse) override {
        json a = json::array();
        // Empty references stay in the array as null, so positions match the indices of the list.
        for (std::size_t i = 0; i < v.size(); ++i) a.push_back(value(v.at(i)));
        out_[n] = std::move(a);
    }

private:
    json& out_;
};

json dumpObject(const Object& o) {
    json j;
    j["path"] = o.path();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = o.layer;
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["position"] = value(o.position());
    // The scale is the object's local one, so parent scales are not included in it.
    j["scale"] = value(o.localScale());
    j["rotation"] = num(o.rotation());
    j["parallax"] = num(o.parallax);
    // The parts go into the same JSON object as the keys above, so a table key such as "name" or
    // "layer" would overwrite one of them.
    dumpParts(o, j);
    json comps = json::array();
    for (const auto& c : o.components()) {
        json fields = json::object();
        FieldDumper d(fields);
        Fields f(d);
        c->describe(f);
        json comp;
        comp["type"] = c->typeName();
        comp["enabled"] = c->enabled();
        comp["started"] = c->started();
        // Moved only after describe has run, because the dumper writes into `fields` through a
        // reference.
        comp["fields"] = std::move(fields);
        comps.push_back(std::move(comp));
    }
    j["components"] = std::move(comps);
    return j;
}

}  // namespace

json dumpNumber(double v) {
    // JSON has no NaN or infinity, so those become null.
    if (!std::isfinite(v)) return nullptr;
    char buf[32];
    // Rounds to six significant digits by way of text: 0.1f, about 0.1000000015 as a double, comes
    // back as 0.1, and 1234567 as 1234570. Printing and reading follow the same C locale, so a
    // decimal comma would still read back.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return std::strtod(buf, nullptr);
}

json dumpGame(Game& game) {
    json j;
    const Scene* s = game.scene();
    // Without a scene this is null and the object list stays empty; the rest of the dump is
    // written as usual.
    j["scene"] = s ? json{{"index", s->index()}, {"name", s->name()}} : json(nullptr);
    const Time& t = game.time();
    j["frame"] = t.frameCount;
    // The rounding applies to times too: 1234.567 s is written as 1234.57.
    j["gameTime"] = num(t.gameTime);
    j["realTime"] = num(t.realTime);
    j["timeScale"] = num(t.timeScale);
    // Only when slowed, so a run at full speed dumps as it always has.
    if (t.speed != 1) j["speed"] = num(t.speed);
    json loads = json::array();
    for (const auto& l : game.loads())
        loads.push_back({{"frame", l.frame}, {"index", l.index}, {"name", l.name}});
    j["loads"] = std::move(loads);
    json objects = json::array();
    if (s)
        for (const auto& o : s->objects())
            if (!o->removing()) objects.push_back(dumpObject(*o));
    // Moved, not copied: a crowded scene's objects are most of the dump.
    j["objects"] = std::move(objects);
    json store = json::object();
    for (const auto& [key, value] : game.store().all()) {
        // Whole numbers skip the rounding, so 1234567 keeps all its digits. What is not a number
        // must be a string, or std::get throws.
        if (const auto* i = std::get_if<long long>(&value))
            store[key] = *i;
        else
            store[key] = std::get<std::string>(value);
    }
    j["store"] = std::move(store);
    j["log"] = game.log().lines();
    // Only the pairs that differ from the default (everything collides).
    json off = json::array();
    // Starting b at a lists a pair once, lower layer first, and includes a layer against itself.
    for (int a = 0; a < LayerRules::kLayers; ++a)
        for (int b = a; b < LayerRules::kLayers; ++b)
            if (!game.layers().collides(a, b)) off.push_back({a, b});
    j["layers"] = {{"noCollision", off}};
    return j;
}

bool writeDump(Game& game, const std::string& file, std::string& error,
               const nlohmann::json* more) {
    json j = dumpGame(game);
    // Extra keys are added last at the top level and replace a dump key of the same name. A null
    // pointer or a value that is not an object adds nothing.
    if (more && more->is_object())
        for (const auto& [key, value] : more->items()) j[key] = value;
    // Made before the file is opened, so that nothing in it can leave an empty file.
    const std::string text = jsonText(j, 2);
    // Opening empties an existing file, so an earlier dump is gone even if the write then fails.
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = file + ": cannot write the dump";
        return false;
    }
    out << text << "\n";
    // The stream buffers its output, so a full disk may show only here. Without the flush the test
    // below could pass and the failure would go unreported when the stream closes.
    out.flush();
    if (!out) {
        error = file + ": writing the dump failed";
        return false;
    }
    return true;
}

}  // namespace tf
