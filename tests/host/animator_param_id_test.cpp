// Components set their animator params through ids made from the names in the code. A set
// through an id must be a set by its name in every way the game can see: the param it
// makes and its kind, its value and trigger count, when the state machine learns of it,
// and that a copied animator keeps its own params.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/animator.h"
#include "host/animator_controller.h"
#include "host/game.h"
#include "host/log.h"
#include "host/scene.h"
#include "support/anim_world.h"

namespace tf {
namespace {

using testing::AnimWorld;

// The same name under a second address, as two source files may each hold "walk".
constexpr char kWalkAgain[] = "walk";

enum class Op { Trigger, Bool, Int, Float, Declare };

struct Set {
    Op op;
    AnimatorParamId id;
    float value = 0;
};

void apply(Animator& a, const Set& s, bool byId) {
    const std::string name(s.id.name());
    switch (s.op) {
        case Op::Trigger:
            byId ? a.setTrigger(s.id) : a.setTrigger(name);
            break;
        case Op::Bool:
            byId ? a.setBool(s.id, s.value != 0) : a.setBool(name, s.value != 0);
            break;
        case Op::Int:
            byId ? a.setInt(s.id, static_cast<int>(s.value))
                 : a.setInt(name, static_cast<int>(s.value));
            break;
        case Op::Float:
            byId ? a.setFloat(s.id, s.value) : a.setFloat(name, s.value);
            break;
        case Op::Declare: {
            AnimatorParam p;
            p.kind = ParamKind::Float;
            p.f = s.value;
            a.declare(name, p);
            break;
        }
    }
}

void expectSame(const Animator& byName, const Animator& byId, const char* what) {
    ASSERT_EQ(byName.params().size(), byId.params().size()) << what;
    for (const auto& [name, p] : byName.params()) {
        const auto it = byId.params().find(name);
        ASSERT_NE(it, byId.params().end()) << what << ": " << name;
        const AnimatorParam& q = it->second;
        EXPECT_EQ(p.kind, q.kind) << what << ": " << name;
        EXPECT_EQ(p.b, q.b) << what << ": " << name;
        EXPECT_EQ(p.i, q.i) << what << ": " << name;
        EXPECT_EQ(p.f, q.f) << what << ": " << name;
        EXPECT_EQ(p.triggerCount, q.triggerCount) << what << ": " << name;
    }
    EXPECT_EQ(byName.paramGeneration(), byId.paramGeneration()) << what;
}

TEST(AnimatorParamIds, SetThroughAnIdIsASetByItsName) {
    struct Case {
        const char* what;
        std::vector<Set> sets;
    };
    const Case cases[] = {
        {"each kind, several names",
         {{Op::Bool, "walk"_param, 1},
          {Op::Float, "speed"_param, 2.5f},
          {Op::Trigger, "hit"_param},
          {Op::Int, "form"_param, 2},
          {Op::Trigger, "hit"_param},
          {Op::Bool, "walk"_param, 0},
          {Op::Float, "speed"_param, -1}}},
        {"a name set as another kind keeps its first kind",
         {{Op::Int, "walk"_param, 3}, {Op::Bool, "walk"_param, 1}, {Op::Float, "walk"_param, 4}}},
        {"one name under two addresses is one param",
         {{Op::Bool, "walk"_param, 1},
          {Op::Bool, AnimatorParamId(kWalkAgain), 0},
          {Op::Int, AnimatorParamId(kWalkAgain), 7},
          {Op::Bool, "walk"_param, 1}}},
        {"a param the controller declared first",
         {{Op::Declare, "speed"_param, 0.5f},
          {Op::Int, "speed"_param, 9},
          {Op::Float, "speed"_param, 3}}},
        {"a trigger set as a bool too",
         {{Op::Trigger, "hit"_param}, {Op::Bool, "hit"_param, 0}, {Op::Trigger, "hit"_param}}},
    };
    for (const Case& c : cases) {
        Animator byName, byId;
        for (const Set& s : c.sets) {
            apply(byName, s, false);
            apply(byId, s, true);
            expectSame(byName, byId, c.what);
        }
    }
}

TEST(AnimatorParamIds, ACopiedAnimatorSetsItsOwnParams) {
    Animator original;
    original.setBool("walk"_param, true);
    original.setTrigger("hit"_param);

    Animator copy = original;
    copy.setBool("walk"_param, false);
    copy.setTrigger("hit"_param);
    EXPECT_TRUE(original.getBool("walk"));
    EXPECT_EQ(original.triggerCount("hit"), 1);
    EXPECT_FALSE(copy.getBool("walk"));
    EXPECT_EQ(copy.triggerCount("hit"), 2);

    // Assigned over: the params it had found before are gone with its old params.
    Animator assigned;
    assigned.setBool("walk"_param, true);
    assigned = original;
    assigned.setBool("walk"_param, false);
    EXPECT_TRUE(original.getBool("walk"));
    EXPECT_FALSE(assigned.getBool("walk"));

    Animator moved = std::move(assigned);
    moved.setFloat("speed"_param, 2);
    moved.setBool("walk"_param, true);
    EXPECT_TRUE(moved.getBool("walk"));
    EXPECT_EQ(moved.getFloat("speed"), 2);
    EXPECT_FALSE(original.has("speed"));
}

// Two objects on one controller, one set by name and one through ids, frame after frame:
// the state machine must see the same params at the same moments, including a param it
// does not know (recorded, ignored, no log line) and one it learns only late.
TEST(AnimatorParamIds, TheStateMachineSeesSetsThroughIdsAsSetsByName) {
    AnimWorld w;
    const char* text = R"({
      "parameters": {"walk": "bool"},
      "clips": {"i": {"frames": ["x/idle"]}, "w": {"frames": ["x/walk"]},
                "h": {"loop": false, "length": 0.2, "frames": ["x/hit"]}},
      "states": [{"name": "idle", "clip": "i"}, {"name": "walk", "clip": "w"},
                 {"name": "hit", "clip": "h"}],
      "transitions": [
        {"from": "any", "to": "hit", "conditions": [{"param": "late"}]},
        {"from": "hit", "to": "idle", "exitTime": 1},
        {"from": "idle", "to": "walk", "conditions": [{"param": "walk", "if": true}]},
        {"from": "walk", "to": "idle", "conditions": [{"param": "walk", "if": false}]}
      ]})";
    Object& byName = w.animated(text, "N");
    Object& byId = w.animated(text, "I");
    w.game.log().clear();
    for (int frame = 0; frame < 40; ++frame) {
        const bool walk = frame % 7 < 4;
        byName.animator()->setBool("walk", walk);
        byId.animator()->setBool("walk"_param, walk);
        byName.animator()->setFloat("unknown", static_cast<float>(frame));
        byId.animator()->setFloat("unknown"_param, static_cast<float>(frame));
        if (frame == 20) {
            byName.animator()->setTrigger("late");
            byId.animator()->setTrigger("late"_param);
        }
        w.frames(1);
        ASSERT_EQ(byName.animator()->state, byId.animator()->state) << "frame " << frame;
        expectSame(*byName.animator(), *byId.animator(), "frame");
    }
    EXPECT_EQ(byId.animator()->triggerCount("late"), 1);
    EXPECT_FALSE(byId.animator()->triggerSet("late")) << "consumed by the transition";
    EXPECT_EQ(byId.animator()->getFloat("unknown"), 39);
    EXPECT_TRUE(w.game.log().lines().empty()) << w.game.log().lines().front();
}

}  // namespace
}  // namespace tf
