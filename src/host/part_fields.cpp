// The keys of every host part, each written once: what scene data may give (ranges under
// "Limits" in docs/scene-format.md) and what the dump shows (docs/dump.md).
#include "host/part_fields.h"

#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/dump.h"
#include "host/object.h"
#include "host/sprite.h"

namespace tf {

namespace {

using loading::Range;
using nlohmann::json;

// The common start of every key builder. `value` stays `std::monostate` until the caller fills it
// in. The name is kept as a bare pointer, so it must outlive the table, as string literals do.
template <class P>
PartKey<P> named(const char* name, PartUse use) {
    PartKey<P> k;
    k.name = name;
    k.use = use;
    return k;
}

// Give either `member` or `get`: `PartAccess::value` reads the member when there is one and
// otherwise calls `get`, which throws `std::bad_function_call` if it is empty.
template <class P, class T>
PartAccess<P, T> access(T P::*member, std::function<T(const P&)> get = nullptr,
                        std::function<void(P&, const T&)> set = nullptr) {
    PartAccess<P, T> a;
    a.member = member;
    a.get = std::move(get);
    a.set = std::move(set);
    return a;
}

/// A part an object has at most one of.
template <class P>
PartTable<P> single(const char* key, std::vector<PartKey<P>> keys, P& (Object::*add)(),
                    P* (Object::*find)() const) {
    // `attach` and `all` stay null here, just as `several` leaves `add` and `find` null, so a
    // table has one usable pair and a walker must pick the right one.
    PartTable<P> t;
    t.key = key;
    t.keys = std::move(keys);
    t.add = add;
    t.find = find;
    return t;
}

/// A part an object may carry several of.
template <class P>
PartTable<P> several(const char* key, std::vector<PartKey<P>> keys,
                     P& (Object::*attach)(std::unique_ptr<P>),
                     const std::vector<std::unique_ptr<P>>& (Object::*all)() const) {
    // `attach` takes ownership of a part that already exists, whereas `add` in a single table
    // makes the part on the object.
    PartTable<P> t;
    t.key = key;
    t.keys = std::move(keys);
    t.attach = attach;
    t.all = all;
    return t;
}

/// A plain member.
template <class P, class T>
PartKey<P> key(const char* name, T P::*member, PartUse use = PartUse::Scene,
               Range range = loading::kFloatRange) {
    PartKey<P> k = named<P>(name, use);
    // The member's type picks the alternative of `PartValue`: a float member becomes
    // `PartAccess<P, float>`. A type the variant does not list fails to compile, so a new kind of
    // value has to be added there first.
    k.value = access(member);
    k.range = range;
    return k;
}

/// A value kept by the part's own functions.
template <class P, class G, class S>
PartKey<P> property(const char* name, G (P::*get)() const, void (P::*set)(S),
                    PartUse use = PartUse::Scene, Range range = loading::kFloatRange) {
    using T = std::decay_t<G>;
    // `T` drops any reference or const from the getter's result, so the variant sees a plain value
    // type. `S` is separate because a setter may take its argument by value or by reference.
    PartKey<P> k = named<P>(name, use);
    // With a null member, reads go through the getter and writes through the setter, so the part
    // can act on a change. The function pointers are captured by value and stay valid after this
    // returns.
    k.value = access<P, T>(
        nullptr, [get](const P& p) { return (p.*get)(); },
        [set](P& p, const T& v) { (p.*set)(v); });
    k.range = range;
    return k;
}

/// State the dump shows, read through `get` (a function of the part or a lambda).
template <class P, class G>
PartKey<P> shown(const char* name, G get) {
    using T = std::decay_t<std::invoke_result_t<G, const P&>>;
    // The use is fixed to `Dump`, so `inScene()` is false, and no setter is given. `P` cannot be
    // deduced from `get`, which is why callers write `shown<A>`.
    PartKey<P> k = named<P>(name, PartUse::Dump);
    // `std::invoke` accepts a member function such as `&A::isPlaying` as well as a lambda. The
    // explicit return type makes the result a copy even when `get` returns a reference.
    k.value = access<P, T>(nullptr, [get](const P& p) -> T { return std::invoke(get, p); });
    return k;
}

/// A key that is not a plain value, read by `read`; the dump leaves it out.
template <class P>
PartKey<P> hook(const char* name, bool (*read)(const json&, P&, std::string&)) {
    // `value` is left as `std::monostate`, which marks a key whose `read` must be called instead.
    PartKey<P> k = named<P>(name, PartUse::Scene);
    k.read = read;
    return k;
}

/// A text that names something: null in scene data for none.
template <class P>
PartKey<P> name(const char* name, std::string P::*member, PartUse use = PartUse::Scene,
                const char* asset = nullptr) {
    // Builds on `key` for the string member and adds the naming rules. Without `asset` the name
    // has no asset kind to look up, as with the label's "key"; the animator's "controller" passes
    // one.
    PartKey<P> k = key(name, member, use);
    k.isName = true;
    k.asset = asset;
    return k;
}

/// An enum member given in scene data as one of `words`.
template <class P, class E>
PartKey<P> choice(const char* name, E P::*member, const Words& words,
                  PartUse use = PartUse::Scene) {
    PartKey<P> k = named<P>(name, use);
    // Every enum travels as `Choice`, so the variant needs no alternative per enum. The cast back
    // does not check the number, so a value must come from `words`: "kinematic" carries the number
    // of `BodyType::Kinematic` and is cast back to it.
    k.value = access<P, Choice>(
        nullptr, [member](const P& p) { return Choice{static_cast<int>(p.*member)}; },
        [member](P& p, const Choice& c) { p.*member = static_cast<E>(c.value); });
    // Only the address is kept, so the word list must live as long as the table; the lists below
    // are namespace constants.
    k.words = &words;
    return k;
}

// The numbers are taken from the enum itself, so reordering `BodyType` does not change what the
// words mean.
const Words kBodyTypes{{"static", static_cast<int>(BodyType::Static)},
                       {"kinematic", static_cast<int>(BodyType::Kinematic)},
                       {"dynamic", static_cast<int>(BodyType::Dynamic)}};
// A new `ShapeKind` needs a word here before scene data can choose it.
const Words kShapes{{"box", static_cast<int>(ShapeKind::Box)},
                    {"circle", static_cast<int>(ShapeKind::Circle)},
                    {"capsule", static_cast<int>(ShapeKind::Capsule)},
                    {"polygon", static_cast<int>(ShapeKind::Polygon)}};

bool readPoints(const json& v, Collider& k, std::string& err) {
    // The array check comes first because a JSON object also has a size.
    if (!v.is_array() || v.size() < 3 || v.size() > 8) {
        err = "expected 3 to 8 points [[x, y], ...]";
        return false;
    }
    // The points are read in place, so a failure partway leaves `k` with some points filled and
    // the rest not. After false the collider must not be used.
    k.points.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!loading::readVec2In(v[i], k.points[i], loading::kExtentRange, err)) {
            // The index counts from zero, so a bad third point is reported as "(point 2)".
            err += " (point " + std::to_string(i) + ")";
            return false;
        }
    return true;
}

/// The animator's parameters by name: their values, or (`triggers`) how often each
/// trigger was set.
json animatorParams(const Animator& a, bool triggers) {
    // Starting from an object rather than null makes an animator without parameters come out as
    // {}. With a float "speed" and a trigger "jump" set three times, the plain call lists both,
    // and the `triggers` call gives only {"jump": 3}.
    json out = json::object();
    for (const auto& [name, p] : a.params()) {
        if (triggers) {
            if (p.kind == ParamKind::Trigger) out[name] = p.triggerCount;
            continue;
        }
        switch (p.kind) {
            // A trigger shares the flag `b` with a bool, so this shows its current state; how
            // often it was set appears only in the other mode.
            case ParamKind::Trigger:
            case ParamKind::Bool:
                out[name] = p.b;
                break;
            case ParamKind::Int:
                out[name] = p.i;
                break;
            case ParamKind::Float:
                out[name] = dumpNumber(p.f);
                break;
        }
    }
    return out;
}

}  // namespace

