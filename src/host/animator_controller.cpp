#include "host/animator_controller.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "host/log.h"
#include "host/object.h"
#include "host/scene_json.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf {

namespace {

using nlohmann::json;

// Parse failures carry their one-line message up to `parse`.
struct BadController : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw BadController(where + ": " + what);
}

float number(const json& j, const std::string& where) {
    if (!j.is_number()) fail(where, "expected a number, got " + jsonText(j));
    return j.get<float>();
}

Vec3 vector3(const json& j, const std::string& where, bool& hasZ) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) fail(where, "expected [x, y] or [x, y, z]");
    hasZ = j.size() == 3;
    return {number(j[0], where), number(j[1], where), hasZ ? number(j[2], where) : 0.0f};
}

Color colour(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        fail(where, "expected [r, g, b] or [r, g, b, a]");
    return {number(j[0], where), number(j[1], where), number(j[2], where),
            j.size() == 4 ? number(j[3], where) : 1.0f};
}

TrackProperty property(const std::string& s, const std::string& where) {
    if (s == "sprite") return TrackProperty::Sprite;
    if (s == "position") return TrackProperty::Position;
    if (s == "scale") return TrackProperty::Scale;
    if (s == "rotation") return TrackProperty::Rotation;
    if (s == "color") return TrackProperty::Color;
    if (s == "active") return TrackProperty::Active;
    fail(where,
         "unknown property \"" + s + "\" (sprite, position, scale, rotation, color, active)");
}

ClipTrack track(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "a track is an object");
    ClipTrack t;
    t.path = j.value("path", "");
    t.property = property(j.value("property", ""), where);
    t.relative = j.value("relative", false);
    if (t.relative && t.property != TrackProperty::Position)
        fail(where, "only position tracks can be relative");
    const json& keys = j.value("keys", json::array());
    if (!keys.is_array() || keys.empty()) fail(where, "a track needs keys: [[time, value], ...]");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + " key " + std::to_string(i);
        const json& k = keys[i];
        if (!k.is_array() || k.size() != 2) fail(at, "a key is [time, value]");
        ClipKey key;
        key.time = number(k[0], at);
        const json& v = k[1];
        switch (t.property) {
            case TrackProperty::Sprite:
                if (!v.is_string()) fail(at, "a sprite key holds a sprite name");
                key.sprite = v.get<std::string>();
                break;
            case TrackProperty::Position:
            case TrackProperty::Scale:
                key.v = vector3(v, at, key.hasZ);
                break;
            case TrackProperty::Rotation:
                key.v.x = number(v, at);
                break;
            case TrackProperty::Color:
                key.color = colour(v, at);
                break;
            case TrackProperty::Active:
                if (!v.is_boolean()) fail(at, "an active key holds true or false");
                key.on = v.get<bool>();
                break;
        }
        t.keys.push_back(key);
    }
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    return t;
}

AnimationClip clip(const std::string& name, const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "a clip is an object");
    AnimationClip c;
    c.name = name;
    c.loop = j.value("loop", true);
    float last = 0;
    // "frames" + "fps" is the short form of a sprite track starting at 0.
    if (j.contains("frames")) {
        const json& frames = j["frames"];
        const float fps = j.contains("fps") ? number(j["fps"], where + " fps") : 10.0f;
        if (!frames.is_array() || frames.empty() || fps <= 0)
            fail(where, "frames needs names and fps > 0");
        ClipTrack t;
        t.property = TrackProperty::Sprite;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (!frames[i].is_string()) fail(where, "frames holds sprite names");
            ClipKey k;
            k.time = static_cast<float>(i) / fps;
            k.sprite = frames[i].get<std::string>();
            t.keys.push_back(k);
        }
        last = static_cast<float>(frames.size()) / fps;
        c.tracks.push_back(std::move(t));
    }
    const json& tracks = j.value("tracks", json::array());
    if (!tracks.is_array()) fail(where, "tracks is a list");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        c.tracks.push_back(track(tracks[i], where + " track " + std::to_string(i)));
        last = std::max(last, c.tracks.back().keys.back().time);
    }
    c.length = j.contains("length") ? number(j["length"], where + " length") : last;
    if (c.length < last) c.length = last;
    // A single pose still needs a length for exit times.
    if (c.length <= 0) c.length = 1;
    return c;
}

