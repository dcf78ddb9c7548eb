// The animation state machine on scenes built by code: triggers, exit times, any-state
// transitions, condition kinds, transform and sprite clips, switching a controller off,
// and controllers that are missing or broken.
#include "host/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host/animator_controller.h"
#include "host/animator_library.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/sprite.h"
#include "support/anim_world.h"

namespace tf {
namespace {

using testing::AnimWorld;
using testing::controller;

// Two sprite states: "attack" on a trigger, back to "idle" at the end of its clip.
constexpr const char* kAttack = R"({
  "parameters": {"isAttacking": "trigger"},
  "clips": {
    "idle": {"frames": ["hero/idle_0", "hero/idle_1"], "fps": 5},
    "attack": {"frames": ["hero/attack_0"], "fps": 2, "loop": false}
  },
  "states": [{"name": "idle", "clip": "idle"}, {"name": "attack", "clip": "attack"}],
  "transitions": [
    {"from": "idle", "to": "attack", "conditions": [{"param": "isAttacking"}]},
    {"from": "attack", "to": "idle", "exitTime": 1}
  ]
})";

// A frame of AnimWorld is 0.1 s. The first frame enters the default state at time 0, so the clip
// stands at 0.1 s after the second frame and at 0.2 s after the third.
TEST(AnimatorStateMachine, TriggerIsConsumedOnceAndExitTimeReturns) {
    AnimWorld w;
    Object& o = w.animated(kAttack);
    w.frames(1);
    EXPECT_EQ(o.animator()->state, "idle");
    EXPECT_EQ(o.sprite()->sprite.name, "hero/idle_0");
    w.frames(2);  // 0.2 s into a 5 fps clip: the second frame
    EXPECT_EQ(o.sprite()->sprite.name, "hero/idle_1");

    o.animator()->setTrigger("isAttacking");
    // The transition fires and the new state shows its first sprite within the same frame, at
    // state time 0.
    w.frames(1);
    EXPECT_EQ(o.animator()->state, "attack");
    EXPECT_EQ(o.sprite()->sprite.name, "hero/attack_0");
    EXPECT_FALSE(o.animator()->triggerSet("isAttacking")) << "the transition consumes its trigger";

    // The attack clip is 0.5 s long: four more frames stay, the fifth returns to idle and
    // the consumed trigger does not start a second attack.
    w.frames(4);
    EXPECT_EQ(o.animator()->state, "attack");
    w.frames(1);
    EXPECT_EQ(o.animator()->state, "idle");
    w.frames(3);
    EXPECT_EQ(o.animator()->state, "idle");
    // The count tells how often the trigger was set. Consuming it leaves the count alone, so one
    // set still reads 1 here.
    EXPECT_EQ(o.animator()->triggerCount("isAttacking"), 1);
}

TEST(AnimatorStateMachine, TriggerWaitsForAStateThatUsesIt) {
    AnimWorld w;
    Object& o = w.animated(kAttack);
    w.frames(1);
    o.animator()->setTrigger("isAttacking");
    w.frames(1);  // to attack, consumed
    o.animator()->setTrigger("isAttacking");
    // A trigger that no transition of the current state reads must stay set; dropping it at the
    // end of the frame would lose the player's press.
    w.frames(2);
    EXPECT_TRUE(o.animator()->triggerSet("isAttacking"))
        << "attack has no transition that reads it";
    // Attack stands at 0.2 s here. Three frames bring it to 0.5 s and back to idle, and the fourth
    // takes the trigger and enters attack again.
    w.frames(4);  // back to idle, where the waiting trigger starts the next attack
    EXPECT_EQ(o.animator()->state, "attack");
    EXPECT_FALSE(o.animator()->triggerSet("isAttacking"));
}

