// Clip sampling: what a clip shows at a time, written onto the object and its children.
#include "host/animation_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "host/object.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf {

namespace {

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

}  // namespace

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

void AnimationClip::cutPaths() {
    for (ClipTrack& tr : tracks)
        tr.pathParts = tr.path.empty() ? std::vector<std::string>{} : pathPieces(tr.path);
}

}  // namespace tf
