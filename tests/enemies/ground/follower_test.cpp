// The jumping follower: waiting, following at 400 × 1.2 × step, the 1 s walk-on when
// the hero is close below, jumps on markers and its five animation flags.

#include "enemies/ground/ground_scene.h"
#include "enemies/ground/takipedenmonsterkontrol2.h"

namespace tf {
namespace {

using testing::Fixture;
using namespace testing::ground;

constexpr const char* kMonster = "F/Monster";

class GroundFollower : public ::testing::Test {
protected:
    /// The follower floats (no gravity) unless `gravity`, so heights stay put.
    void load(bool gravity = false, const std::string& extra = "") {
        // The activation zone spans x −6..6 and y −1..5 around the follower.
        f.load(
            sceneWith(R"({ "template": "JumpingFollower", "name": "F", "position": [0, 2, 0] })" +
                      (extra.empty() ? "" : ", " + extra)));
        // Without this a hero placed on the follower would push it about; now only the trigger
        // zones react.
        keepHeroApart(f.game());
        if (!gravity) f.obj(kMonster).body()->setGravityScale(0);
    }
    takipedenmonsterkontrol2& monster() { return f.comp<takipedenmonsterkontrol2>(kMonster); }
    Vec2 v() { return f.obj(kMonster).body()->velocity(); }
    Fixture f;
};

TEST_F(GroundFollower, StartSwitchesOffItsLayerPairs) {
    load();
    f.run(1, 0.02f);
    EXPECT_FALSE(f.game().layers().collides(0, 15));
    EXPECT_FALSE(f.game().layers().collides(10, 10));
}

TEST_F(GroundFollower, WaitsThenFollowsForTheRestOfTheLevel) {
    load();
    f.run(20, 0.02f);
    EXPECT_FALSE(monster().followingFunctionActive);
    EXPECT_EQ(v().x, 0);

    moveTo(f, "anakarakter", {5, 2});
    f.run(3, 0.02f);
    EXPECT_TRUE(monster().followingFunctionActive);
    EXPECT_NEAR(v().x, 9.6, 1e-3);
    EXPECT_EQ(f.obj(kMonster).localScale(), (Vec3{2.25f, 2.25f, 1}));

    moveTo(f, "anakarakter", {-30, 2});  // out of the zone: it follows still
    f.run(3, 0.02f);
    EXPECT_NEAR(v().x, -9.6, 1e-3);
    EXPECT_EQ(f.obj(kMonster).localScale(), (Vec3{-2.25f, 2.25f, 1}));
}

TEST_F(GroundFollower, StandsWhenTheHeroIsCloseAndNotLower) {
    load();
    moveTo(f, "anakarakter", {-4, 2});
    f.run(3, 0.02f);
    // Makes sure it has turned left first; otherwise the later check that it keeps its facing
    // would prove nothing.
    ASSERT_EQ(f.obj(kMonster).localScale().x, -2.25f);
    // 60 steps are 1.2 s, enough for 11.5 units at 9.6 units/s, so ending near -4 means it stopped
    // there.
    f.run(60, 0.02f);
    EXPECT_NEAR(f.obj(kMonster).position().x, -4, 1.0);
    EXPECT_EQ(v().x, 0);
    EXPECT_EQ(f.obj(kMonster).localScale().x, -2.25f) << "keeps its facing";
    EXPECT_FALSE(monster().geciciactive);
}

TEST_F(GroundFollower, HeroCloseBelowMakesItWalkOnForOneSecond) {
    load();
    moveTo(f, "anakarakter", {0.5f, 0});  // half a unit aside, two lower
    int walkOnSteps = 0;
    // Steps until the walk-on begins, at most 80 times. The inner loop then counts its steps,
    // capped at 100 so that a walk-on that never ends fails the test instead of hanging it.
    for (int i = 0; i < 80 && walkOnSteps == 0; ++i) {
        f.run(1, 0.02f);
        while (monster().geciciactive && walkOnSteps < 100) {
            f.run(1, 0.02f);
            ++walkOnSteps;
            // The speed is checked only once the walk-on's timer is running. It is 400 × 0.02 = 8,
            // without the factor 1.2 of the following.
            if (monster().geciciactive && monster().time2 > 0) {
                EXPECT_NEAR(v().x, 8, 1e-3);
            }
        }
    }
    // One second is 50 steps of 0.02 s; two more are allowed for the steps at either end.
    EXPECT_GE(walkOnSteps, 50);
    EXPECT_LE(walkOnSteps, 52);
    EXPECT_TRUE(monster().followingFunctionActive);
    EXPECT_EQ(monster().time2, 0);
    f.run(2, 0.02f);
    EXPECT_NEAR(v().x, -9.6, 1e-3) << "it walked past the hero and follows back";
}

TEST_F(GroundFollower, JumpMarkerSetsTheUpwardVelocityInEveryStep) {
    // The marker spans x 0 to 2 and y -18 to 22, tall enough that the rising follower does not
    // leave it during the test.
    load(
        true,
        R"({ "name": "J", "tag": "justcollider", "position": [1, 2, 0], "colliders": [{ "shape": "box", "size": [2, 40], "trigger": true }] })");
    f.run(3, 0.02f);
    int jumps = 0;
    for (int i = 0; i < 6; ++i) {
        f.run(1, 0.02f);
        // Set to 24 before the step; the step's gravity takes 9.81 × 0.02 off.
        if (std::abs(v().y - (24 - 0.1962f)) < 0.01f) ++jumps;
    }
    // A velocity set only once would lose 0.196 with each step and match in one step at most, so
    // several matches show that it is renewed.
    EXPECT_GE(jumps, 3);
    EXPECT_TRUE(monster().sicramakontrol2);

    moveTo(f, "J", {100, 2});
    f.run(3, 0.02f);
    EXPECT_FALSE(monster().sicramakontrol2);
    // A renewed step ends at about 23.80. Without renewal two steps of gravity already bring it to
    // about 23.61, below this limit.
    EXPECT_LT(v().y, 24 - 0.3f) << "no longer renewed";
}

struct FallCase {
    float vy;
    bool jump;
    bool fall;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to name the failing
// case; otherwise it would print the raw bytes.
void PrintTo(const FallCase& c, std::ostream* os) {
    *os << "vy " << c.vy;
}

class GroundFollowerAir : public GroundFollower, public ::testing::WithParamInterface<FallCase> {};

TEST_P(GroundFollowerAir, OffTheGroundShowsJumpOnlyAboveHalfAUnit) {
    load();
    f.run(2, 0.02f);
    f.obj(kMonster).body()->setVelocity({0, GetParam().vy});
    f.run(1, 0.02f);
    EXPECT_FALSE(monster().grounded);
    EXPECT_EQ(animBool(f, kMonster, "jump"), GetParam().jump);
    EXPECT_EQ(animBool(f, kMonster, "fall"), GetParam().fall);
    EXPECT_FALSE(animBool(f, kMonster, "walk"));
    EXPECT_FALSE(animBool(f, kMonster, "idle"));
}

// Exactly 0.5 still counts as falling and 0.6 is a jump, which pins the limit down as strictly
// above 0.5.
INSTANTIATE_TEST_SUITE_P(Heights, GroundFollowerAir,
                         ::testing::Values(FallCase{0.5f, false, true}, FallCase{0.6f, true, false},
                                           FallCase{-3, false, true}));

TEST_F(GroundFollower, OnTheGroundShowsIdleThenWalk) {
    load(true);
    // 1.6 s is time enough to drop from y 2 onto the ground, whose top is at -0.5.
    f.run(80, 0.02f);
    EXPECT_TRUE(monster().grounded);
    EXPECT_TRUE(animBool(f, kMonster, "idle"));
    EXPECT_FALSE(animBool(f, kMonster, "fall"));
    moveTo(f, "anakarakter", {5, 1});
    f.run(3, 0.02f);
    EXPECT_TRUE(animBool(f, kMonster, "walk"));
    EXPECT_FALSE(animBool(f, kMonster, "idle"));
}

TEST_F(GroundFollower, HeroInTheAttackZoneShowsOnlyTheAttack) {
    load();
    f.run(2, 0.02f);
    // A rising speed of 3 would show the jump on its own, so the cleared flag below shows that the
    // attack takes precedence.
    f.obj(kMonster).body()->setVelocity({0, 3});
    moveTo(f, "anakarakter", {0.3f, 2});
    f.run(3, 0.02f);
    EXPECT_TRUE(monster().attack);
    EXPECT_TRUE(animBool(f, kMonster, "attack"));
    for (const char* b : {"walk", "idle", "fall", "jump"})
        EXPECT_FALSE(animBool(f, kMonster, b)) << b;
}

TEST_F(GroundFollower, KilledOverAJumpMarkerKeepsRising) {
    load(
        false,
        R"({ "name": "J", "tag": "justcollider", "position": [1, 2, 0], "colliders": [{ "shape": "box", "size": [2, 40], "trigger": true }] })");
    f.run(5, 0.02f);
    ASSERT_TRUE(monster().sicramakontrol2);
    // Three fire hits are enough to kill it. They come before the marker is moved away, so
    // `sicramakontrol2` is still set when the follower stops reading its sensor.
    for (int i = 0; i < 3; ++i) touch(f, kMonster, "takipedenmonsterkontrol2");
    moveTo(f, "J", {100, 2});
    f.run(20, 0.02f);
    EXPECT_TRUE(monster().sicramakontrol2) << "the sensor is no longer read";
    EXPECT_NEAR(v().y, 24, 1e-3);
    EXPECT_EQ(monster().stop, 0);
}

}  // namespace
}  // namespace tf
