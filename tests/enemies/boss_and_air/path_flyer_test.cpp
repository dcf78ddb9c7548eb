// The path-following flyer: hit counting by flag flips, hearts, facing from the agent,
// fly and attack animation, death, and the start-only facing of FlyingEnemyControll.

#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/boss_and_air/EnemyGFX.h"
#include "enemies/boss_and_air/FlyingEnemyControll.h"
#include "enemies/boss_and_air/enemytrigger.h"
#include "enemies/boss_and_air/field_access.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/game.h"
#include "host/path_agent.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::fieldOf;

// Main body "Bat" with the agent, the hit receiver and the picture as children; the
// agent's goal is 10 units to the right unless the test moves it.
const char* kPathFlyerScene = R"({"objects": [
  {"name": "anakarakter", "tag": "anakarakter"},
  {"name": "Shot", "tag": "fire"},
  {"name": "Goal", "position": [10, 0, 0]},
  {"name": "Bat", "position": [0, 0, 0], "scale": [1, 1, 1],
   "body": {"type": "dynamic", "gravityScale": 0, "fixedRotation": true},
   "components": [{"type": "PathAgent", "target": "Goal", "speed": 2}],
   "children": [
     {"name": "Receiver", "colliders": [{"shape": "box", "size": [1, 1]}],
      "components": [{"type": "enemytrigger"}]},
     {"name": "Picture", "animator": {},
      "colliders": [{"shape": "circle", "radius": 3, "trigger": true}],
      "components": [{"type": "EnemyGFX", "aiPath": "Bat", "asilvucut": "Bat",
                      "enemytrigger": "Bat/Receiver", "canyeri": "Hearts", "can": 99,
                      "canlar": ["Hearts/h1", "Hearts/h2", "Hearts/h3"]}]}]},
  {"name": "Hearts", "active": false,
   "children": [{"name": "h1"}, {"name": "h2"}, {"name": "h3"}]}
]})";

// Each test gets its own freshly loaded scene in which no frame has run yet. The start code of
// EnemyGFX therefore acts during a test's first `f.run(1)`, and a test that needs the hearts
// counted or the flags written has to run that frame first.
class PathFlyerTest : public ::testing::Test {
protected:
    void SetUp() override { f.load(kPathFlyerScene); }
    EnemyGFX& gfx() { return f.comp<EnemyGFX>("Bat/Picture"); }
    Animator& anim() { return *f.obj("Bat/Picture").animator(); }
    // Delivers contacts straight to the receiver's handler with no frame in between. An even
    // number would put the flag back where it was and count for nothing, so the tests here flip
    // once and then run a frame.
    void flip(int times) {
        for (int i = 0; i < times; ++i)
            f.comp<enemytrigger>("Bat/Receiver").contactBegin(f.obj("Shot"));
    }
    testing::Fixture f;
};

TEST_F(PathFlyerTest, StartsWithAHeartPerObjectAndShowsThemForThreeSeconds) {
    // Hearts is inactive in the scene and `can` is 99, so both the shown hearts and the 3 must
    // come from the flyer's start: one heart per entry in `canlar`.
    f.run(1);
    EXPECT_EQ(gfx().can, 3) << "the scene value is overwritten";
    EXPECT_TRUE(f.obj("Hearts").activeSelf());
    EXPECT_FALSE(f.game().layers().collides(4, 10));
    EXPECT_FALSE(f.game().layers().collides(12, 10));
    f.runSeconds(3.1f);
    EXPECT_FALSE(f.obj("Hearts").activeSelf());
}

TEST(PathFlyerHits, CountFlipsOfTheFlagNotContacts) {
    struct Case {
        int contactsPerFrame;
        int expectedCan;
    };
    // A hit is noticed when the flag differs from the last frame's value. One contact leaves it
    // changed, so 3 becomes 2; two contacts cancel out and leave 3; three contacts leave it
    // changed again, which still costs one heart, not three.
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.contactsPerFrame << " contacts in one frame");
        testing::Fixture f;
        f.load(kPathFlyerScene);
        f.run(1);
        for (int i = 0; i < c.contactsPerFrame; ++i)
            f.comp<enemytrigger>("Bat/Receiver").contactBegin(f.obj("Shot"));
        f.run(1);
        EXPECT_EQ(f.comp<EnemyGFX>("Bat/Picture").can, c.expectedCan);
        // One hurt trigger is expected per heart lost: 1, 0 and 1 for the three cases.
        EXPECT_EQ(f.obj("Bat/Picture").animator()->triggerCount("isHurting"), 3 - c.expectedCan);
    }
}

