// The host parts' key tables, walked the way the loader and the dump walk them: every key
// scene data may give reaches the part (the dump shows what was given where it shows the
// key), a value of the wrong kind is one line naming the key, and state only the dump
// shows is an unknown key to scene files.
#include "host/part_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>

#include "host/dump.h"
#include "support/fixture.h"

namespace tf {

namespace {

using nlohmann::json;
using testing::Fixture;

/// A scene with one object "A" that carries `part` under the table's key.
template <class P>
std::string sceneWith(const PartTable<P>& table, const json& part) {
    const json parts = table.add ? part : json::array({part});
    return json{{"objects", json::array({{{"name", "A"}, {table.key, parts}}})}}.dump();
}

/// "body" or "colliders[0]": how error lines name the part of object A.
template <class P>
std::string partPlace(const PartTable<P>& table) {
    return table.add ? std::string(table.key) : std::string(table.key) + "[0]";
}

/// A value scene data may give for `k` that differs from the part's default, or null when
/// the key has none to give here (it is not shown by the dump).
template <class P>
json otherValue(const PartKey<P>& k) {
    const P fresh{};
    return std::visit(
        [&](const auto& access) -> json {
            using A = std::decay_t<decltype(access)>;
            if constexpr (std::is_same_v<A, std::monostate>) {
                return nullptr;
            } else {
                const auto was = access.value(fresh);
                using T = std::decay_t<decltype(was)>;
                if constexpr (std::is_same_v<T, bool>) return !was;
                if constexpr (std::is_same_v<T, float>) return was == 0.5f ? 0.25 : 0.5;
                if constexpr (std::is_same_v<T, Vec2>) return {0.5, 0.25};
                if constexpr (std::is_same_v<T, Color>) return {0.5, 0.25, 0.75, 1};
                if constexpr (std::is_same_v<T, std::string>) return "ui/star_2";
                if constexpr (std::is_same_v<T, SpriteName>) return "ui/star_2";
                if constexpr (std::is_same_v<T, ClipName>) return "sfx/jump";
                if constexpr (std::is_same_v<T, FrictionMaterial>) return "ice";
                if constexpr (std::is_same_v<T, Choice>) {
                    for (const auto& [word, v] : *k.words)
                        if (v != was.value) return word;
                }
                return nullptr;
            }
        },
        k.value);
}

const json* objectA(const json& dump) {
    for (const auto& o : dump["objects"])
        if (o["path"] == "A") return &o;
    return nullptr;
}

TEST(PartFields, EveryShownKeyDumpsWhatTheSceneGave) {
    Fixture f;
    int checked = 0;
    forEachPartTable([&](const auto& table) {
        for (const auto& k : table.keys) {
            if (k.use != PartUse::Both) continue;
            const json given = otherValue(k);
            ASSERT_FALSE(given.is_null()) << table.key << "." << k.name << ": no value to try";
            f.load(sceneWith(table, {{k.name, given}}));
            const json dump = dumpGame(f.game());
            const json* a = objectA(dump);
            ASSERT_NE(a, nullptr);
            const json& part = table.add ? (*a)[table.key] : (*a)[table.key][0];
            EXPECT_EQ(part[k.name], given) << table.key << "." << k.name;
            ++checked;
        }
    });
    EXPECT_GT(checked, 20);
}

TEST(PartFields, AValueOfTheWrongKindIsOneLineNamingTheKey) {
    Fixture f;
    forEachPartTable([&](const auto& table) {
        for (const auto& k : table.keys) {
            if (!k.inScene()) continue;
            // No key of a host part holds an object.
            const std::string error = f.loadError(sceneWith(table, {{k.name, json::object()}}));
            const std::string place = "test: A: " + partPlace(table) + "." + k.name + ": ";
            EXPECT_EQ(error.rfind(place, 0), 0u) << place << "\n  got: " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            EXPECT_EQ(error.find("unknown key"), std::string::npos) << error;
        }
    });
}

TEST(PartFields, StateOnlyTheDumpShowsIsAnUnknownKeyToSceneFiles) {
    Fixture f;
    int checked = 0;
    forEachPartTable([&](const auto& table) {
        for (const auto& k : table.keys) {
            if (k.inScene()) continue;
            EXPECT_EQ(f.loadError(sceneWith(table, {{k.name, 1}})),
                      "test: A: " + partPlace(table) + "." + k.name + ": unknown key");
            ++checked;
        }
    });
    EXPECT_GT(checked, 5);
}

// A key listed twice would be read twice (a button's bindings made twice over).
TEST(PartFields, NoPartListsAKeyTwice) {
    forEachPartTable([&](const auto& table) {
        EXPECT_NE(table.add == nullptr, table.attach == nullptr) << table.key;
        for (std::size_t i = 0; i < table.keys.size(); ++i)
            for (std::size_t j = i + 1; j < table.keys.size(); ++j)
                EXPECT_STRNE(table.keys[i].name, table.keys[j].name) << table.key;
    });
}

}  // namespace

}  // namespace tf
