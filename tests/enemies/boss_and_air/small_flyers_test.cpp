// The small flying monster and its wake-up area, the vertical small flyer and the ghost.

#include <gtest/gtest.h>

#include "enemies/boss_and_air/VerticalSmallflyingmonsterscript.h"
#include "enemies/boss_and_air/field_access.h"
#include "enemies/boss_and_air/hayaletkontrolscript.h"
#include "enemies/boss_and_air/makeactivescript.h"
#include "enemies/boss_and_air/smallflyingmonsterscript.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/sprite.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::fieldOf;

// Puts three kinds of airborne enemy through their movement, hits and removal. The small flyer's
// tests mostly call the contact and area handlers directly and then run a frame so that the flyer
// can react; the wake-up area stands between the hero and the flyer. The hero has no collider
// here, so nothing wakes the flyer by accident. The vertical flyer and the ghost have scenes of
// their own and run at a fixed 0.02 s step, which their expected distances and speeds are worked
// out from. The last test leaves the contacts to the physics.
const char* kFlyerScene = R"({"objects": [
  {"name": "anakarakter", "tag": "anakarakter"},
  {"name": "Shot", "tag": "fire"},
  {"name": "Rocks", "tag": "etraf"},
  {"name": "MakeMonsterActive", "colliders": [{"shape": "box", "size": [2, 2], "trigger": true}],
   "components": [{"type": "makeactivescript"}]},
  {"name": "Flyer", "layer": 13, "position": [20, 5, 0],
   "body": {"type": "dynamic", "gravityScale": 0},
   "colliders": [{"shape": "polygon", "points": [[0, 0], [1, 0], [0, 1]]}],
   "sprite": {"sprite": "enemies/flyer_0"}, "animator": {},
   "components": [{"type": "smallflyingmonsterscript"}]}
]})";

class SmallFlyerTest : public ::testing::Test {
protected:
    void SetUp() override { f.load(kFlyerScene); }
    smallflyingmonsterscript& flyer() { return f.comp<smallflyingmonsterscript>("Flyer"); }
    Object& body() { return f.obj("Flyer"); }
    Collider& polygon() { return *body().collider(); }
    // Only informs the area. The flyer picks the change up in a later frame, so run one before
    // checking it.
    void wake() { f.comp<makeactivescript>("MakeMonsterActive").areaEnter(f.obj("anakarakter")); }
    // True only when both parts are on; a false result does not tell which of the two is off.
    bool visible() { return body().sprite()->enabled && body().animator()->enabled; }

    testing::Fixture f;
};

TEST_F(SmallFlyerTest, SleepsHiddenAndStillUntilTheHeroWakesTheArea) {
    f.run(5);
    EXPECT_FALSE(visible());
    EXPECT_EQ(body().body()->velocity().x, 0);
    EXPECT_EQ(flyer().active, 0);
    // The flyer is on layer 13, so the 13 in this list covers flyers meeting each other.
    for (int other : {0, 13, 10, 9, 12})
        EXPECT_FALSE(f.game().layers().collides(13, other)) << other;
    EXPECT_TRUE(f.game().layers().collides(13, 8)) << "the hero's layer is left alone";
    wake();
    f.run(1);
    EXPECT_EQ(flyer().active, 1);
    EXPECT_TRUE(visible());
    EXPECT_TRUE(f.comp<makeactivescript>("MakeMonsterActive").makeactivefunction());
}

TEST_F(SmallFlyerTest, OnlyTheHeroWakesTheArea) {
    f.comp<makeactivescript>("MakeMonsterActive").areaEnter(f.obj("Shot"));
    f.run(2);
    EXPECT_FALSE(visible());
}