ParamKind kindFromName(const std::string& s, const std::string& where) {
    if (s == "trigger") return ParamKind::Trigger;
    if (s == "bool") return ParamKind::Bool;
    if (s == "int") return ParamKind::Int;
    if (s == "float") return ParamKind::Float;
    fail(where, "unknown parameter type \"" + s + "\" (trigger, bool, int, float)");
}

Condition condition(const json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
        fail(where, "a condition is {\"param\": NAME, ...}");
    Condition c;
    c.param = j["param"].get<std::string>();
    if (j.contains("if")) {
        if (!j["if"].is_boolean()) fail(where, "\"if\" holds true or false");
        c.op = j["if"].get<bool>() ? ConditionOp::If : ConditionOp::IfNot;
    } else if (j.contains("equals")) {
        c.op = ConditionOp::Equals;
        c.value = number(j["equals"], where);
    } else if (j.contains("notEquals")) {
        c.op = ConditionOp::NotEquals;
        c.value = number(j["notEquals"], where);
    } else if (j.contains("greater")) {
        c.op = ConditionOp::Greater;
        c.value = number(j["greater"], where);
    } else if (j.contains("less")) {
        c.op = ConditionOp::Less;
        c.value = number(j["less"], where);
    }
    return c;
}

// Linear interpolation between the keys around `t`; before the first key the first holds,
// after the last the last.
template <class Get, class Mix>
auto sample(const std::vector<ClipKey>& keys, float t, Get get, Mix mix) {
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const ClipKey& a = keys[i - 1];
            const ClipKey& b = keys[i];
            const float span = b.time - a.time;
            return mix(get(a), get(b), span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return get(keys.back());
}

const ClipKey& stepped(const std::vector<ClipKey>& keys, float t) {
    const ClipKey* k = &keys.front();
    for (const ClipKey& key : keys)
        if (key.time <= t) k = &key;
    return *k;
}

Color mixColour(Color a, Color b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
}

// Cut at every slash, empty pieces kept: the pieces Object::descendant looks for.
std::vector<std::string> pathPieces(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

// Object::descendant on a path cut already: the first child of each name, null when one
// is missing.
Object* descendant(Object& root, const std::vector<std::string>& parts) {
    Object* cur = &root;
    for (const std::string& part : parts) {
        Object* next = nullptr;
        for (Object* c : cur->children())
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == &root ? nullptr : cur;
}

// Controller ids; a fresh one for every controller and every resolve, so a binding made
// before cannot be mistaken for a current one.
std::atomic<std::uint64_t> lastControllerId{0};

}  // namespace

// --- clips ---------------------------------------------------------------------------

void AnimationClip::apply(Object& root, float t, std::map<std::string, Vec3>* starts) const {
    for (const ClipTrack& tr : tracks) {
        assert(!tr.keys.empty());
        if (tr.keys.empty()) continue;
        Object* o = tr.path.empty()        ? &root
                    : tr.pathParts.empty() ? root.descendant(tr.path)
                                           : descendant(root, tr.pathParts);
        if (!o) continue;
        switch (tr.property) {
            case TrackProperty::Sprite: {
                // Most frames show the frame already shown: compare, copy only a change.
                const std::string& name = stepped(tr.keys, t).sprite;
                std::string* shown = o->sprite()  ? &o->sprite()->sprite.name
                                     : o->image() ? &o->image()->sprite.name
                                                  : nullptr;
                if (shown && *shown != name) *shown = name;
                break;
            }
            case TrackProperty::Position:
            case TrackProperty::Scale: {
                const bool pos = tr.property == TrackProperty::Position;
                const Vec3 now = pos ? o->localPosition() : o->localScale();
                Vec3 v = sample(
                    tr.keys, t, [](const ClipKey& k) { return k.v; },
                    [](Vec3 a, Vec3 b, float f) { return lerp(a, b, f); });
                if (tr.relative) {
                    Vec3 from = now;
                    if (starts) from = starts->try_emplace(tr.path, now).first->second;
                    v = from + Vec3{v.x, v.y, tr.keys.front().hasZ ? v.z : 0.0f};
                }
                // Keys of two numbers leave z alone.
                if (!tr.keys.front().hasZ) v.z = now.z;
                // Writing only changes keeps resting bodies asleep.
                if (v == now) break;
                if (pos)
                    o->setLocalPosition(v);
                else
                    o->setLocalScale(v);
                break;
            }
            case TrackProperty::Rotation: {
                const float r = sample(
                    tr.keys, t, [](const ClipKey& k) { return k.v.x; },
                    [](float a, float b, float f) { return a + (b - a) * f; });
                if (r != o->localRotation()) o->setLocalRotation(r);
                break;
            }
            case TrackProperty::Color: {
                const Color c = sample(
                    tr.keys, t, [](const ClipKey& k) { return k.color; }, mixColour);
                if (o->sprite())
                    o->sprite()->color = c;
                else if (o->image())
                    o->image()->color = c;
                else if (o->text())
                    o->text()->color = c;
                break;
            }
            case TrackProperty::Active: {
                const bool on = stepped(tr.keys, t).on;
                if (o->activeSelf() != on) o->setActive(on);
                break;
            }
        }
    }
}

float AnimationClip::timeAt(float played) const {
    if (!loop) return std::clamp(played, 0.0f, length);
    const float x = std::max(0.0f, played);
    if (x < length) return x;
    if (!(length > 0)) return std::fmod(x, length);
    // The remainder of floats is exact, and so is this in double: n * length needs at most
    // 29 + 24 bits, the difference is a multiple of length's last bit below 2 * length.
    // Below 2^29 the quotient cannot round across a whole number; the corrections guard it.
    const double l = length;
    const double n = std::floor(static_cast<double>(x) / l);
    if (n >= 0x1p29) return std::fmod(x, length);
    double r = static_cast<double>(x) - n * l;
    if (r < 0)
        r += l;
    else if (r >= l)
        r -= l;
    return static_cast<float>(r);
}

// --- the controller ------------------------------------------------------------------

AnimatorController::AnimatorController() : id_(++lastControllerId) {}

std::shared_ptr<AnimatorController> AnimatorController::parse(const json& doc, std::string& error) {
    try {
        if (!doc.is_object()) fail("controller", "the document is not an object");
        auto c = std::make_shared<AnimatorController>();
        const json& params = doc.value("parameters", json::object());
        if (!params.is_object()) fail("parameters", "expected {NAME: TYPE, ...}");
        for (const auto& [name, v] : params.items()) {
            const std::string where = "parameter \"" + name + "\"";
            AnimatorParam p;
            if (v.is_string()) {
                p.kind = kindFromName(v.get<std::string>(), where);
            } else if (v.is_object()) {
                p.kind = kindFromName(v.value("type", ""), where);
                if (v.contains("default")) {
                    const json& d = v["default"];
                    if (d.is_boolean()) p.b = d.get<bool>();
                    if (d.is_number()) {
                        p.i = d.get<int>();
                        p.f = d.get<float>();
                    }
                }
                if (p.kind == ParamKind::Trigger) p.b = false;
            } else {
                fail(where, "expected a type name or {\"type\": ..., \"default\": ...}");
            }
            c->parameters[name] = p;
        }
        const json& clips = doc.value("clips", json::object());
        if (!clips.is_object()) fail("clips", "expected {NAME: CLIP, ...}");
        for (const auto& [name, v] : clips.items())
            c->clips[name] = clip(name, v, "clip \"" + name + "\"");
        const json& states = doc.value("states", json::array());
        if (!states.is_array() || states.empty())
            fail("states", "a controller needs at least one state");
        for (std::size_t i = 0; i < states.size(); ++i) {
            const json& s = states[i];
            const std::string where = "state " + std::to_string(i);
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                fail(where, "a state is {\"name\": ..., \"clip\": ...}");
            AnimState st;
            st.name = s["name"].get<std::string>();
            st.clip = s.value("clip", "");
            if (s.contains("speed")) st.speed = number(s["speed"], where + " speed");
            if (!st.clip.empty() && !c->clips.count(st.clip))
                fail("state \"" + st.name + "\"", "unknown clip \"" + st.clip + "\"");
            c->states.push_back(st);
        }
        c->defaultState = doc.value("defaultState", c->states.front().name);
        if (!c->state(c->defaultState))
            fail("defaultState", "unknown state \"" + c->defaultState + "\"");
        const json& transitions = doc.value("transitions", json::array());
        if (!transitions.is_array()) fail("transitions", "expected a list");
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const json& t = transitions[i];
            const std::string where = "transition " + std::to_string(i);
            if (!t.is_object()) fail(where, "a transition is an object");
            Transition tr;
            tr.from = t.value("from", "any");
            if (tr.from == "any" || tr.from == "*") tr.from.clear();
            tr.to = t.value("to", "");
            if (!tr.from.empty() && !c->state(tr.from))
                fail(where, "unknown state \"" + tr.from + "\"");
            if (!c->state(tr.to)) fail(where, "unknown state \"" + tr.to + "\"");
            if (t.contains("exitTime")) {
                tr.hasExitTime = true;
                tr.exitTime = number(t["exitTime"], where + " exitTime");
            }
            tr.toSelf = t.value("toSelf", false);
            const json& conds = t.value("conditions", json::array());
            if (!conds.is_array()) fail(where, "conditions is a list");
            for (std::size_t k = 0; k < conds.size(); ++k)
                tr.conditions.push_back(
                    condition(conds[k], where + " condition " + std::to_string(k)));
            if (tr.conditions.empty() && !tr.hasExitTime)
                fail(where, "a transition needs conditions or an exit time");
            c->transitions.push_back(std::move(tr));
        }
        // Any-state transitions go first, each group keeping its order.
        std::stable_partition(c->transitions.begin(), c->transitions.end(),
                              [](const Transition& t) { return t.from.empty(); });
        c->resolve();
        return c;
    } catch (const BadController& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = e.what();
    }
    return nullptr;
}

void AnimatorController::resolve() {
    const auto indexOf = [this](const std::string& n) {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == n) return static_cast<int>(i);
        return -1;
    };
    id_ = ++lastControllerId;
    stateClips_.clear();
    for (const AnimState& s : states) stateClips_.push_back(clipOf(s));
    defaultIndex_ = indexOf(defaultState);
    conditionParams_.clear();
    for (Transition& t : transitions) {
        // A source that names no state never matches (-2), unlike "any" (-1).
        const int from = indexOf(t.from);
        t.fromIndex = t.from.empty() ? -1 : from >= 0 ? from : -2;
        t.toIndex = indexOf(t.to);
        for (Condition& c : t.conditions) {
            const auto known = std::find(conditionParams_.begin(), conditionParams_.end(), c.param);
            c.slot = static_cast<int>(known - conditionParams_.begin());
            if (known == conditionParams_.end()) conditionParams_.push_back(c.param);
            const auto decl = parameters.find(c.param);
            c.declared = decl != parameters.end();
            c.declaredKind = c.declared ? decl->second.kind : ParamKind::Bool;
        }
    }
    // What may leave each state, in the order of `transitions`: the any-state ones (bar
    // those into the state itself unless they may re-enter it), then its own.
    leaving_.assign(states.size(), {});
    for (std::size_t s = 0; s < states.size(); ++s)
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const Transition& t = transitions[i];
            const int here = static_cast<int>(s);
            if (t.fromIndex == -1 ? t.toIndex != here || t.toSelf : t.fromIndex == here)
                leaving_[s].push_back(static_cast<int>(i));
        }
    for (auto& [name, clip] : clips)
        for (ClipTrack& tr : clip.tracks)
            tr.pathParts = tr.path.empty() ? std::vector<std::string>{} : pathPieces(tr.path);
}

