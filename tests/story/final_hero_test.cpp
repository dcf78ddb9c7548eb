// The keyboard hero of the final scene: running, climbing jumps, forms, the wizard's
// shot, the wolf's howl, and hearts taken by its two sensors with one shared 4 s safe
// period.

#include <gtest/gtest.h>

#include <string>

#include "hero/gravitycontrol.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/sprite.h"
#include "story/sonanakarakterkontrol.h"
#include "story/sonkod1.h"
#include "story/sonkod4.h"
#include "story_fields.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

constexpr float kDt = 0.02f;  // one fixed step per frame

// The hero hangs at y 50 with the grounds at -100, and the two sensors and the enemy have no
// colliders, so nothing touches by itself: hits and ground contact happen when a test calls for
// them.
std::string finalScene() {
    return R"({
  "templates": {"Fire": {"name": "Fire", "tag": "fire", "layer": 9,
     "body": {"type": "dynamic", "gravityScale": 0}, "colliders": [{"shape": "circle", "radius": 0.2}],
     "animator": {}, "components": [{"type": "ateshareketi"}]}},
  "objects": [
    {"name": "anakarakter", "tag": "anakarakter", "layer": 8, "position": [0, 50, 0],
     "body": {"type": "dynamic", "mass": 1, "fixedRotation": true},
     "colliders": [{"shape": "capsule", "size": [1, 2]}],
     "sprite": {"sprite": "hero/wizard_idle_0"}, "animator": {},
     "components": [{"type": "sonanakarakterkontrol", "fire": "Fire", "light1": "Light",
        "canlar": ["Canvas/h1", "Canvas/h2", "Canvas/h3"]}],
     "children": [
       {"name": "kod1", "components": [{"type": "sonkod1", "kod4": "anakarakter/kod4"}]},
       {"name": "kod4", "components": [{"type": "sonkod4", "friction": "fullFriction",
          "smallFriction": "smallFriction", "notFriction": "noFriction",
          "capsule2D": "anakarakter", "anakarakter": "anakarakter", "kod1": "anakarakter/kod1"}]},
       {"name": "fireplace", "position": [0.8, 0, 0]}]},
    {"name": "yer", "position": [0, -100, 0], "body": {"type": "static"},
     "colliders": [{"shape": "box", "size": [10, 1]}], "components": [{"type": "gravitycontrol"}]},
    {"name": "yer2", "position": [100, -100, 0], "body": {"type": "static"},
     "colliders": [{"shape": "box", "size": [10, 1]}], "components": [{"type": "gravitycontrol"}]},
    {"name": "yer3", "position": [200, -100, 0], "body": {"type": "static"},
     "colliders": [{"shape": "box", "size": [10, 1]}], "components": [{"type": "gravitycontrol"}]},
    {"name": "Light", "active": false},
    {"name": "Enemy", "tag": "enemy", "position": [500, 0, 0]},
    {"name": "Canvas", "children": [{"name": "h1", "image": {}}, {"name": "h2", "image": {}},
                                    {"name": "h3", "image": {}}]},
    {"name": "Scenery", "components": [{"type": "soncollidercontroll"}]}
  ]})";
}

struct FinalHero {
    Fixture f;
    explicit FinalHero(int form = 0) {
        f.load(finalScene());
        hero().form.characterNo = form;  // the form it starts in, before its start call
        // With world gravity off, the velocities come from the hero's own moves alone, and
        // gravityScale can be checked without its value pulling the hero down.
        f.scene().physics().setGravity({0, 0});
        f.run(1, kDt);
    }
    sonanakarakterkontrol& hero() { return f.comp<sonanakarakterkontrol>("anakarakter"); }
    sonkod1& kod1() { return f.comp<sonkod1>("anakarakter/kod1"); }
    sonkod4& kod4() { return f.comp<sonkod4>("anakarakter/kod4"); }
    Animator& anim() { return *f.obj("anakarakter").animator(); }
    Body& body() { return *f.obj("anakarakter").body(); }
    // A lost heart is removed from the scene, not hidden, so its path no longer leads anywhere. h3
    // goes first and h1 last.
    bool heart(int i) { return f.scene().byPath("Canvas/h" + std::to_string(i)) != nullptr; }
    bool howling() { return hero().abilities.wolfhareketiptal; }
    // A touch of the enemy on one sensor, then one frame for the hero to see it.
    void touch1() {
        kod1().contactStay(f.obj("Enemy"));
        f.run(1, kDt);
    }
    void touch4() {
        kod4().contactStay(f.obj("Enemy"));
        f.run(1, kDt);
    }
    // The safe period lasts 4 s; the extra 0.1 s, five frames, puts the next touch clearly beyond
    // it.
    void pastSafePeriod() { f.runSeconds(4.1f, kDt); }
    // Counts the shots now in the scene. The template of the same name is not an object, so the
    // count is 0 before the first shot.
    int fires() {
        int n = 0;
        for (const auto& o : f.scene().objects())
            if (o->name == "Fire") ++n;
        return n;
    }
    // Sets the flag of one of the three grounds; that one is enough for the hero to count as
    // grounded.
    void ground(bool on) { f.comp<gravitycontrol>("yer2").thereisgravity = on; }
};

