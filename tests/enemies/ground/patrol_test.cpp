// The patrolling monster and the giant, one table over their differences: the clock
// they count (fixed step or frame time), the turn period, the scale after a turn and
// the speed.

#include <cmath>

#include "enemies/ground/MonsterScript.h"
#include "enemies/ground/devhareket.h"
#include "enemies/ground/ground_scene.h"

namespace tf {
namespace {

using testing::Fixture;
using namespace testing::ground;

// Runs the same walking, attacking and dying checks on two enemies that share no base class for
// their direction and timer, which is why yonOf() and the timer check ask for each type in turn.
// SetUp loads the row's template as "E" and keeps the hero away, so an attack starts only when a
// test moves the hero in. The two plain tests at the end pin down where the kinds differ: what
// happens to gravity and falling speed.
struct PatrolCase {
    const char* tmpl;
    const char* enemy;
    const char* type;
    int framesToPeriod;  ///< frames of 0.25 s whose sum is exactly the turn period
    Vec3 scaleAfterTurn;
};

void PrintTo(const PatrolCase& c, std::ostream* os) {
    *os << c.type;
}

// The object must carry one of the two components: if there is no MonsterScript, the devhareket
// pointer is used without a check.
int yonOf(Object& o) {
    if (auto* m = o.get<MonsterScript>()) return m->yon;
    return o.get<devhareket>()->yon;
}

class GroundPatrol : public ::testing::TestWithParam<PatrolCase> {
protected:
    void SetUp() override {
        f.load(sceneWith(std::string(R"({ "template": ")") + GetParam().tmpl +
                         R"(", "name": "E", "position": [0, 3, 0] })"));
        keepHeroApart(f.game());
    }
    Fixture f;
};

TEST_P(GroundPatrol, TurnsOnlyOnceTheTimerExceedsThePeriod) {
    const PatrolCase& c = GetParam();
    // Quarter seconds add up exactly, so the timer hits the period on the dot.
    f.game().time().fixedStep = 0.25f;
    Object& enemy = f.obj(c.enemy);
    const Vec3 before = enemy.localScale();
    f.run(c.framesToPeriod, 0.25f);
    EXPECT_EQ(yonOf(enemy), 1) << "reaching the period exactly does not turn";
    EXPECT_EQ(enemy.localScale(), before);
    // For the 20-frame row the timer goes from 5 to 5.25 s here, which exceeds the period. It must
    // then read 0, not the 0.25 s left over.
    f.run(1, 0.25f);
    EXPECT_EQ(yonOf(enemy), -1);
    EXPECT_EQ(enemy.localScale(), c.scaleAfterTurn);
    EXPECT_EQ(enemy.get<MonsterScript>() ? enemy.get<MonsterScript>()->time
                                         : enemy.get<devhareket>()->time,
              0)
        << "reset, not reduced by the period";
}

TEST_P(GroundPatrol, AttacksWhileTheHeroIsInItsZoneAndWalksOn) {
    const PatrolCase& c = GetParam();
    f.run(5, 0.02f);
    EXPECT_TRUE(animBool(f, c.enemy, "isWalking"));
    EXPECT_FALSE(animBool(f, c.enemy, "isAttacking"));

    const Vec3 p = f.obj(c.enemy).position();
    // The hero is put half a unit ahead in the walking direction. At speed 8 the enemy covers 0.48
    // in the three frames below, so it does not walk past the hero before the checks.
    moveTo(f, "anakarakter", {p.x + 0.5f, p.y});
    f.run(3, 0.02f);
    EXPECT_TRUE(animBool(f, c.enemy, "isAttacking"));
    EXPECT_FALSE(animBool(f, c.enemy, "isWalking"));
    EXPECT_NEAR(f.obj(c.enemy).body()->velocity().x, 8, 0.1) << "the attack never halts the walk";

    moveTo(f, "anakarakter", {-100, 0});
    f.run(3, 0.02f);
    EXPECT_FALSE(animBool(f, c.enemy, "isAttacking"));
    EXPECT_TRUE(animBool(f, c.enemy, "isWalking"));
}

TEST_P(GroundPatrol, DyingStandsStillAndShowsNeitherWalkNorAttack) {
    const PatrolCase& c = GetParam();
    f.run(5, 0.02f);
    for (int i = 0; i < 3; ++i) touch(f, c.enemy, c.type);
    // Only 0.2 s, so the dying enemy has not yet been removed when it is read below.
    f.run(10, 0.02f);
    Object& enemy = f.obj(c.enemy);
    EXPECT_NEAR(enemy.body()->velocity().x, 0, 1e-4);
    EXPECT_FALSE(animBool(f, c.enemy, "isWalking"));
    EXPECT_FALSE(animBool(f, c.enemy, "isAttacking"));
}

// At 0.25 s a frame, 20 frames are a period of 5 s and 12 frames one of 3 s.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GroundPatrol,
    ::testing::Values(PatrolCase{"PatrollingMonster", "E/Monster", "MonsterScript", 20, {-2, 2, 1}},
                      PatrolCase{"Giant", "E/Giant", "devhareket", 12, {-1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.type); });

TEST(GroundPatrol, DeadMonsterGetsGravityButEveryStepStillZeroesItsFall) {
    Fixture f;
    f.load(
        sceneWith(R"({ "template": "PatrollingMonster", "name": "E", "position": [0, 20, 0] })"));
    f.run(5, 0.02f);
    for (int i = 0; i < 3; ++i) touch(f, "E/Monster", "MonsterScript");
    EXPECT_FLOAT_EQ(f.obj("E/Monster").body()->gravityScale(), 1);
    // Over these 0.6 s a free fall would reach about 5.9 downward. The much smaller value expected
    // below shows that the speed does not build up from step to step, although gravity is on.
    f.run(30, 0.02f);
    // Only the gravity of the last physics step shows: 9.81 × 0.02.
    EXPECT_NEAR(f.obj("E/Monster").body()->velocity().y, -0.196, 0.01);
}

TEST(GroundPatrol, GiantKeepsItsVerticalVelocityAndItsGravityWhenDying) {
    Fixture f;
    f.load(sceneWith(R"({ "template": "Giant", "name": "E", "position": [0, 30, 0] })"));
    // 2 differs from the scale of 1 that the patrolling monster has after its death, so the last
    // check would notice if the giant's gravity were set the same way.
    f.obj("E/Giant").body()->setGravityScale(2);
    f.run(20, 0.02f);
    EXPECT_LT(f.obj("E/Giant").body()->velocity().y, -1) << "falls while walking";
    for (int i = 0; i < 3; ++i) touch(f, "E/Giant", "devhareket");
    EXPECT_FLOAT_EQ(f.obj("E/Giant").body()->gravityScale(), 2);
}

}  // namespace
}  // namespace tf