TEST(AnimatorStateMachine, ConditionKinds) {
    // COND is a placeholder that each case replaces with its own condition. The states have no
    // clips, so nothing but the condition decides whether "a" is left.
    constexpr const char* kDoc = R"({
      "parameters": {"run": "bool", "form": "int", "speed": "float", "hurt": "trigger"},
      "states": [{"name": "a"}, {"name": "b"}],
      "transitions": [{"from": "a", "to": "b", "conditions": [COND]}]
    })";
    struct Case {
        const char* cond;
        std::function<void(Animator&)> set;
        bool goes;
    };
    // Most kinds come with a value that passes and one that does not. Speed 0.1 against "greater":
    // 0.1 must stay: the test is strict, and it has to compare as float, since 0.1f widened to
    // double is slightly above 0.1. The last case sets a different param, so a trigger that was
    // not set must not fire.
    const Case cases[] = {
        {R"({"param": "run", "if": true})", [](Animator& a) { a.setBool("run", true); }, true},
        {R"({"param": "run", "if": true})", [](Animator& a) { a.setBool("run", false); }, false},
        {R"({"param": "run", "if": false})", [](Animator& a) { a.setBool("run", false); }, true},
        {R"({"param": "form", "equals": 2})", [](Animator& a) { a.setInt("form", 2); }, true},
        {R"({"param": "form", "equals": 2})", [](Animator& a) { a.setInt("form", 1); }, false},
        {R"({"param": "form", "notEquals": 2})", [](Animator& a) { a.setInt("form", 1); }, true},
        {R"({"param": "speed", "greater": 0.1})", [](Animator& a) { a.setFloat("speed", 0.5f); },
         true},
        {R"({"param": "speed", "greater": 0.1})", [](Animator& a) { a.setFloat("speed", 0.1f); },
         false},
        {R"({"param": "speed", "less": 0.1})", [](Animator& a) { a.setFloat("speed", -3); }, true},
        {R"({"param": "hurt"})", [](Animator& a) { a.setTrigger("hurt"); }, true},
        {R"({"param": "hurt"})", [](Animator& a) { a.setBool("run", true); }, false},
    };
    for (const Case& c : cases) {
        std::string doc = kDoc;
        doc.replace(doc.find("COND"), 4, c.cond);
        AnimWorld w;
        Object& o = w.animated(doc.c_str());
        // This frame settles the machine in "a" before the param changes, so the single frame
        // after the set has to take the transition.
        w.frames(1);
        c.set(*o.animator());
        w.frames(1);
        EXPECT_EQ(o.animator()->state, c.goes ? "b" : "a") << c.cond;
    }
}

// The idle transition stands first in the document and both bools are true, so reaching "die"
// shows that any-state transitions are tried before the state's own, whatever the order in the
// file.
TEST(AnimatorStateMachine, AnyStateTransitionsComeFirstAndSkipTheirOwnState) {
    AnimWorld w;
    Object& o = w.animated(R"({
      "parameters": {"dead": "bool", "go": "bool"},
      "states": [{"name": "idle"}, {"name": "run"}, {"name": "die"}],
      "transitions": [
        {"from": "idle", "to": "run", "conditions": [{"param": "go", "if": true}]},
        {"from": "any", "to": "die", "conditions": [{"param": "dead", "if": true}]}
      ]
    })");
    w.frames(1);
    o.animator()->setBool("go", true);
    o.animator()->setBool("dead", true);
    w.frames(1);
    EXPECT_EQ(o.animator()->state, "die");
    w.frames(3);
    EXPECT_EQ(o.animator()->state, "die");
    // Three frames after entering, the state time is 0.3 s. Entering "die" again each frame would
    // keep it at 0.
    EXPECT_GT(o.animator()->stateTime, 0.25f) << "the bool stays true, the state is not restarted";
}

TEST(AnimatorStateMachine, TransformClipMovesObjectAndChildren) {
    AnimWorld w;
    Object& cam = w.animated(R"({
      "parameters": {"cameraactive": "trigger"},
      "clips": {"fly": {"loop": false, "tracks": [
        {"property": "position", "keys": [[0, [0, 0]], [2, [20, 4]]]},
        {"path": "Light", "property": "scale", "keys": [[0, [1, 1]], [2, [3, 3]]]},
        {"path": "Light", "property": "color", "keys": [[0, [1, 1, 1, 1]], [2, [1, 0, 0, 0]]]},
        {"path": "Light", "property": "active", "keys": [[0, true], [1.5, false]]}
      ]}},
      "states": [{"name": "rest"}, {"name": "fly", "clip": "fly"}],
      "transitions": [{"from": "rest", "to": "fly", "conditions": [{"param": "cameraactive"}]}]
    })",
                             "Main Camera");
    // The z of -10 matters: the clip's position keys hold only x and y, and a camera moved to z 0
    // would lose its distance from the scene.
    cam.setLocalPosition({5, 1, -10});
    // Track paths start at the animated object, so the light must be its direct child to be found
    // as "Light".
    Object& light = w.scene().create("Light", &cam);
    light.addSprite();
    w.frames(3);
    EXPECT_EQ(cam.localPosition(), (Vec3{5, 1, -10})) << "a state without a clip leaves the object";

    cam.animator()->setTrigger("cameraactive");
    w.frames(1);  // enters at time 0
    EXPECT_EQ(cam.localPosition(), (Vec3{0, 0, -10})) << "two-number keys keep z";
    w.frames(10);  // 1 s: half way
    // Half way between the keys at 0 and 2 s: x is 20 / 2 = 10, y is 4 / 2 = 2, the light's scale
    // (1 + 3) / 2 = 2 and its green (1 + 0) / 2 = 0.5.
    EXPECT_NEAR(cam.localPosition().x, 10, 1e-4);
    EXPECT_NEAR(cam.localPosition().y, 2, 1e-4);
    EXPECT_NEAR(light.localScale().x, 2, 1e-4);
    EXPECT_NEAR(light.sprite()->color.g, 0.5f, 1e-4);
    // Active tracks are not blended: the light keeps the value of the key at 0 until the key at
    // 1.5 s, which the next five frames reach.
    EXPECT_TRUE(light.activeSelf());
    w.frames(5);
    EXPECT_FALSE(light.activeSelf());
    w.frames(20);  // a clip that does not loop holds its last pose
    EXPECT_NEAR(cam.localPosition().x, 20, 1e-4);
    EXPECT_NEAR(cam.localPosition().y, 4, 1e-4);
}

