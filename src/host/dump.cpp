#include "host/dump.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/component.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/scene_json.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf {

using json = nlohmann::json;

namespace {

/// Six significant digits: a float read back as 0.1 rather than 0.10000000149011612.
json num(double v) {
    if (!std::isfinite(v)) return nullptr;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return std::strtod(buf, nullptr);
}

json vec(Vec2 v) {
    return json::array({num(v.x), num(v.y)});
}
json vec(Vec3 v) {
    return json::array({num(v.x), num(v.y), num(v.z)});
}
json colour(Color c) {
    return json::array({num(c.r), num(c.g), num(c.b), num(c.a)});
}

json refPath(const RefBase& r) {
    const Object* o = r.object();
    if (!o || o->removing()) return nullptr;
    return o->path();
}

const char* bodyType(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return "static";
        case BodyType::Kinematic:
            return "kinematic";
        case BodyType::Dynamic:
            return "dynamic";
    }
    return "dynamic";
}

/// Writes every listed field of a component by name.
class FieldDumper : public FieldVisitor {
public:
    explicit FieldDumper(json& out) : out_(out) {}
    void field(const char* n, bool& v, FieldUse) override { out_[n] = v; }
    void field(const char* n, int& v, FieldUse) override { out_[n] = v; }
    void field(const char* n, float& v, FieldUse) override { out_[n] = num(v); }
    void field(const char* n, std::string& v, FieldUse) override { out_[n] = v; }
    void field(const char* n, Vec2& v, FieldUse) override { out_[n] = vec(v); }
    void field(const char* n, Vec3& v, FieldUse) override { out_[n] = vec(v); }
    void field(const char* n, Color& v, FieldUse) override { out_[n] = colour(v); }
    void field(const char* n, SpriteName& v, FieldUse) override { out_[n] = v.name; }
    void field(const char* n, ClipName& v, FieldUse) override { out_[n] = v.name; }
    void field(const char* n, FrictionMaterial& v, FieldUse) override { out_[n] = v.name; }
    void field(const char* n, Template& v, FieldUse) override {
        out_[n] = v.empty() ? json(nullptr) : json(v.name);
    }
    void field(const char* n, std::vector<SpriteName>& v, FieldUse) override {
        json a = json::array();
        for (const auto& s : v) a.push_back(s.name);
        out_[n] = a;
    }
    void field(const char* n, std::vector<ClipName>& v, FieldUse) override {
        json a = json::array();
        for (const auto& s : v) a.push_back(s.name);
        out_[n] = a;
    }
    void field(const char* n, std::vector<float>& v, FieldUse) override {
        json a = json::array();
        for (float f : v) a.push_back(num(f));
        out_[n] = a;
    }
    void ref(const char* n, RefBase& v, const char*, FieldUse) override { out_[n] = refPath(v); }
    void refs(const char* n, RefList v, const char*, FieldUse) override {
        json a = json::array();
        for (std::size_t i = 0; i < v.size(); ++i) a.push_back(refPath(v.at(i)));
        out_[n] = a;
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
    j["position"] = vec(o.position());
    j["scale"] = vec(o.localScale());
    j["rotation"] = num(o.rotation());
    j["parallax"] = num(o.parallax);
    if (const Body* b = o.body()) {
        j["body"] = {{"type", bodyType(b->type)},
                     {"velocity", vec(b->velocity())},
                     {"gravityScale", num(b->gravityScale())}};
    }
    if (!o.colliders().empty()) {
        json cs = json::array();
        for (const auto& c : o.colliders())
            cs.push_back({{"enabled", c->enabled()},
                          {"trigger", c->isTrigger},
                          {"offset", vec(c->offset())},
                          {"material", c->material().name}});
        j["colliders"] = cs;
    }
    if (const SpriteRenderer* s = o.sprite())
        j["sprite"] = {
            {"sprite", s->sprite.name}, {"color", colour(s->color)}, {"enabled", s->enabled}};
    if (const Animator* a = o.animator()) {
        json params = json::object(), triggers = json::object();
        for (const auto& [name, p] : a->params()) {
            switch (p.kind) {
                case ParamKind::Trigger:
                    params[name] = p.b;
                    triggers[name] = p.triggerCount;
                    break;
                case ParamKind::Bool:
                    params[name] = p.b;
                    break;
                case ParamKind::Int:
                    params[name] = p.i;
                    break;
                case ParamKind::Float:
                    params[name] = num(p.f);
                    break;
            }
        }
        j["animator"] = {{"enabled", a->enabled},
                         {"controller", a->controllerName},
                         {"state", a->state},
                         {"params", params},
                         {"triggers", triggers}};
    }
    if (const AudioSource* a = o.audio()) {
        j["audio"] = {{"clip", a->clip.name},      {"volume", num(a->volume())},
                      {"playing", a->isPlaying()}, {"paused", a->isPaused()},
                      {"plays", a->playCount()},   {"pauses", a->pauseCount()},
                      {"stops", a->stopCount()},   {"oneShots", a->oneShots()}};
    }
    if (const Button* b = o.button())
        j["button"] = {
            {"interactable", b->interactable}, {"clicks", b->clickCount}, {"pressed", b->pressed}};
    if (const TextLabel* t = o.text()) j["text"] = {{"text", t->text}, {"enabled", t->enabled}};
    if (const Image* im = o.image())
        j["image"] = {
            {"sprite", im->sprite.name}, {"enabled", im->enabled}, {"color", colour(im->color)}};
    if (const Light* l = o.light())
        j["light"] = {{"radius", num(l->radius)},
                      {"color", colour(l->color)},
                      {"strength", num(l->strength)},
                      {"enabled", l->enabled}};
    json comps = json::array();
    for (const auto& c : o.components()) {
        json fields = json::object();
        FieldDumper d(fields);
        Fields f(d);
        c->describe(f);
        comps.push_back({{"type", c->typeName()},
                         {"enabled", c->enabled()},
                         {"started", c->started()},
                         {"fields", fields}});
    }
    j["components"] = comps;
    return j;
}

}  // namespace

