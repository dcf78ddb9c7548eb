#pragma once
/// The one list of each host part's keys: body, colliders, sprite, animator, audio,
/// button, text, image, ui, camera and light.
///
/// Every part has a table (`partTable<P>`) naming its keys in the order the loader reads
/// them, what each holds, how it reaches the part, and whether the dump shows it. The
/// loader reads an object's parts through these tables (scene_parts.cpp; `--check` runs the
/// same loader) and the dump writes them (dump.cpp); neither names a part's key itself.
/// The parts and their order come from `TF_HOST_PARTS` (part_names.h).

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

// The parts themselves: whoever walks a table reaches into them.
#include "host/animator.h"
#include "host/assets.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/input.h"
#include "host/math.h"
#include "host/part_names.h"
#include "host/scene_values.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf {

/// Who sees a key of a host part.
enum class PartUse {
    Scene,  ///< read from scene data
    Both,   ///< read from scene data and shown in the dump
    Dump,   ///< state the code keeps: shown in the dump, an unknown key to scene files
};

/// One of a fixed set of words in scene data ("static", "box"): the value of an enum.
struct Choice {
    int value = 0;
};
/// The words of a `Choice` key and the enum values they stand for.
using Words = std::vector<std::pair<const char*, int>>;

/// How a key reaches its value of type `T` on a part of type `P`: a plain member, read
/// and written in place, or the part's own functions (a body's velocity is kept by the
/// simulation once it runs).
template <class P, class T>
struct PartAccess {
    T P::*member = nullptr;
    std::function<T(const P&)> get;
    std::function<void(P&, const T&)> set;  ///< null for a key only the dump shows

    T value(const P& p) const { return member ? p.*member : get(p); }
};

/// What a key holds. `std::monostate` is a key read by its own `PartKey::read`.
template <class P>
using PartValue =
    std::variant<std::monostate, PartAccess<P, bool>, PartAccess<P, int>, PartAccess<P, float>,
                 PartAccess<P, Vec2>, PartAccess<P, Color>, PartAccess<P, std::string>,
                 PartAccess<P, SpriteName>, PartAccess<P, ClipName>, PartAccess<P, Choice>,
                 PartAccess<P, FrictionMaterial>, PartAccess<P, std::vector<Key>>,
                 PartAccess<P, std::vector<Binding>>, PartAccess<P, std::vector<std::string>>,
                 PartAccess<P, nlohmann::json>>;

/// One key of a host part.
template <class P>
struct PartKey {
    const char* name = nullptr;
    PartUse use = PartUse::Scene;
    PartValue<P> value;
    /// Numbers and vectors: what scene data may give.
    loading::Range range = loading::kFloatRange;
    /// Texts: a name (null in scene data for none) rather than words.
    bool isName = false;
    /// Texts: the kind of asset it names ("controller"), which `--check` looks up.
    /// Sprite and clip names say theirs by their type.
    const char* asset = nullptr;
    /// `Choice` keys: the words scene data may give.
    const Words* words = nullptr;
    /// A key that is not a plain value (a polygon's points): reads it, false with `err`.
    bool (*read)(const nlohmann::json& j, P& part, std::string& err) = nullptr;

    bool inScene() const { return use != PartUse::Dump; }
    bool inDump() const { return use != PartUse::Scene; }
};

/// A host part's key in scene data and the dump, its keys, and how an object carries it.
template <class P>
struct PartTable {
    using Part = P;
    const char* key = nullptr;  ///< "body", "colliders" ...
    std::vector<PartKey<P>> keys;
    // A part an object has at most one of:
    P& (Object::*add)() = nullptr;  ///< adds it, or finds the one there
    P* (Object::*find)() const = nullptr;
    // A part an object may carry several of (colliders), given in scene data as an array:
    // each is read whole, then attached.
    P& (Object::*attach)(std::unique_ptr<P>) = nullptr;
    const std::vector<std::unique_ptr<P>>& (Object::*all)() const = nullptr;

    bool dumped() const {
        for (const PartKey<P>& k : keys)
            if (k.inDump()) return true;
        return false;
    }
};

/// The table of host part `P` (part_fields.cpp), made once.
template <class P>
const PartTable<P>& partTable();

#define TF_PART_TABLE(Type, name, get) \
    template <>                        \
    const PartTable<Type>& partTable<Type>();
TF_HOST_PARTS(TF_PART_TABLE)
#undef TF_PART_TABLE

namespace detail {
// Every part's table, found once (the loader walks them for every object it builds).
template <class Ignored, class... P>
const std::tuple<const PartTable<P>&...>& allPartTables() {
    static const std::tuple<const PartTable<P>&...> tables{partTable<P>()...};
    return tables;
}
}  // namespace detail

/// Calls `f(partTable<P>())` for every host part, in the order of `TF_HOST_PARTS`.
template <class F>
void forEachPartTable(F&& f) {
#define TF_PART_TYPE(Type, name, get) , Type
    std::apply([&](const auto&... table) { (f(table), ...); },
               detail::allPartTables<void TF_HOST_PARTS(TF_PART_TYPE)>());
#undef TF_PART_TYPE
}

}  // namespace tf
