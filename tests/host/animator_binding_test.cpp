// What the animation step remembers between frames (state index, params by slot, clip
// times, child paths) must never show: the game may set the state by name, learn params
// late, swap controllers, copy animators and rename or move children, and the step must
// act as if it looked everything up by name each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "host/animator.h"
#include "host/animator_controller.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/sprite.h"
#include "support/anim_world.h"

namespace tf {
namespace {

using testing::AnimWorld;
using testing::controller;

std::uint32_t bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST(AnimatorBinding, LoopedClipTimeIsExactlyTheRemainder) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> len(0.01f, 30.0f);
    std::uniform_real_distribution<float> exponent(-3.0f, 7.0f);
    AnimationClip loop, once;
    once.loop = false;
    for (int i = 0; i < 200000; ++i) {
        loop.length = once.length = len(rng);
        // Played times from a fraction of the clip to a million of them, exact multiples
        // and their neighbours included.
        float played = std::pow(10.0f, exponent(rng)) * loop.length;
        if (i % 5 == 0) played = std::round(played / loop.length) * loop.length;
        if (i % 7 == 0) played = std::nextafter(played, 0.0f);
        if (i % 11 == 0) played = -played;
        const float want = std::fmod(std::max(0.0f, played), loop.length);
        ASSERT_EQ(bits(loop.timeAt(played)), bits(want))
            << "played " << played << " length " << loop.length;
        ASSERT_EQ(once.timeAt(played), std::clamp(played, 0.0f, once.length));
    }
    loop.length = 2;
    EXPECT_EQ(loop.timeAt(NAN), 0.0f) << "max(0, NaN) is 0";
    EXPECT_TRUE(std::isnan(loop.timeAt(INFINITY))) << "as std::fmod gives";
}

constexpr const char* kWalk = R"({
  "parameters": {"walk": "bool"},
  "clips": {"idle": {"frames": ["e/idle"]}, "walk": {"frames": ["e/walk"]},
            "hit": {"frames": ["e/hit"]}},
  "states": [{"name": "idle", "clip": "idle"}, {"name": "walk", "clip": "walk"},
             {"name": "hit", "clip": "hit"}],
  "transitions": [
    {"from": "idle", "to": "walk", "conditions": [{"param": "walk", "if": true}]},
    {"from": "walk", "to": "idle", "conditions": [{"param": "walk", "if": false}]},
    {"from": "any", "to": "hit", "conditions": [{"param": "late"}, {"param": "speed", "greater": 2}]}
  ]
})";

TEST(AnimatorBinding, StateSetByNameAndParamsLearntLateCount) {
    AnimWorld w;
    Object& o = w.animated(kWalk);
    Animator& a = *o.animator();
    w.frames(2);
    EXPECT_EQ(a.state, "idle");

    // The game puts the state by hand: the next step plays it and leaves it by its own
    // transitions.
    a.state = "walk";
    w.frames(1);
    EXPECT_EQ(o.sprite()->sprite.name, "e/idle") << "walk without the bool goes back at once";
    EXPECT_EQ(a.state, "idle");
    a.setBool("walk", true);
    w.frames(1);
    EXPECT_EQ(a.state, "walk");
    EXPECT_EQ(o.sprite()->sprite.name, "e/walk");

    // A name no state has restarts at the default state, as on the first step.
    a.state = "nowhere";
    w.frames(1);
    EXPECT_EQ(a.state, "idle");
    EXPECT_EQ(a.stateTime, 0);

    // "late" and "speed" are undeclared and unknown so far: absent params read false / 0.
    w.frames(3);
    EXPECT_EQ(a.state, "walk");
    a.setTrigger("late");
    w.frames(1);
    EXPECT_EQ(a.state, "walk") << "speed is still unknown";
    EXPECT_TRUE(a.triggerSet("late"));
    a.setFloat("speed", 3);
    w.frames(1);
    EXPECT_EQ(a.state, "hit");
    EXPECT_FALSE(a.triggerSet("late")) << "consumed through the param learnt late";
    EXPECT_TRUE(a.getBool("walk")) << "the bool kept its value";
}

TEST(AnimatorBinding, SwappedControllerAndCopiedAnimatorLookAgain) {
    AnimWorld w;
    Object& o = w.animated(kWalk);
    w.frames(1);
    o.animator()->setBool("walk", true);
    w.frames(1);
    EXPECT_EQ(o.animator()->state, "walk");

    // Another controller with the same state names in another order: the remembered index
    // of "walk" must not be taken over.
    o.animator()->controller = controller(R"({
      "parameters": {"run": "bool"},
      "clips": {"a": {"frames": ["x/walk"]}, "b": {"frames": ["x/run"]}},
      "states": [{"name": "run", "clip": "b"}, {"name": "walk", "clip": "a"}],
      "transitions": [{"from": "walk", "to": "run", "conditions": [{"param": "run", "if": true}]}]
    })");
    w.frames(1);
    EXPECT_EQ(o.animator()->state, "walk");
    EXPECT_EQ(o.sprite()->sprite.name, "x/walk");
    o.animator()->setBool("run", true);
    w.frames(1);
    EXPECT_EQ(o.animator()->state, "run");

    // A copy steps on its own params, not on the original's.
    Animator copy = *o.animator();
    copy.state = "walk";
    copy.setBool("run", false);
    Object& other = w.scene().create("B");
    other.addSprite();
    copy.controller->step(copy, other, 0.1f);
    EXPECT_EQ(copy.state, "walk");
    EXPECT_EQ(other.sprite()->sprite.name, "x/walk");
    EXPECT_TRUE(o.animator()->getBool("run"));
}

TEST(AnimatorBinding, ChildTracksFollowRenamesAndMoves) {
    AnimWorld w;
    Object& o = w.animated(R"({
      "clips": {"c": {"tracks": [{"path": "Arm/Hand", "property": "rotation",
                                  "keys": [[0, 10], [1, 10]]}]}},
      "states": [{"name": "s", "clip": "c"}]
    })");
    Object& arm = w.scene().create("Arm", &o);
    Object& hand = w.scene().create("Hand", &arm);
    w.frames(1);
    EXPECT_EQ(hand.localRotation(), 10);

    hand.name = "Fist";
    hand.setLocalRotation(0);
    Object& newHand = w.scene().create("Hand", &arm);
    w.frames(1);
    EXPECT_EQ(hand.localRotation(), 0) << "renamed: no longer the track's object";
    EXPECT_EQ(newHand.localRotation(), 10);

    newHand.setParent(nullptr);
    newHand.setLocalRotation(0);
    w.frames(1);
    EXPECT_EQ(newHand.localRotation(), 0) << "moved out from under the arm";
}

}  // namespace
}  // namespace tf