template <>
const PartTable<Body>& partTable<Body>() {
    using B = Body;
    // Built on the first call and kept for the life of the process, so references to it stay
    // valid. `addBody` only marks the object dirty, which leaves time to set these keys before the
    // physics looks at the body.
    static const PartTable<B> t =
        single<B>("body",
                  {choice("type", &B::type, kBodyTypes, PartUse::Both),
                   key("mass", &B::mass, PartUse::Scene, loading::kMassRange),
                   property("gravityScale", &B::gravityScale, &B::setGravityScale, PartUse::Both,
                            loading::kGravityScaleRange),
                   property("velocity", &B::velocity, &B::setVelocity, PartUse::Both,
                            loading::kVelocityRange),
                   key("fixedRotation", &B::fixedRotation), key("bullet", &B::bullet),
                   key("linearDamping", &B::linearDamping, PartUse::Scene, loading::kDampingRange)},
                  &Object::addBody, &Object::body);
    return t;
}

template <>
const PartTable<Collider>& partTable<Collider>() {
    using C = Collider;
    // No key here checks `shape`, so a size, radius or points are accepted whatever the shape is.
    // Those four keys are for scene data only; the dump shows offset, trigger, enabled and
    // material.
    static const PartTable<C> t = several<C>(
        "colliders",
        {choice("shape", &C::shape, kShapes),
         key("size", &C::size, PartUse::Scene, loading::kExtentRange),
         key("radius", &C::radius, PartUse::Scene, loading::kExtentRange),
         hook("points", readPoints),
         property("offset", &C::offset, &C::setOffset, PartUse::Both, loading::kCoordinateRange),
         key("trigger", &C::isTrigger, PartUse::Both),
         property("enabled", &C::enabled, &C::setEnabled, PartUse::Both),
         property("material", &C::material, &C::setMaterial, PartUse::Both)},
        &Object::addCollider, &Object::colliders);
    return t;
}

