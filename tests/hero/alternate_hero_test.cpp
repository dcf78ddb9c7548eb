// The keyboard hero of twelve-ground scenes (and the bare test mover): jumps in any form
// and in the air, running, forms with the staff and light, the shot and its direction,
// the howl, the camera, and the "bul" line with the gravity scale.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "hero/Anakarakterkontrol2.h"
#include "hero/ateshareketi.h"
#include "hero/gravitycontrol.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/game.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

constexpr float kDt = 0.02f;  // one fixed step per frame

// The hero's sensor "kod4" is switched off here: its frame belongs to the level hero.
std::string twelveGroundScene() {
    using nlohmann::json;
    // The projectile has no gravity, so a shot flies level. "fireplace" sits 0.8 to the hero's
    // right, and its active state is what the tests read as the staff. "Light" starts inactive,
    // which suits form 0.
    json doc = json::parse(R"({
  "templates": {"Fire": {"name": "Fire", "tag": "fire", "layer": 9,
     "body": {"type": "dynamic", "gravityScale": 0},
     "colliders": [{"shape": "circle", "radius": 0.2}],
     "animator": {}, "components": [{"type": "ateshareketi"}]}},
  "objects": [
    {"name": "Main Camera", "position": [0, 2, -10], "camera": {"orthoSize": 5}},
    {"name": "anakarakter", "tag": "anakarakter", "layer": 8, "position": [0, 50, 0],
     "body": {"type": "dynamic", "mass": 1, "fixedRotation": true},
     "colliders": [{"shape": "capsule", "size": [1, 2]}], "animator": {},
     "components": [{"type": "Anakarakterkontrol2", "fire": "Fire", "light1": "Light"}],
     "children": [
       {"name": "kod4", "colliders": [{"shape": "box", "trigger": true}],
        "components": [{"type": "kod4", "enabled": false, "capsule2D": "anakarakter",
                        "anakarakter": "anakarakter"}]},
       {"name": "fireplace", "position": [0.8, 0, 0]}]},
    {"name": "Light", "active": false}
  ]})");
    // The first ground is plain "yer", the others run from "yer2" to "yer12". They stand at x =
    // 100 to 1200 and y = −100, far from the hero at (0, 50), so no real contact raises a ground
    // flag and the tests set it by hand.
    for (int i = 1; i <= 12; ++i) {
        const std::string name = i == 1 ? "yer" : "yer" + std::to_string(i);
        doc["objects"].push_back({{"name", name},
                                  {"position", {i * 100, -100, 0}},
                                  {"body", {{"type", "static"}}},
                                  {"colliders", {{{"shape", "box"}, {"size", {10, 1}}}}},
                                  {"components", {{{"type", "gravitycontrol"}}}}});
    }
    return doc.dump();
}

struct KeyboardHero {
    Fixture f;
    KeyboardHero() {
        f.load(twelveGroundScene());
        // Gravity goes off before the first step, so the hero's speed changes only through what a
        // test makes it do.
        f.scene().physics().setGravity({0, 0});
        f.run(1, kDt);
    }
    Anakarakterkontrol2& hero() { return f.comp<Anakarakterkontrol2>("anakarakter"); }
    Animator& anim() { return *f.obj("anakarakter").animator(); }
    Body& body() { return *f.obj("anakarakter").body(); }
    void press(Key k) {
        f.key(k);
        f.run(1, kDt);
    }
    // R steps through 0, 1, 2 and back to 0, so form 2 is two presses from the start. A howling
    // wolf ignores R, so asking for another form during a howl would loop forever.
    void toForm(int form) {
        while (hero().form() != form) press(Key::R);
    }
    const std::string& lastLine() { return f.logLines().back(); }
};

// The number after "bul" is 1 in the air and 20 while a ground's flag is up. One line comes per
// frame, so three frames add exactly three.
TEST(KeyboardHero, WritesTheGravityScaleEveryFrame) {
    KeyboardHero h;
    EXPECT_EQ(h.lastLine(), "bul1");
    const std::size_t before = h.f.logLines().size();
    h.f.run(3, kDt);
    EXPECT_EQ(h.f.logLines().size(), before + 3);
    // Any of the twelve grounds counts.
    for (const char* g : {"yer", "yer7", "yer12"}) {
        h.f.comp<gravitycontrol>(g).thereisgravity = true;
        h.f.run(1, kDt);
        EXPECT_EQ(h.lastLine(), "bul20") << g;
        EXPECT_TRUE(h.hero().grounded());
        h.f.comp<gravitycontrol>(g).thereisgravity = false;
        h.f.run(1, kDt);
        EXPECT_EQ(h.lastLine(), "bul1") << g;
    }
}

TEST(KeyboardHero, SpaceLiftsInEveryFormAlsoInMidAir) {
    KeyboardHero h;
    for (int form : {0, 1, 2}) {
        SCOPED_TRACE(form);
        h.toForm(form);
        h.f.run(1, kDt);
        for (int press = 0; press < 2; ++press) {
            const float vy = h.body().velocity().y;
            h.press(Key::Space);
            // The push shows in the speed only after this further step: a force of 600 for 0.02 s
            // at mass 1 adds 12. No ground flag is up, so both presses are jumps in the air.
            h.f.run(1, kDt);
            EXPECT_NEAR(h.body().velocity().y, vy + 600 * kDt, 1e-2);
        }
    }
}