TEST(SmallFlyerSpeed, FollowsTheFrameTime) {
    struct Case {
        float dt;
        int yon;
    };
    // The speed is 1600 × frame time, and `yon` 1 means left: about -26.7 at 1/60 s, -53.3 at 1/30
    // s, and +26.7 with `yon` -1.
    for (const Case c : {Case{1.0f / 60, 1}, Case{1.0f / 30, 1}, Case{1.0f / 60, -1}}) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " yon " << c.yon);
        testing::Fixture f;
        f.load(kFlyerScene);
        auto& flyer = f.comp<smallflyingmonsterscript>("Flyer");
        // Stands in for waking through the area, so the very first frame already flies.
        flyer.active = 1;
        flyer.yon = c.yon;
        f.run(1, c.dt);
        EXPECT_NEAR(f.obj("Flyer").body()->velocity().x, -1600.0f * c.dt * c.yon, 1e-3f);
    }
}

TEST_F(SmallFlyerTest, HitWhileAsleepDiesUnseenAndShowsIfWokenBeforeRemoval) {
    f.run(1);
    flyer().contactBegin(f.obj("Shot"));
    // No frame has run since the contact, so the disabled collider, the gravity and the trigger
    // are the handler's own work.
    EXPECT_FALSE(polygon().enabled());
    EXPECT_FLOAT_EQ(body().body()->gravityScale(), 4);
    EXPECT_EQ(body().animator()->triggerCount("dead"), 1);
    f.runSeconds(1);
    EXPECT_FALSE(visible());
    // Waking a flyer that is already dying makes it visible but does not start its flight.
    wake();
    f.run(1);
    EXPECT_TRUE(visible());
    EXPECT_EQ(body().body()->velocity().x, 0) << "a dead flyer no longer flies";
    // The removal runs from the hit and not from the waking: 1 s asleep plus 1.8 s leaves it just
    // short of 3 s, and the next 0.3 s passes that.
    f.runSeconds(1.8f);
    EXPECT_NE(f.scene().byPath("Flyer"), nullptr);
    f.runSeconds(0.3f);
    EXPECT_EQ(f.scene().byPath("Flyer"), nullptr);
}

TEST_F(SmallFlyerTest, SceneryTurnsItsColliderIntoAnAreaUntilItLeavesSome) {
    f.run(1);
    // Touching scenery turns the solid collider into a trigger, so the flyer can go through
    // instead of being stopped; leaving an "etraf" object turns it back.
    flyer().contactBegin(f.obj("Rocks"));
    EXPECT_TRUE(polygon().isTrigger);
    EXPECT_TRUE(polygon().enabled()) << "scenery does not hurt it";
    flyer().areaLeave(f.obj("Shot"));
    EXPECT_TRUE(polygon().isTrigger) << "only leaving scenery makes it solid";
    flyer().areaLeave(f.obj("Rocks"));
    EXPECT_FALSE(polygon().isTrigger);
}

// --- vertical flyer -------------------------------------------------------------------

const char* kVerticalScene = R"({"objects": [
  {"name": "Shot", "tag": "fire"},
  {"name": "Bat", "position": [0, 0, 0], "animator": {},
   "components": [{"type": "VerticalSmallflyingmonsterscript"}]}
]})";

TEST(VerticalFlyer, TurnsEveryOneAndAHalfSecondsBecauseItsTimerCountsTwice) {
    testing::Fixture f;
    f.load(kVerticalScene);
    f.runSeconds(1.4f, 0.02f);
    const float top = f.obj("Bat").position().y;
    // At 6 units/s the climb reaches 8.4. The tolerance is slightly more than one step's 0.12
    // units.
    EXPECT_NEAR(top, 1.4f * 6, 0.15f);
    // The turn falls at 1.5 s, near height 9. By 1.8 s it has come down for about 0.3 s, to around
    // 7.2, which is below the 8.4 noted before.
    f.runSeconds(0.4f, 0.02f);
    EXPECT_LT(f.obj("Bat").position().y, top);
    EXPECT_EQ(f.comp<VerticalSmallflyingmonsterscript>("Bat").yon, -1);
}