TEST_F(PathFlyerTest, TheLastHeartKillsSinksAndRemovesTheFlyer) {
    f.run(1);
    // A frame has to follow each flip so that the three hits count one by one.
    flip(1);
    f.run(1);
    EXPECT_EQ(f.scene().byPath("Hearts/h3"), nullptr) << "the last entry goes first";
    flip(1);
    f.run(1);
    EXPECT_EQ(anim().triggerCount("isHurting"), 2);
    flip(1);
    f.run(1);
    EXPECT_EQ(gfx().can, 0);
    EXPECT_EQ(anim().triggerCount("isDeading"), 1);
    EXPECT_FALSE(anim().getBool("isFlying"));
    EXPECT_FALSE(anim().getBool("isAttacking"));
    // The scene gives the body no gravity at all; the small value set at death is what makes it
    // sink.
    EXPECT_FLOAT_EQ(f.obj("Bat").body()->gravityScale(), 0.1f);
    EXPECT_FALSE(f.comp<PathAgent>("Bat").canMove);
    flip(1);  // hits on a dying flyer count for nothing
    f.run(1);
    EXPECT_EQ(anim().triggerCount("isDeading"), 1);
    // Together with the next wait this brackets the removal: the flyer is still there about 1.8 s
    // after dying and gone by about 2.1 s.
    f.runSeconds(1.8f);
    EXPECT_NE(f.scene().byPath("Bat"), nullptr);
    f.runSeconds(0.3f);
    EXPECT_EQ(f.scene().byPath("Bat"), nullptr);
    // Hearts is a separate root object, not a child of Bat, so its removal does not simply follow
    // from the removal of Bat.
    EXPECT_EQ(f.scene().byPath("Hearts"), nullptr);
}

// A clear sideways wish sets the scale to 2 with the sign of the direction, replacing the scene's
// 1. A goal straight above gives no sideways wish, so the scale is not written at all.
TEST(PathFlyerFacing, FollowsTheAgentsWishAndHoldsItWhenTheWishIsTiny) {
    struct Case {
        const char* what;
        Vec3 goal;
        Vec3 expectedScale;
    };
    const Case cases[] = {
        {"goal to the right", {10, 0, 0}, {2, 2, 1}},
        {"goal to the left", {-10, 0, 0}, {-2, 2, 1}},
        {"goal straight above: scene scale kept", {0, 10, 0}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::Fixture f;
        f.load(kPathFlyerScene);
        // Moved before the first frame, so the agent never heads for the scene's default goal on
        // the right.
        f.obj("Goal").setPosition(c.goal);
        f.run(5, 0.02f);
        EXPECT_EQ(f.obj("Bat").localScale(), c.expectedScale);
    }
}

TEST_F(PathFlyerTest, AttacksWhileTheHeroIsInItsArea) {
    f.run(1);
    EXPECT_TRUE(anim().getBool("isFlying"));
    EXPECT_FALSE(anim().getBool("isAttacking"));
    // The hero has no collider in this scene, so entering and leaving are delivered by hand; the
    // animation flags follow in the next frame.
    gfx().areaEnter(f.obj("anakarakter"));
    f.run(1);
    EXPECT_TRUE(anim().getBool("isAttacking"));
    EXPECT_FALSE(anim().getBool("isFlying"));
    gfx().areaLeave(f.obj("Shot"));
    f.run(1);
    EXPECT_TRUE(anim().getBool("isAttacking")) << "only the hero leaving ends the attack";
    gfx().areaLeave(f.obj("anakarakter"));
    f.run(1);
    EXPECT_TRUE(anim().getBool("isFlying"));
}

TEST(FlyingEnemyControllStart, FacesByTheBodysVelocityOnce) {
    struct Case {
        float vx;
        Vec3 expectedScale;
        bool logsEe;
    };
    // Velocity 3 gives scale 1, and -3 gives a mirrored -1 along with the "ee" log line. At 0
    // neither branch applies and the scene's 0.5 stays, which is why the scene does not use a
    // scale of 1.
    for (const Case c :
         {Case{3, {1, 1, 1}, false}, Case{-3, {-1, 1, 1}, true}, Case{0, {0.5f, 0.5f, 1}, false}}) {
        SCOPED_TRACE(c.vx);
        testing::Fixture f;
        f.load(R"({"objects": [{"name": "Flyer", "scale": [0.5, 0.5, 1],
            "body": {"type": "dynamic", "gravityScale": 0},
            "components": [{"type": "FlyingEnemyControll"}]}]})");
        // Has to happen before the first frame, because the start call reads the velocity.
        f.obj("Flyer").body()->setVelocity({c.vx, 0});
        f.run(1);
        EXPECT_EQ(f.obj("Flyer").localScale(), c.expectedScale);
        const auto& lines = f.logLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "ee"), c.logsEe ? 1 : 0);
        // With the velocity reversed, a second reading would flip the scale in the first two
        // cases.
        f.obj("Flyer").body()->setVelocity({-c.vx, 0});
        f.run(1);
        EXPECT_EQ(f.obj("Flyer").localScale(), c.expectedScale) << "only the start call faces it";
    }
}

}  // namespace
}  // namespace tf