json dumpGame(Game& game) {
    json j;
    const Scene* s = game.scene();
    j["scene"] = s ? json{{"index", s->index()}, {"name", s->name()}} : json(nullptr);
    const Time& t = game.time();
    j["frame"] = t.frameCount;
    j["gameTime"] = num(t.gameTime);
    j["realTime"] = num(t.realTime);
    j["timeScale"] = num(t.timeScale);
    // Only when slowed, so a run at full speed dumps as it always has.
    if (t.speed != 1) j["speed"] = num(t.speed);
    json loads = json::array();
    for (const auto& l : game.loads())
        loads.push_back({{"frame", l.frame}, {"index", l.index}, {"name", l.name}});
    j["loads"] = loads;
    json objects = json::array();
    if (s)
        for (const auto& o : s->objects())
            if (!o->removing()) objects.push_back(dumpObject(*o));
    j["objects"] = objects;
    json store = json::object();
    for (const auto& [key, value] : game.store().all()) {
        if (const auto* i = std::get_if<long long>(&value))
            store[key] = *i;
        else
            store[key] = std::get<std::string>(value);
    }
    j["store"] = store;
    j["log"] = game.log().lines();
    // Only the pairs that differ from the default (everything collides).
    json off = json::array();
    for (int a = 0; a < LayerRules::kLayers; ++a)
        for (int b = a; b < LayerRules::kLayers; ++b)
            if (!game.layers().collides(a, b)) off.push_back({a, b});
    j["layers"] = {{"noCollision", off}};
    return j;
}

bool writeDump(Game& game, const std::string& file, std::string& error,
               const nlohmann::json* more) {
    json j = dumpGame(game);
    if (more && more->is_object())
        for (const auto& [key, value] : more->items()) j[key] = value;
    // Made before the file is opened, so that nothing in it can leave an empty file.
    const std::string text = jsonText(j, 2);
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = file + ": cannot write the dump";
        return false;
    }
    out << text << "\n";
    out.flush();
    if (!out) {
        error = file + ": writing the dump failed";
        return false;
    }
    return true;
}

}  // namespace tf