TEST(VerticalFlyer, AHitMakesItSinkAndRemovesItThreeSecondsAfterTheFirst) {
    testing::Fixture f;
    f.load(kVerticalScene);
    f.run(5, 0.02f);
    auto& bat = f.comp<VerticalSmallflyingmonsterscript>("Bat");
    bat.contactBegin(f.obj("Shot"));
    const float y0 = f.obj("Bat").position().y;
    f.runSeconds(1, 0.02f);
    EXPECT_NEAR(f.obj("Bat").position().y, y0 - 6, 0.15f);
    // Comes 1 s after the first hit. The animation trigger fires again, but the removal stays at 3
    // s from the first hit: present at 2.9 s, gone at 3.1 s. A restarted wait would keep it until
    // 4 s.
    bat.contactBegin(f.obj("Shot"));  // a second hit changes nothing about the removal
    EXPECT_EQ(f.obj("Bat").animator()->triggerCount("dead"), 2);
    f.runSeconds(1.9f, 0.02f);
    EXPECT_NE(f.scene().byPath("Bat"), nullptr);
    f.runSeconds(0.2f, 0.02f);
    EXPECT_EQ(f.scene().byPath("Bat"), nullptr);
}

// --- ghost ------------------------------------------------------------------------------

TEST(Ghost, GoesRightForThreeSecondsThenTurnsAtScaleSixTenths) {
    testing::Fixture f;
    f.load(R"({"objects": [{"name": "Ghost", "scale": [1.5, 1.5, 1],
        "body": {"type": "dynamic", "gravityScale": 0},
        "components": [{"type": "hayaletkontrolscript"}]}]})");
    Object& ghost = f.obj("Ghost");
    f.runSeconds(2.9f, 0.02f);
    // The velocity is 400 × step, so 8 units/s here; another step length would change the expected
    // value.
    EXPECT_NEAR(ghost.body()->velocity().x, 0.02f * 400, 1e-4f);
    EXPECT_EQ(ghost.body()->velocity().y, 0);
    EXPECT_EQ(ghost.localScale(), (Vec3{1.5f, 1.5f, 1})) << "scene scale until the first turn";
    f.runSeconds(0.2f, 0.02f);
    // A turn writes a fixed size of 0.6 with the sign of the new direction, and does not mirror
    // the scene's 1.5.
    EXPECT_EQ(ghost.localScale(), (Vec3{-0.6f, 0.6f, 1}));
    EXPECT_NEAR(ghost.body()->velocity().x, -0.02f * 400, 1e-4f);
    // This reaches 6.1 s, just past the second turn, so the ghost faces right again at the new
    // size.
    f.runSeconds(3.0f, 0.02f);
    EXPECT_EQ(ghost.localScale(), (Vec3{0.6f, 0.6f, 1}));
}

// Through the physics: an awake flyer meets an "etraf" rock on its way left and comes
// out on the far side instead of stopping at it.
TEST(SmallFlyerInPhysics, PassesThroughSceneryItTouches) {
    testing::Fixture f;
    f.load(R"({"objects": [
      {"name": "MakeMonsterActive", "components": [{"type": "makeactivescript"}]},
      {"name": "Rock", "tag": "etraf", "position": [-3, 0, 0],
       "colliders": [{"shape": "box", "size": [1, 4]}]},
      {"name": "Flyer", "layer": 13, "position": [0, 0, 0],
       "body": {"type": "dynamic", "gravityScale": 0, "fixedRotation": true},
       "colliders": [{"shape": "polygon", "points": [[-0.4, -0.3], [0.4, -0.3], [0.4, 0.3], [-0.4, 0.3]]}],
       "sprite": {"sprite": "enemies/flyer_0"}, "animator": {},
       "components": [{"type": "smallflyingmonsterscript", "active": 1}]}]})");
    // The rock spans x -3.5 to -2.5. One step moves the flyer 0.64 units, less than the rock's
    // width, so it cannot jump across without touching.
    f.runSeconds(0.5f, 0.02f);  // 32 units/s at this frame time
    // With a half width of 0.4, a flyer beyond -5 is fully clear of the rock.
    EXPECT_LT(f.obj("Flyer").position().x, -5);
    EXPECT_FALSE(f.obj("Flyer").collider()->isTrigger) << "solid again after leaving the rock";
}

}  // namespace
}  // namespace tf