template <>
const PartTable<SpriteRenderer>& partTable<SpriteRenderer>() {
    using S = SpriteRenderer;
    // "sprite" names both the part and its first key, so scene data nests one inside the other.
    // `flipX` and `size` are not dumped.
    static const PartTable<S> t =
        single<S>("sprite",
                  {key("sprite", &S::sprite, PartUse::Both), key("color", &S::color, PartUse::Both),
                   key("enabled", &S::enabled, PartUse::Both), key("flipX", &S::flipX),
                   key("size", &S::size)},
                  &Object::addSprite, &Object::sprite);
    return t;
}

template <>
const PartTable<Animator>& partTable<Animator>() {
    using A = Animator;
    // `state` is for the dump alone, so a scene file that gives it has an unknown key. "params"
    // and "triggers" are two views of the same parameters.
    static const PartTable<A> t = single<A>(
        "animator",
        {name("controller", &A::controllerName, PartUse::Both, "controller"),
         key("enabled", &A::enabled, PartUse::Both), key("state", &A::state, PartUse::Dump),
         shown<A>("params", [](const A& a) { return animatorParams(a, false); }),
         shown<A>("triggers", [](const A& a) { return animatorParams(a, true); })},
        &Object::addAnimator, &Object::animator);
    return t;
}

template <>
const PartTable<AudioSource>& partTable<AudioSource>() {
    using A = AudioSource;
    // "playOnStart" fills the member `playOnAwake`. The states and counters at the end go through
    // `shown`, so scene data cannot set them.
    static const PartTable<A> t =
        single<A>("audio",
                  {key("clip", &A::clip, PartUse::Both),
                   property("volume", &A::volume, &A::setVolume, PartUse::Both),
                   key("loop", &A::loop), key("playOnStart", &A::playOnAwake),
                   shown<A>("playing", &A::isPlaying), shown<A>("paused", &A::isPaused),
                   shown<A>("plays", &A::playCount), shown<A>("pauses", &A::pauseCount),
                   shown<A>("stops", &A::stopCount), shown<A>("oneShots", &A::oneShots)},
                  &Object::addAudio, &Object::audio);
    return t;
}