TEST(FinalHeroMoves, RunsAtTwelveAndFacesTheAxis) {
    FinalHero h;
    // The steps run on one hero and their order matters: the third releases the axis after running
    // left, so the hero stops but keeps facing left, scale and karakteryonu both -1.
    const struct {
        float axis;
        float vx;
        float scaleX;
        int facing;
    } steps[] = {{1, 12, 1, 1}, {-1, -12, -1, -1}, {0, 0, -1, -1}, {1, 12, 1, 1}};
    for (const auto& s : steps) {
        h.f.axis(s.axis);
        h.f.run(1, kDt);
        EXPECT_NEAR(h.body().velocity().x, s.vx, 1e-3) << s.axis;
        EXPECT_FLOAT_EQ(h.f.obj("anakarakter").localScale().x, s.scaleX) << s.axis;
        EXPECT_EQ(h.hero().karakteryonu, s.facing) << s.axis;
        // The animator gets the speed without its sign: running left at -12 gives 12.
        EXPECT_NEAR(h.anim().getFloat("velocityx"), std::fabs(s.vx), 1e-3);
    }
}

TEST(FinalHeroMoves, SpaceClimbsInTheAirUntilAGroundIsTouched) {
    for (int form : {0, 1, 2}) {
        SCOPED_TRACE(form);
        FinalHero h(form);
        float vy = h.body().velocity().y;
        for (int press = 0; press < 3; ++press) {
            h.f.key(Key::Space);
            h.f.run(1, kDt);  // the force of this frame's jump acts in the next step
            h.f.run(1, kDt);
            // The force of 600 acts for one step on a mass of 1: 600 × 0.02 = 12 more per press,
            // so three presses in the air add up to 36.
            EXPECT_NEAR(h.body().velocity().y, vy + 600 * kDt, 1e-2);
            vy = h.body().velocity().y;
            EXPECT_FLOAT_EQ(h.body().gravityScale(), 1);
        }
        h.ground(true);
        h.f.run(1, kDt);
        EXPECT_FLOAT_EQ(h.body().gravityScale(), 20);
        EXPECT_TRUE(h.hero().newGrounded);
        EXPECT_TRUE(h.anim().getBool("isGrounded"));
    }
}

TEST(FinalHeroMoves, RCyclesTheFormsAndTheLightFollowsTheWolf) {
    FinalHero h;
    // Form 2 is the wolf, the one with the light; from there R leads back to 0.
    for (int expected : {1, 2, 0}) {
        h.f.key(Key::R);
        h.f.run(1, kDt);
        EXPECT_EQ(h.hero().form.characterNo, expected);
        EXPECT_EQ(h.anim().getInt("characterNo"), expected);
        EXPECT_EQ(h.f.scene().byPath("Light")->activeSelf(), expected == 2);
    }
    EXPECT_EQ(h.anim().triggerCount("changeCharacter"), 3);
}

TEST(FinalHeroMoves, WizardShotLeavesAfterPointFourSecondsAndRestsPointSeven) {
    FinalHero h;
    h.f.key(Key::E);
    h.f.run(1, kDt);
    EXPECT_EQ(h.anim().triggerCount("isAttacking"), 1);
    h.f.run(18, kDt);  // 0.38 s
    EXPECT_EQ(h.fires(), 0);
    h.f.run(3, kDt);  // 0.44 s
    EXPECT_EQ(h.fires(), 1);
    h.f.key(Key::E);  // still resting
    h.f.run(1, kDt);
    EXPECT_EQ(h.anim().triggerCount("isAttacking"), 1);
    // 1 + 18 + 3 + 1 + 14 frames make 37, or 0.74 s after the shot was asked for. The refused
    // press in between did not start the rest over.
    h.f.run(14, kDt);  // past 0.7 s
    h.f.key(Key::E);
    h.f.run(1, kDt);
    EXPECT_EQ(h.anim().triggerCount("isAttacking"), 2);

    // Form 1 has no shot: 30 frames are 0.6 s, past the 0.4 s after which the wizard's would have
    // left.
    FinalHero crow(1);
    crow.f.key(Key::E);
    crow.f.run(30, kDt);
    EXPECT_EQ(crow.fires(), 0);
}