// Keys of a relative track are offsets from the position the object had when the state was
// entered, so the same clip works from wherever the camera happens to be.
TEST(AnimatorStateMachine, RelativeTracksStartWhereTheStateBegan) {
    AnimWorld w;
    Object& cam = w.animated(R"({
      "parameters": {"cameraactive": "trigger", "cameranotactive": "trigger"},
      "clips": {
        "flight": {"loop": false, "tracks": [{"property": "position", "relative": true,
                   "keys": [[0, [0, 0]], [2, [20, 0]]]}]},
        "back": {"loop": false, "tracks": [{"property": "position", "relative": true,
                 "keys": [[0, [0, 0]], [0.5, [-20, 0]]]}]}
      },
      "states": [{"name": "follow"}, {"name": "flight", "clip": "flight"}, {"name": "back", "clip": "back"}],
      "transitions": [
        {"from": "follow", "to": "flight", "conditions": [{"param": "cameraactive"}]},
        {"from": "any", "to": "back", "conditions": [{"param": "cameranotactive"}]}
      ]})",
                             "Main Camera");
    cam.setLocalPosition({5, 1, -10});
    w.frames(1);
    cam.animator()->setTrigger("cameraactive");
    // One frame to enter and ten to play make 1 s, half of the 20 units: 5 + 10 = 15. The y and z
    // offsets are zero, so 1 and -10 stay.
    w.frames(11);
    EXPECT_NEAR(cam.localPosition().x, 15, 1e-3);
    EXPECT_EQ(cam.localPosition().y, 1);
    EXPECT_EQ(cam.localPosition().z, -10);
    // The flight is over after 2 s and holds its end at 5 + 20 = 25 for the rest of these frames.
    w.frames(20);
    cam.animator()->setTrigger("cameranotactive");
    // The way back takes its own start, 25, when it is entered and ends after 0.5 s at 25 - 20 =
    // 5. A start kept from the flight would put the camera at -15.
    w.frames(10);
    EXPECT_NEAR(cam.localPosition().x, 5, 1e-3) << "back from where the flight ended";

    std::string error;
    // Relative keys on a scale track are refused when the document is parsed, with the reason in
    // the error text, rather than ignored during play.
    EXPECT_FALSE(AnimatorController::parse(nlohmann::json::parse(R"({"clips": {"c": {"tracks": [
        {"property": "scale", "relative": true, "keys": [[0, [1, 1]]]}]}}, "states": [{"name": "a"}]})"),
                                           error));
    EXPECT_NE(error.find("only position tracks can be relative"), std::string::npos) << error;
}