template <>
const PartTable<Button>& partTable<Button>() {
    using B = Button;
    // Some keys differ from their members: "holdKey" fills `holdKeys` and "clicks" shows
    // `clickCount`. The bindings are read from scene data but not dumped.
    static const PartTable<B> t = single<B>(
        "button",
        {key("interactable", &B::interactable, PartUse::Both), key("draggable", &B::draggable),
         key("slideIn", &B::slideIn), key("holdKey", &B::holdKeys),
         key("axis", &B::axis, PartUse::Scene, loading::kAxisRange), key("onClick", &B::onClick),
         key("onDown", &B::onDown), key("onUp", &B::onUp), key("onDrag", &B::onDrag),
         key("clicks", &B::clickCount, PartUse::Dump), key("pressed", &B::pressed, PartUse::Dump)},
        &Object::addButton, &Object::button);
    return t;
}

template <>
const PartTable<TextLabel>& partTable<TextLabel>() {
    using T = TextLabel;
    // "text" is a plain string, while "key" is built with `name` and so may be null in scene data
    // for none.
    static const PartTable<T> t = single<T>(
        "text",
        {key("text", &T::text, PartUse::Both), name("key", &T::key), key("fontSize", &T::fontSize),
         key("color", &T::color), key("enabled", &T::enabled, PartUse::Both)},
        &Object::addText, &Object::text);
    return t;
}

template <>
const PartTable<Image>& partTable<Image>() {
    using I = Image;
    static const PartTable<I> t = single<I>(
        "image",
        {key("sprite", &I::sprite, PartUse::Both), key("enabled", &I::enabled, PartUse::Both),
         key("color", &I::color, PartUse::Both)},
        &Object::addImage, &Object::image);
    return t;
}

template <>
const PartTable<UiRect>& partTable<UiRect>() {
    using U = UiRect;
    // Every key keeps the default `Scene` use, so `dumped()` is false for this part. Marking one
    // key `Both` would make it true.
    static const PartTable<U> t =
        single<U>("ui",
                  {key("anchor", &U::anchor), key("offset", &U::offset), key("size", &U::size),
                   key("fill", &U::fill), key("touchOnly", &U::touchOnly), key("modal", &U::modal)},
                  &Object::addUi, &Object::ui);
    return t;
}

template <>
const PartTable<Camera>& partTable<Camera>() {
    using C = Camera;
    // Nothing here is dumped either. `darkness` is the one key held to a narrower range than the
    // default.
    static const PartTable<C> t =
        single<C>("camera",
                  {key("orthoSize", &C::orthoSize), key("aspect", &C::aspect),
                   key("background", &C::background),
                   key("darkness", &C::darkness, PartUse::Scene, loading::kUnitRange),
                   key("darkColor", &C::darkColor), key("main", &C::main)},
                  &Object::addCamera, &Object::camera);
    return t;
}

template <>
const PartTable<Light>& partTable<Light>() {
    using L = Light;
    // All four keys are both read and dumped, so a key added with the default use would be missing
    // from the dump.
    static const PartTable<L> t =
        single<L>("light",
                  {key("radius", &L::radius, PartUse::Both, loading::kExtentRange),
                   key("color", &L::color, PartUse::Both),
                   key("strength", &L::strength, PartUse::Both, loading::kUnitRange),
                   key("enabled", &L::enabled, PartUse::Both)},
                  &Object::addLight, &Object::light);
    return t;
}

}  // namespace tf