const AnimState* AnimatorController::state(const std::string& n) const {
    for (const AnimState& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimationClip* AnimatorController::clipOf(const AnimState& s) const {
    const auto it = clips.find(s.clip);
    return it == clips.end() ? nullptr : &it->second;
}

namespace {

// The animator's param a condition reads, null while the animator does not know it.
AnimatorParam* slotOf(const Condition& c, const AnimatorBinding& b) {
    const auto i = static_cast<std::size_t>(c.slot);
    return c.slot >= 0 && i < b.slots.size() ? b.slots[i] : nullptr;
}

bool conditionHolds(const Condition& c, const AnimatorBinding& b) {
    // An unknown param reads as false / 0 and has the kind Bool, unless declared.
    const AnimatorParam* p = slotOf(c, b);
    const ParamKind kind = c.declared ? c.declaredKind : p ? p->kind : ParamKind::Bool;
    const bool on = p && p->b;
    const int i = p ? p->i : 0;
    const float f = p ? p->f : 0.0f;
    switch (c.op) {
        case ConditionOp::If:
            return kind == ParamKind::Trigger ? on && p->kind == ParamKind::Trigger : on;
        case ConditionOp::IfNot:
            return !on;
        case ConditionOp::Equals:
            return kind == ParamKind::Float ? f == c.value : i == static_cast<int>(c.value);
        case ConditionOp::NotEquals:
            return kind == ParamKind::Float ? f != c.value : i != static_cast<int>(c.value);
        case ConditionOp::Greater:
            return kind == ParamKind::Int ? i > c.value : f > c.value;
        case ConditionOp::Less:
            return kind == ParamKind::Int ? i < c.value : f < c.value;
    }
    return false;
}

bool holds(const Transition& t, const AnimatorBinding& b, float normalizedTime) {
    if (t.hasExitTime && normalizedTime < t.exitTime) return false;
    for (const Condition& c : t.conditions)
        if (!conditionHolds(c, b)) return false;
    return true;
}

}  // namespace

void AnimatorController::enter(Animator& a, const std::string& s, int index) const {
    a.state = s;
    a.stateTime = 0;
    a.stateStarts.clear();
    a.binding_.state = index;
}

int AnimatorController::bind(Animator& a) const {
    AnimatorBinding& b = a.binding_;
    if (b.controller != id_) {
        b.controller = id_;
        b.state = -1;
        b.generation = a.paramGeneration_ + 1;  // never current: bind below
    }
    if (b.generation != a.paramGeneration_) {
        b.generation = a.paramGeneration_;
        b.slots.resize(conditionParams_.size());
        for (std::size_t i = 0; i < conditionParams_.size(); ++i)
            b.slots[i] = a.find(conditionParams_[i]);
    }
    // Anyone may set `state`; the remembered index holds while it still names it.
    const int i = b.state;
    if (i >= 0 && static_cast<std::size_t>(i) < states.size() &&
        states[static_cast<std::size_t>(i)].name == a.state)
        return i;
    b.state = -1;
    for (std::size_t k = 0; k < states.size(); ++k)
        if (states[k].name == a.state) {
            b.state = static_cast<int>(k);
            break;
        }
    return b.state;
}

void AnimatorController::step(Animator& a, Object& object, float dt) const {
    if (!a.enabled) return;
    const int cur = bind(a);
    const auto clipAt = [this](int i) {
        const auto k = static_cast<std::size_t>(i);
        return i >= 0 && k < stateClips_.size() ? stateClips_[k] : nullptr;
    };
    if (cur < 0) {
        // First step: declared params get their starting values, the default state starts.
        for (const auto& [name, p] : parameters) a.declare(name, p);
        enter(a, defaultState, defaultIndex_);
    } else {
        const AnimState& s = states[static_cast<std::size_t>(cur)];
        a.stateTime += dt * s.speed;
        const AnimationClip* c = clipAt(cur);
        const float length = c ? c->length : 1.0f;
        const float normalized = a.stateTime / length;
        static const std::vector<int> none;
        const auto k = static_cast<std::size_t>(cur);
        assert(k < leaving_.size() && "resolve() after changing the states");
        for (const int i : k < leaving_.size() ? leaving_[k] : none) {
            const Transition& t = transitions[static_cast<std::size_t>(i)];
            if (!holds(t, a.binding_, normalized)) continue;
            for (const Condition& cond : t.conditions) {
                AnimatorParam* p = slotOf(cond, a.binding_);
                if (p && p->kind == ParamKind::Trigger && p->b) p->b = false;
            }
            enter(a, t.to, t.toIndex);
            break;
        }
    }
    const AnimationClip* c = clipAt(a.binding_.state);
    if (!c) return;
    c->apply(object, c->timeAt(a.stateTime), &a.stateStarts);
}

// --- the library ---------------------------------------------------------------------

std::shared_ptr<const AnimatorController> AnimatorLibrary::get(const std::string& name) {
    const auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<AnimatorController> c;
    json doc;
    std::string error;
    if (readDataJson(dataDir_, "assets/animators", name + ".json", JsonFile::Other, doc, error) !=
        FileRead::Ok) {
        log_->write("animator: no controller \"" + name + "\" (" + error +
                    "); its parameters are only recorded");
    } else {
        c = AnimatorController::parse(doc, error);
        if (c)
            c->name = name;
        else
            log_->write("animator: assets/animators/" + name + ".json: " + error +
                        "; its parameters are only recorded");
    }
    cache_[name] = c;
    return c;
}

void AnimatorLibrary::add(const std::string& name, std::shared_ptr<const AnimatorController> c) {
    cache_[name] = std::move(c);
}

}  // namespace tf