TEST(KeyboardHero, RunsAtTwentyFourPerSecondAndFacesItsWay) {
    KeyboardHero h;
    h.f.axis(1);
    h.f.run(2, kDt);
    // 12 × 0.02 × 100 = 24. The 0.02 is written out, so a change of kDt would not carry over to
    // this expectation.
    EXPECT_NEAR(h.body().velocity().x, 12 * 0.02f * 100, 1e-3);
    EXPECT_FLOAT_EQ(h.f.obj("anakarakter").localScale().x, 1);
    EXPECT_EQ(h.hero().facingValue(), 1);
    h.f.axis(-1);
    h.f.run(2, kDt);
    EXPECT_FLOAT_EQ(h.f.obj("anakarakter").localScale().x, -1);
    EXPECT_EQ(h.hero().facingValue(), -1);
    // The hero still runs left, yet the animator reads +24: it is given the size of the speed
    // without its direction.
    EXPECT_NEAR(h.anim().getFloat("velocityx"), 24, 1e-3);
}

TEST(KeyboardHero, FormsSwitchTheStaffAndTheLight) {
    KeyboardHero h;
    // Form 0 has the staff, form 2 the light and form 1 neither. The hero starts in form 0, so
    // three presses go once round and end there.
    const struct {
        int form;
        bool staff, light;
    } steps[] = {{1, false, false}, {2, false, true}, {0, true, false}};
    for (const auto& s : steps) {
        h.press(Key::R);
        EXPECT_EQ(h.hero().form(), s.form);
        EXPECT_EQ(h.anim().getInt("characterNo"), s.form);
        EXPECT_EQ(h.f.scene().byPath("anakarakter/fireplace")->activeSelf(), s.staff);
        EXPECT_EQ(h.f.scene().byPath("Light")->activeSelf(), s.light);
    }
    EXPECT_EQ(h.anim().triggerCount("changeCharacter"), 3);
}

TEST(KeyboardHero, TheFireFliesTheWayTheHeroFaces) {
    KeyboardHero h;
    h.f.axis(-1);
    h.f.run(2, kDt);
    h.f.axis(0);
    h.press(Key::E);
    EXPECT_EQ(h.anim().triggerCount("isAttacking"), 1);
    h.f.runSeconds(0.45f, kDt);
    ateshareketi* fire = nullptr;
    for (const auto& o : h.f.scene().objects())
        if (o->name == "Fire") fire = o->get<ateshareketi>();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->karakteryonu, -1);
    // The next shot waits 0.7 s from the last.
    h.press(Key::E);
    // This press comes about 0.47 s after the first, too early to count. With the next 0.3 s the
    // third comes at about 0.79 s, past the wait.
    EXPECT_EQ(h.anim().triggerCount("isAttacking"), 1);
    h.f.runSeconds(0.3f, kDt);
    h.press(Key::E);
    EXPECT_EQ(h.anim().triggerCount("isAttacking"), 2);
}

TEST(KeyboardHero, AFallingWolfMayHowlAndTheHowlFreezesIt) {
    KeyboardHero h;
    h.toForm(2);
    h.body().setVelocity({0, -5});
    h.press(Key::T);
    EXPECT_TRUE(h.hero().howling());
    EXPECT_EQ(h.anim().triggerCount("isHowling"), 1);
    h.f.axis(1);
    h.press(Key::R);
    h.press(Key::Space);
    EXPECT_EQ(h.hero().form(), 2);
    EXPECT_FLOAT_EQ(h.body().velocity().x, 0);
    // With the axis back at 0, the refusal further down, at an upward speed of 1, can come only
    // from rising and not from running.
    h.f.axis(0);
    h.press(Key::T);
    EXPECT_FALSE(h.hero().howling());
    // Rising or running, no howl.
    h.body().setVelocity({0, 1});
    h.press(Key::T);
    EXPECT_FALSE(h.hero().howling());
}

TEST(KeyboardHero, TheCameraClosesEightHundredthsOfTheWayEachFrame) {
    KeyboardHero h;
    // The offset taken at the start is (0, −48, −10); the hero then steps 10 to the right.
    h.f.obj("anakarakter").setPosition({10, 50, 0});
    h.f.run(1, kDt);
    EXPECT_NEAR(h.f.obj("Main Camera").position().x, 0.8f, 1e-3);
    h.f.run(1, kDt);
    // The first frame leaves 10 − 0.8 = 9.2 to go, and 8 % of that is 0.736, which puts the camera
    // at 1.536.
    EXPECT_NEAR(h.f.obj("Main Camera").position().x, 0.8f + 9.2f * 0.08f, 1e-3);
    EXPECT_NEAR(h.f.obj("Main Camera").position().z, -10, 1e-4);
}

TEST(TestMover, SpeedFollowsTheFrameTime) {
    for (float dt : {0.02f, 0.01f}) {
        Fixture f;
        f.load(R"({"objects": [{"name": "Box", "body": {"type": "dynamic", "gravityScale": 0},
                                "colliders": [{"shape": "box"}],
                                "components": [{"type": "testscript"}]}]})");
        f.axis(-1);
        f.run(1, dt);
        // −10 × 0.02 × 100 = −20 and −10 × 0.01 × 100 = −10: a frame half as long gives half the
        // speed.
        EXPECT_NEAR(f.obj("Box").body()->velocity().x, -10 * dt * 100, 1e-3) << dt;
    }
}

}  // namespace
}  // namespace tf::testing
