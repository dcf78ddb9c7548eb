// Reading a controller document (assets/animators/NAME.json, docs/animation.md) into an
// AnimatorController: every broken value stops the read with one line naming where.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "host/animator_controller.h"
#include "host/scene_json.h"

namespace tf {

namespace {

using nlohmann::json;

// Parse failures carry their one-line message up to `parse`.
struct BadController : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Callers lengthen `where` as they go down, so the message gives the whole path: parse passes clip
// "walk", clip adds " track 0", track adds " key 2", and the line reads: clip "walk" track 0 key
// 2: a key is [time, value]. List positions count from 0.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw BadController(where + ": " + what);
}

// Takes integers and fractions alike. Checking the kind first gives a message with the place in
// it, which the json library's own exception would lack.
float number(const json& j, const std::string& where) {
    if (!j.is_number()) fail(where, "expected a number, got " + jsonText(j));
    return j.get<float>();
}

// Two numbers leave z at 0, which looks the same as a written 0; hasZ keeps the two cases apart.
Vec3 vector3(const json& j, const std::string& where, bool& hasZ) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) fail(where, "expected [x, y] or [x, y, z]");
    hasZ = j.size() == 3;
    return {number(j[0], where), number(j[1], where), hasZ ? number(j[2], where) : 0.0f};
}

// Without a fourth number alpha is 1.
Color colour(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        fail(where, "expected [r, g, b] or [r, g, b, a]");
    return {number(j[0], where), number(j[1], where), number(j[2], where),
            j.size() == 4 ? number(j[3], where) : 1.0f};
}

// Names match exactly, case included. No return is needed after the last line because fail always
// throws.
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

// Reads one track; the property is settled before the keys because it decides what form each key's
// value must have. The track returned has at least one key and its keys are in time order, and
// clip relies on both.
ClipTrack track(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "a track is an object");
    ClipTrack t;
    t.path = j.value("path", "");
    t.property = property(j.value("property", ""), where);
    t.relative = j.value("relative", false);
    if (t.relative && t.property != TrackProperty::Position)
        fail(where, "only position tracks can be relative");
    // value() hands back a copy, or the empty list when "keys" is absent; binding it to a const
    // reference keeps that copy alive until the function ends.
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
                // A rotation is a single number, kept in the x of the vector.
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
    // Keys may be written in any order. The stable sort leaves keys with equal times in the order
    // they were written.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    return t;
}

// Builds a clip from the short form, from tracks, or from both, in which case the sprite track
// made from "frames" comes first. `last` collects the latest moment the clip's content needs and
// becomes the lower bound for its length.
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
        // Checked before the loop because fps is a divisor below, and an empty list would give a
        // track without keys.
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
        // Counts one slot past the last key so that the final frame gets its full time: 4 frames
        // at 10 fps have keys at 0, 0.1, 0.2 and 0.3, and the clip ends at 0.4.
        last = static_cast<float>(frames.size()) / fps;
        c.tracks.push_back(std::move(t));
    }
    const json& tracks = j.value("tracks", json::array());
    if (!tracks.is_array()) fail(where, "tracks is a list");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        c.tracks.push_back(track(tracks[i], where + " track " + std::to_string(i)));
        // The last key is also the latest one, since track sorts them and refuses an empty list.
        last = std::max(last, c.tracks.back().keys.back().time);
    }
    // A given length can hold the last pose longer but cannot cut keys off: with content up to
    // 0.4, a length of 1 stays 1, while 0.2 is raised to 0.4.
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

// Reads one condition. The param need not be declared under "parameters"; resolve notes whether it
// is. Slot and declared kind are left at their defaults here for resolve to fill.
Condition condition(const json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
        fail(where, "a condition is {\"param\": NAME, ...}");
    Condition c;
    c.param = j["param"].get<std::string>();
    // "if" takes precedence: the function returns here, so a comparison in the same condition is
    // not read.
    if (j.contains("if")) {
        if (!j["if"].is_boolean()) fail(where, "\"if\" holds true or false");
        c.op = j["if"].get<bool>() ? ConditionOp::If : ConditionOp::IfNot;
        return c;
    }
    // The first comparison named counts; with none the param must be on (a trigger set).
    static constexpr std::pair<const char*, ConditionOp> kComparisons[] = {
        {"equals", ConditionOp::Equals},
        {"notEquals", ConditionOp::NotEquals},
        {"greater", ConditionOp::Greater},
        {"less", ConditionOp::Less}};
    // First means first in the table above, not in the document: {"param": "x", "less": 5,
    // "greater": 1} keeps only greater than 1. A range takes two conditions, which the transition
    // then requires together.
    for (const auto& [key, op] : kComparisons)
        if (j.contains(key)) {
            c.op = op;
            c.value = number(j[key], where);
            break;
        }
    return c;
}

}  // namespace

// Reads parameters, clips, states and transitions in that order, as states are checked against the
// clips and transitions against the states. The helpers report problems by throwing, and both
// handlers at the end turn that into `error` and a null result, so a half-read controller never
// gets out. On success `error` is left as it was.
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
                    // The JSON type of the default, not the declared kind, picks the fields to
                    // fill. A number fills both: 2.5 gives i = 2 and f = 2.5, and the kind decides
                    // later which one a comparison reads.
                    if (d.is_boolean()) p.b = d.get<bool>();
                    if (d.is_number()) {
                        p.i = d.get<int>();
                        p.f = d.get<float>();
                    }
                }
                // A trigger starts unset whatever its default says.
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
            // A state may go without a clip, but a clip it names must exist. This is why clips are
            // read first.
            if (!st.clip.empty() && !c->clips.count(st.clip))
                fail("state \"" + st.name + "\"", "unknown clip \"" + st.clip + "\"");
            c->states.push_back(st);
        }
        // Falls back to the first state listed, which exists because an empty list was refused
        // above.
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
            // Both words become the empty name, which resolve turns into fromIndex -1, the mark
            // for any state.
            if (tr.from == "any" || tr.from == "*") tr.from.clear();
            tr.to = t.value("to", "");
            if (!tr.from.empty() && !c->state(tr.from))
                fail(where, "unknown state \"" + tr.from + "\"");
            // The target is required, so toIndex is a real state index once resolve has run.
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
            // With neither, holds would be true on every step and the transition would fire as
            // soon as its state was entered.
            if (tr.conditions.empty() && !tr.hasExitTime)
                fail(where, "a transition needs conditions or an exit time");
            c->transitions.push_back(std::move(tr));
        }
        // Any-state transitions go first, each group keeping its order.
        std::stable_partition(c->transitions.begin(), c->transitions.end(),
                              [](const Transition& t) { return t.from.empty(); });
        // Has to come last: it stores positions in `transitions`, which the partition above
        // shifts, and pointers to the clips in the map.
        c->resolve();
        return c;
    } catch (const BadController& e) {
        error = e.what();
    } catch (const json::exception& e) {
        // Reached when a field read with value() is present but has the wrong type, such as text
        // for "loop"; the default only covers an absent field. The message is then the library's
        // own, without a place name.
        error = e.what();
    }
    return nullptr;
}

}  // namespace tf
