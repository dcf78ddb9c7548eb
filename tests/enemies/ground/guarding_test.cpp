// The guarding monster: guard duty with its 4-unit jump at each turn, the chase that
// the hero or a fire shot starts and only a boundary marker ends, the walk back to
// within 8 units of the post, and its animation flags.

#include <cmath>

#include "enemies/ground/devtakipkontrol.h"
#include "enemies/ground/ground_scene.h"
#include "enemies/ground/sinirkontrolscript.h"
#include "enemies/ground/takipedenmonsterkontrol.h"

namespace tf {
namespace {

using testing::Fixture;
using namespace testing::ground;

// Takes the guarding monster through its modes: guard duty around the post, the chase, and the
// walk back. The chase zone's `devfollow` starts a chase, and the boundary marker clears it again,
// after which the monster returns to the post. Tests move the hero, a shot or the monster itself
// and then run a few steps, because a zone's change reaches the monster's mode and velocity only
// over the following steps. Speeds are compared with a small tolerance and assume 0.02 s steps.
constexpr const char* kMonster = "G/Monster";

class GroundGuard : public ::testing::Test {
protected:
    void SetUp() override {
        // The post is at x 0; the chase zone spans x −7..27; a boundary marker at 30.
        f.load(sceneWith(R"({ "template": "GuardingMonster", "name": "G", "position": [0, 0.5, 0] },
                            { "template": "BoundaryMarker", "name": "B", "position": [30, 0, 0] },
                            { "name": "Shot", "tag": "fire", "position": [0, -40, 0],
                              "body": { "type": "dynamic", "gravityScale": 0 },
                              "colliders": [{ "shape": "circle", "radius": 0.2 }] })"));
        keepHeroApart(f.game());
    }
    takipedenmonsterkontrol& monster() { return f.comp<takipedenmonsterkontrol>(kMonster); }
    Object& body() { return f.obj(kMonster); }
    float vx() { return body().body()->velocity().x; }
    /// Runs steps of 0.02 s until `done` holds; false when `limit` steps pass first.
    template <class P>
    bool runUntil(P done, int limit) {
        // The condition is tested before each step, so one that already holds costs no step. The
        // check after the loop covers the state left by the last step.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            f.run(1, 0.02f);
        }
        return done();
    }
    Fixture f;
};

TEST_F(GroundGuard, StartSwitchesOffItsLayerPairs) {
    f.run(1, 0.02f);
    EXPECT_FALSE(f.game().layers().collides(10, 14));
    EXPECT_FALSE(f.game().layers().collides(10, 10));
}

TEST_F(GroundGuard, GuardDutyTurnsAfterThreeSecondsWithAFourUnitJump) {
    f.run(20, 0.02f);
    EXPECT_NEAR(vx(), 8, 0.15);
    EXPECT_EQ(monster().yon, 1);

    const Vec3 start = body().position();
    body().setPosition({start.x, start.y, 0.3f});  // the turn puts it back at depth 0
    float before = body().position().x;
    // Starts at 20 to count the steps already run above, since the turn is timed from the start of
    // guard duty.
    int steps = 20;
    while (monster().yon == 1 && steps < 200) {
        // Taken again before each step, so after the loop it holds the position just before the
        // turn.
        before = body().position().x;
        f.run(1, 0.02f);
        ++steps;
    }
    ASSERT_EQ(monster().yon, -1);
    // Three seconds are 150 steps of 0.02 s, with two steps of slack.
    EXPECT_GE(steps, 150);
    EXPECT_LE(steps, 152);
    const Vec3 p = body().position();
    // The turn itself shifts the monster 4 units, and the same step then walks 8 × 0.02 = 0.16
    // further.
    EXPECT_NEAR(p.x - before, -4 - 0.16, 0.05) << "moved 4 to the left, then one step left";
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(body().localScale(), (Vec3{-1, 1, 1}));
    f.run(1, 0.02f);
    EXPECT_NEAR(vx(), -8, 0.15);
    EXPECT_TRUE(animBool(f, kMonster, "walking"));
    EXPECT_FALSE(animBool(f, kMonster, "idle"));
}

TEST_F(GroundGuard, ChaseStopsNearTheHeroKeepingItsFacing) {
    f.run(10, 0.02f);
    moveTo(f, "anakarakter", {-3, 2});  // in the chase zone, above the attack zone
    f.run(2, 0.02f);
    EXPECT_TRUE(f.comp<devtakipkontrol>("G/ChaseZone").devfollow);
    EXPECT_TRUE(monster().followingFunctionActive);
    EXPECT_TRUE(monster().onetime);
    f.run(2, 0.02f);
    EXPECT_NEAR(vx(), -8.4, 0.15);
    EXPECT_EQ(body().localScale().x, -1);

    // Two seconds at 8.4 units/s would cover 16.8 units, far more than the way to the hero, so the
    // monster must have stopped by itself.
    f.run(100, 0.02f);
    EXPECT_NEAR(body().position().x, -3, 0.15);
    EXPECT_NEAR(vx(), 0, 1e-3);
    EXPECT_EQ(body().localScale().x, -1) << "keeps facing left while standing";
    EXPECT_TRUE(animBool(f, kMonster, "idle"));
    EXPECT_FALSE(animBool(f, kMonster, "walking"));
}

TEST_F(GroundGuard, OnlyTheBoundaryEndsTheChaseThenItWalksBackAndGuardsAgain) {
    f.run(10, 0.02f);
    moveTo(f, "anakarakter", {5, 0});
    f.run(3, 0.02f);
    ASSERT_TRUE(monster().followingFunctionActive);

    moveTo(f, "anakarakter", {40, 0});  // out of the chase zone, past the marker
    // 1.2 s of chasing covers about 10 units, so the monster is still well short of the marker at
    // 30 when the flag is checked.
    f.run(60, 0.02f);
    EXPECT_TRUE(f.comp<devtakipkontrol>("G/ChaseZone").devfollow)
        << "the hero leaving the zone does not end the chase";
    EXPECT_NEAR(vx(), 8.4, 0.15);

    // Meeting the marker clears the flag in the zone component; the monster changes its mode in
    // the steps after that, hence the short run before the mode checks.
    ASSERT_TRUE(runUntil([&] { return !f.comp<devtakipkontrol>("G/ChaseZone").devfollow; }, 300));
    EXPECT_TRUE(f.comp<sinirkontrolscript>("G/Monster/Sinir").sinirkontrol);
    EXPECT_NEAR(body().position().x, 30, 1.0);
    f.run(3, 0.02f);
    EXPECT_FALSE(monster().nobetFunctionActive);
    EXPECT_TRUE(monster().goToNobetYeriFunctionActive);
    EXPECT_NEAR(vx(), -8, 0.15);
    EXPECT_EQ(body().localScale().x, -1);

    // `onetime` is set when a chase begins and cleared on arrival, so it marks the end of the walk
    // back. The 22 units from the marker take about 138 steps of 0.16.
    ASSERT_TRUE(runUntil([&] { return !monster().onetime; }, 400));
    const float x = body().position().x;
    EXPECT_LE(x, 8.0f) << "arrives within 8 units of the post";
    // Arrival is noticed in the first step at or below 8. A step is only 0.16 units long, so the
    // monster cannot end up much below that.
    EXPECT_GT(x, 7.5f);
    EXPECT_EQ(body().localScale(), (Vec3{1, 1, 1}));
    // Direction and timer are both reset, so the new guard duty begins with a full leg to the
    // right.
    EXPECT_EQ(monster().yon, 1);
    EXPECT_EQ(monster().time, 0);

    f.run(3, 0.02f);
    EXPECT_TRUE(monster().nobetFunctionActive);
    EXPECT_NEAR(vx(), 8, 0.15) << "guard duty starts to the right";
}

TEST_F(GroundGuard, ReturningMonsterChasesAgainAtOnce) {
    f.run(10, 0.02f);
    moveTo(f, "anakarakter", {5, 0});
    f.run(3, 0.02f);
    moveTo(f, "anakarakter", {40, 0});
    ASSERT_TRUE(runUntil([&] { return monster().goToNobetYeriFunctionActive; }, 400));
    // 30 steps bring it back about 4.8 units, to around x 25. The hero at 20 is then inside the
    // chase zone, which ends at 27, and to the monster's left.
    f.run(30, 0.02f);
    moveTo(f, "anakarakter", {20, 0});
    f.run(3, 0.02f);
    EXPECT_TRUE(monster().followingFunctionActive);
    EXPECT_FALSE(monster().goToNobetYeriFunctionActive);
    EXPECT_EQ(body().localScale().x, -1) << "turns toward the hero";
}

TEST_F(GroundGuard, FireShotIntoTheChaseZoneStartsAChase) {
    f.run(5, 0.02f);
    // The shot is inside the chase zone while the hero stays at x -100, so only the shot can have
    // set the flag.
    moveTo(f, "Shot", {20, 1.5f});
    f.run(2, 0.02f);
    EXPECT_TRUE(f.comp<devtakipkontrol>("G/ChaseZone").devfollow);
    f.run(2, 0.02f);
    EXPECT_TRUE(monster().followingFunctionActive);
    EXPECT_FALSE(monster().nobetFunctionActive);
    EXPECT_NEAR(vx(), -8.4, 0.15) << "chases the hero, far to the left";
}

TEST_F(GroundGuard, AttackZoneShowsTheAttackWhileTheHeroIsClose) {
    f.run(5, 0.02f);
    // Guard duty keeps the monster walking, so the hero is placed relative to where it is now.
    const Vec3 p = body().position();
    moveTo(f, "anakarakter", {p.x + 0.5f, p.y});
    f.run(3, 0.02f);
    EXPECT_TRUE(monster().attack);
    EXPECT_TRUE(animBool(f, kMonster, "attack"));
    EXPECT_FALSE(animBool(f, kMonster, "walking"));
    EXPECT_FALSE(animBool(f, kMonster, "idle"));
}

TEST_F(GroundGuard, DyingMonsterStopsChoosingModesButKeepsTheAttackFlag) {
    f.run(5, 0.02f);
    // The three hits are delivered without a step in between, so `isDeading` and `stop` are
    // checked as the contact handler leaves them.
    for (int i = 0; i < 3; ++i) touch(f, kMonster, "takipedenmonsterkontrol");
    EXPECT_TRUE(monster().isDeading);
    EXPECT_EQ(monster().stop, 0);
    const Vec3 p = body().position();
    moveTo(f, "anakarakter", {p.x, p.y});
    f.run(3, 0.02f);
    EXPECT_TRUE(animBool(f, kMonster, "attack")) << "the zone still writes attack";
    EXPECT_FALSE(animBool(f, kMonster, "walking"));
    EXPECT_FALSE(animBool(f, kMonster, "idle"));
    EXPECT_TRUE(monster().nobetFunctionActive) << "no frame call changes the mode";
}

}  // namespace
}  // namespace tf