TEST(FinalHeroMoves, WolfHowlFreezesItUntilYAgain) {
    FinalHero h(2);
    h.f.key(Key::Y);
    h.f.run(1, kDt);
    EXPECT_TRUE(h.howling());
    EXPECT_EQ(h.anim().triggerCount("isHowling"), 1);
    EXPECT_TRUE(h.anim().getBool("isHowlingBool"));
    // Axis and R are both tried during the howl: neither may move the wolf or change its form.
    h.f.axis(1);
    h.f.key(Key::R);
    h.f.run(3, kDt);
    EXPECT_FLOAT_EQ(h.body().velocity().x, 0);
    EXPECT_EQ(h.hero().form.characterNo, 2);
    h.f.axis(0);
    h.f.key(Key::Y);
    h.f.run(1, kDt);
    EXPECT_FALSE(h.howling());
    EXPECT_TRUE(h.anim().getBool("isHowlingBool2"));
    // The second Y ends the howl at once for the hero, but the animator passes through
    // isHowlingBool2 first; 0.32 s later both of its flags are down.
    h.f.runSeconds(0.32f, kDt);
    EXPECT_FALSE(h.anim().getBool("isHowlingBool"));
    EXPECT_FALSE(h.anim().getBool("isHowlingBool2"));
}

TEST(FinalHeroHits, ThreeKod4HitsFourSecondsApartKill) {
    FinalHero h;
    h.touch4();
    EXPECT_EQ(h.hero().hearts.cansayisi, 2);
    EXPECT_FALSE(h.heart(3));
    EXPECT_EQ(h.anim().triggerCount("isHurting"), 1);
    EXPECT_TRUE(h.anim().getBool("hurtingBool"));
    h.pastSafePeriod();
    EXPECT_FALSE(h.anim().getBool("hurtingBool"));
    h.touch4();
    EXPECT_EQ(h.hero().hearts.cansayisi, 1);
    h.pastSafePeriod();
    h.touch4();
    EXPECT_EQ(h.hero().hearts.cansayisi, 0);
    EXPECT_FALSE(h.heart(1));
    EXPECT_TRUE(h.hero().finish);
    EXPECT_TRUE(h.anim().getBool("isFinish"));
    // The die trigger fires again in each frame, so the count is taken first and only the five
    // frames after it are compared.
    const int dies = h.anim().triggerCount("isWizardDie");
    h.f.run(5, kDt);
    EXPECT_EQ(h.anim().triggerCount("isWizardDie"), dies + 5);  // in every frame
    int lines = 0;
    for (const auto& l : h.f.logLines()) lines += l == "111";
    EXPECT_EQ(lines, 3);
    EXPECT_TRUE(h.f.game().loads().empty());
    // Dead: no running, no jumps, no forms.
    h.f.axis(1);
    h.f.key(Key::R);
    h.f.run(2, kDt);
    EXPECT_EQ(h.hero().form.characterNo, 0);
    EXPECT_FLOAT_EQ(h.body().velocity().x, 0);
}

TEST(FinalHeroHits, AKod1HitAtTheLastHeartLeavesTheHeroAliveWithNone) {
    FinalHero h;
    h.touch4();
    h.pastSafePeriod();
    h.touch4();
    h.pastSafePeriod();
    // The last heart falls to kod1 here, and finish stays false; in the test above the same heart
    // taken by kod4 set it.
    h.touch1();
    EXPECT_EQ(h.hero().hearts.cansayisi, 0);
    EXPECT_FALSE(h.heart(1));
    EXPECT_FALSE(h.hero().finish);
    // Later hits from either sensor, each past the safe period, neither take the count below 0 nor
    // bring the death about.
    for (int round = 0; round < 2; ++round) {
        h.pastSafePeriod();
        round == 0 ? h.touch1() : h.touch4();
        EXPECT_EQ(h.hero().hearts.cansayisi, 0);
        EXPECT_FALSE(h.hero().finish);
    }
    EXPECT_EQ(h.f.logged("abandoned"), false);
}