TEST(AnimatorStateMachine, SwitchedOffControllerFreezesAndLeavesTheObject) {
    AnimWorld w;
    Object& o = w.animated(R"({
      "clips": {"slide": {"tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [10, 0]]]}]}},
      "states": [{"name": "slide", "clip": "slide"}]
    })");
    // Entering at 0 and three more frames give 0.3 s, which at 10 units a second is x 3.
    w.frames(4);
    const float x = o.localPosition().x;
    const float t = o.animator()->stateTime;
    EXPECT_NEAR(x, 3, 1e-4);
    // A switched-off animator must neither write the position nor count time, or it would fight
    // the game's own moves.
    o.animator()->enabled = false;
    o.setLocalPosition({-7, 2, 0});  // the game moves it on its own from now on
    w.frames(5);
    EXPECT_EQ(o.localPosition(), (Vec3{-7, 2, 0}));
    EXPECT_EQ(o.animator()->stateTime, t);
    o.animator()->enabled = true;
    // The state time goes from 0.3 to 0.4 s, so x is 4. The track is absolute and overwrites the
    // -7 that was set meanwhile.
    w.frames(1);
    EXPECT_NEAR(o.localPosition().x, 4, 1e-4) << "switched on again it goes on where it stopped";
}

TEST(AnimatorStateMachine, TimeScaleZeroStandsStill) {
    AnimWorld w;
    Object& o = w.animated(R"({"states": [{"name": "s"}, {"name": "t"}],
      "transitions": [{"from": "s", "to": "t", "exitTime": 0.5}]})");
    w.frames(2);
    w.game.time().timeScale = 0;
    // At normal speed these frames would add 2 s, far past the exit time, so staying in "s" shows
    // that the state time follows the scaled time.
    w.frames(20);
    EXPECT_EQ(o.animator()->state, "s");
    w.game.time().timeScale = 1;
    // The state time was held at 0.1 s, and four frames bring it to 0.5 s, enough for exitTime 0.5
    // in a state without a clip.
    w.frames(4);
    EXPECT_EQ(o.animator()->state, "t");
}

TEST(AnimatorStateMachine, DeclaredDefaultsAreSeededWithoutOverwriting) {
    AnimWorld w;
    Object& o = w.animated(R"({"parameters": {"speed": {"type": "float", "default": 1.5},
      "grounded": {"type": "bool", "default": true}}, "states": [{"name": "s"}]})");
    // Set before the first frame, when the controller has not yet seeded its defaults. The false
    // must survive the declared default of true, while the untouched speed takes its 1.5.
    o.animator()->setBool("grounded", false);
    w.frames(1);
    EXPECT_FLOAT_EQ(o.animator()->getFloat("speed"), 1.5f);
    EXPECT_FALSE(o.animator()->getBool("grounded"));
}

TEST(AnimatorLibraryFiles, MissingControllerLogsOnceAndRecordsParams) {
    AnimWorld w;
    w.game.animators().setDataFolder("/nonexistent");
    Object& a = w.scene().create("A");
    a.addAnimator().controllerName = "ghost";
    // A second object asks for the same missing name, so the one line must hold across animators
    // as well as across the five frames.
    Object& b = w.scene().create("B");
    b.addAnimator().controllerName = "ghost";
    a.animator()->setTrigger("isDead");
    w.frames(5);
    int lines = 0;
    for (const auto& l : w.game.log().lines())
        lines += l.find("no controller \"ghost\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Without a controller nothing consumes the trigger, but it is still recorded, so the game can
    // set and read params as usual.
    EXPECT_TRUE(a.animator()->triggerSet("isDead"));
}

TEST(AnimatorLibraryFiles, BrokenDocumentsGiveOneLineNamingWhere) {
    struct Case {
        const char* doc;
        // A part of the message is enough: it must name the place and the trouble, and the words
        // around it may change.
        const char* says;
    };
    const Case cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "a", "clip": "nope"}]})", "unknown clip \"nope\""},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
         "transition 0: unknown state \"b\""},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})",
         "conditions or an exit time"},
        {R"({"clips": {"c": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}}, "states": [{"name": "a"}]})",
         "clip \"c\" track 0: unknown property \"size\""},
        {R"({"parameters": {"x": "string"}, "states": [{"name": "a"}]})", "parameter \"x\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // parse must give back nothing for a broken document and put the reason in error, which
        // the next line searches.
        EXPECT_FALSE(AnimatorController::parse(nlohmann::json::parse(c.doc), error)) << c.doc;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(AnimatorLibraryFiles, ShippedControllersParse) {
    AnimWorld w;
    w.game.animators().setDataFolder(TF_DATA_DIR);
    for (const char* name : {"hero", "camera", "menu"}) {
        EXPECT_TRUE(w.game.animators().get(name)) << name;
    }
    // Whatever the library logged while loading is printed as a failure, so a controller that does
    // not parse shows its reason and not just its name.
    for (const auto& l : w.game.log().lines()) ADD_FAILURE() << l;
}

}  // namespace
}  // namespace tf