TEST(FinalHeroHits, BothSensorsShareOneSafePeriod) {
    const struct {
        bool firstOn4, secondOn4;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firstOn4 << c.secondOn4);
        FinalHero h;
        c.firstOn4 ? h.touch4() : h.touch1();
        EXPECT_EQ(h.hero().hearts.cansayisi, 2);
        // While the hero is safe, its layer 8 does not collide with layer 10.
        EXPECT_FALSE(h.f.game().layers().collides(8, 10));
        h.f.runSeconds(2, kDt);
        c.secondOn4 ? h.touch4() : h.touch1();
        EXPECT_EQ(h.hero().hearts.cansayisi, 2);  // within 4 s nothing is taken
        // This run ends 4.24 s after the first touch but only 2.22 s after the second, so the hit
        // below shows that an ignored touch does not extend the safe period.
        h.f.runSeconds(2.2f, kDt);
        EXPECT_TRUE(h.f.game().layers().collides(8, 10));
        c.secondOn4 ? h.touch4() : h.touch1();
        EXPECT_EQ(h.hero().hearts.cansayisi, 1);
    }
}

TEST(FinalHeroHits, OnlyTheKod4SensorLogsAndTintsTheHero) {
    FinalHero h;
    // A grey, so that a return to the colour the sprite had can be told from a reset to white.
    const Color shown{0.8f, 0.8f, 0.8f, 1};
    h.f.obj("anakarakter").sprite()->color = shown;
    h.touch1();
    h.f.runSeconds(0.2f, kDt);
    EXPECT_EQ(h.f.obj("anakarakter").sprite()->color, shown);
    EXPECT_FALSE(h.f.logged("111"));
    h.pastSafePeriod();
    h.touch4();
    EXPECT_TRUE(h.f.logged("111"));
    h.f.runSeconds(0.1f, kDt);
    EXPECT_FLOAT_EQ(h.f.obj("anakarakter").sprite()->color.a, 0.5f);
    h.pastSafePeriod();
    EXPECT_EQ(h.f.obj("anakarakter").sprite()->color, shown);
}

TEST(FinalHeroHits, OnlyEnemiesHit) {
    FinalHero h;
    // Light and Canvas carry no enemy tag, so a touch of them takes nothing on either sensor.
    h.kod4().contactStay(h.f.obj("Light"));
    h.kod1().contactStay(h.f.obj("Canvas"));
    h.f.run(1, kDt);
    EXPECT_EQ(h.hero().hearts.cansayisi, 3);
}

TEST(FinalHeroHits, AKod1HitEndsAHowl) {
    FinalHero h(2);
    h.f.key(Key::Y);
    h.f.run(1, kDt);
    ASSERT_TRUE(h.howling());
    h.touch1();
    EXPECT_FALSE(h.howling());
    EXPECT_FALSE(h.anim().getBool("isHowlingBool"));
    EXPECT_EQ(h.hero().hearts.cansayisi, 2);
}

TEST(FinalHeroHits, TheDeadWolfStillHowlsAndKeepsItsLight) {
    FinalHero h(2);
    h.touch4();
    h.pastSafePeriod();
    h.touch4();
    h.pastSafePeriod();
    h.touch4();
    ASSERT_TRUE(h.hero().finish);
    EXPECT_GE(h.anim().triggerCount("isWolfDie"), 1);
    // Death blocks running and the change of form but not the howl: Y still begins it and ends it.
    h.f.key(Key::Y);
    h.f.run(1, kDt);
    EXPECT_TRUE(h.howling());
    h.f.key(Key::Y);
    h.f.run(1, kDt);
    EXPECT_FALSE(h.howling());
    EXPECT_TRUE(h.f.scene().byPath("Light")->activeSelf());
}

TEST(FinalHeroFriction, TheCapsuleMaterialFollowsGroundAndAxis) {
    // At rest the capsule has full friction, on the ground or off it. Moving either way takes it
    // to none on the ground and to a small one in the air.
    const struct {
        bool ground;
        float axis;
        const char* material;
    } cases[] = {{true, 1, "noFriction"},      {true, -1, "noFriction"},
                 {true, 0, "fullFriction"},    {false, 1, "smallFriction"},
                 {false, -1, "smallFriction"}, {false, 0, "fullFriction"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ground << " " << c.axis);
        FinalHero h;
        h.ground(c.ground);
        h.f.axis(c.axis);
        h.f.run(2, kDt);
        EXPECT_EQ(h.f.obj("anakarakter").collider()->material().name, c.material);
    }
}

// The layers are set by the scene's start: 10 and 11 are kept apart from layer 2, while the hero's
// own layer 8 still meets it.
TEST(FinalScene, ColliderSetUpSeparatesLayerTwo) {
    FinalHero h;
    EXPECT_FALSE(h.f.game().layers().collides(11, 2));
    EXPECT_FALSE(h.f.game().layers().collides(10, 2));
    EXPECT_TRUE(h.f.game().layers().collides(8, 2));
}

}  // namespace
}  // namespace tf::testing
