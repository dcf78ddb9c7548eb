// The zombie: dormant without gravity or collider (so fire passes through it), the 2 s
// rise once the hero has come near, the hunt with gravity 10, and the one-hit death
// with its 0.4 s and 2 s routines.

#include "enemies/ground/ground_scene.h"
#include "enemies/ground/zombieControllScript.h"

namespace tf {
namespace {

using testing::Fixture;
using namespace testing::ground;

constexpr const char* kZombie = "Z/Zombie";

class GroundZombie : public ::testing::Test {
protected:
    void SetUp() override {
        // The activation zone spans x −5..5 and y −2..4 around the zombie.
        f.load(sceneWith(R"({ "template": "Zombie", "name": "Z", "position": [0, 1, 0] },
                            { "name": "Shot", "tag": "fire", "position": [-30, 1, 0],
                              "body": { "type": "dynamic", "gravityScale": 0, "bullet": true },
                              "colliders": [{ "shape": "circle", "radius": 0.2 }] })"));
        keepHeroApart(f.game());
        f.run(1, 0.02f);
    }
    zombieControllScript& zombie() { return f.comp<zombieControllScript>(kZombie); }
    Body& body() { return *f.obj(kZombie).body(); }
    Collider& collider() { return *f.obj(kZombie).collider(); }
    /// Wakes the zombie and runs the frames of its rise.
    void wakeAndRise() {
        moveTo(f, "anakarakter", {3, 1});
        f.run(2, 0.02f);
        moveTo(f, "anakarakter", {-40, 0});
        f.run(105, 0.02f);
        ASSERT_GE(zombie().time, 2.0f);
    }
    /// A fire shot flying through the zombie's place, through the physics.
    void shoot() {
        const Vec3 p = f.obj(kZombie).position();
        moveTo(f, "Shot", {p.x - 3, p.y});
        f.obj("Shot").body()->setVelocity({30, 0});
        f.run(20, 0.02f);
    }
    Fixture f;
};

TEST_F(GroundZombie, LiesDormantWithoutGravityOrCollider) {
    EXPECT_EQ(body().gravityScale(), 0);
    EXPECT_FALSE(collider().enabled());
    EXPECT_TRUE(f.game().layers().collides(10, 10));
    EXPECT_FALSE(f.game().layers().collides(10, 4));
    f.run(50, 0.02f);
    EXPECT_EQ(zombie().time, 0);
    EXPECT_EQ(body().velocity(), (Vec2{0, 0}));
}

TEST_F(GroundZombie, FirePassesThroughADormantZombie) {
    shoot();
    EXPECT_FALSE(zombie().die);
    EXPECT_FALSE(zombie().isDeading);
    EXPECT_GT(f.obj("Shot").position().x, 2) << "flew on through";
}

TEST_F(GroundZombie, RisesForTwoSecondsEvenWhenTheHeroLeavesThenHunts) {
    moveTo(f, "anakarakter", {3, 1});
    f.run(2, 0.02f);
    EXPECT_GT(zombie().time, 0);
    EXPECT_NEAR(body().velocity().y, 6, 1e-3) << "300 × 0.02";
    EXPECT_FALSE(collider().enabled());

    moveTo(f, "anakarakter", {-40, 0});  // leaving does not undo the activation
    int rising = 0;
    while (zombie().time < 2 && rising < 200) {
        f.run(1, 0.02f);
        ++rising;
        if (zombie().time < 2) {
            EXPECT_EQ(body().gravityScale(), 0);
        }
    }
    EXPECT_GE(rising, 97);
    EXPECT_LE(rising, 100);
    f.run(1, 0.02f);
    EXPECT_EQ(body().gravityScale(), 10);
    EXPECT_TRUE(collider().enabled());
    EXPECT_NEAR(body().velocity().x, -8, 1e-3) << "400 × 0.02 toward the hero";
    EXPECT_EQ(f.obj(kZombie).localScale(), (Vec3{-1.5f, 1.5f, 1}));
    EXPECT_TRUE(animBool(f, kZombie, "isWalking"));
}

TEST_F(GroundZombie, StandsWithinATenthOfTheHeroKeepingItsFacing) {
    wakeAndRise();
    f.run(1, 0.02f);
    const Vec3 p = f.obj(kZombie).position();
    // It moves 0.16 left in the next physics step, then stands 0.03 short of the hero.
    moveTo(f, "anakarakter", {p.x - 0.13f, p.y + 20});
    f.run(1, 0.02f);
    EXPECT_EQ(body().velocity().x, 0);
    EXPECT_EQ(f.obj(kZombie).localScale(), (Vec3{-1.5f, 1.5f, 1}));
}

TEST_F(GroundZombie, AttacksWhileTheHeroIsInItsZoneAndKeepsFollowing) {
    wakeAndRise();
    f.run(60, 0.02f);  // lands
    const Vec3 p = f.obj(kZombie).position();
    moveTo(f, "anakarakter", {p.x + 0.5f, p.y});
    f.run(3, 0.02f);
    EXPECT_TRUE(zombie().isAttacking);
    EXPECT_TRUE(animBool(f, kZombie, "isAttacking"));
    EXPECT_FALSE(animBool(f, kZombie, "isWalking"));
    EXPECT_NEAR(body().velocity().x, 8, 0.2);
}

TEST_F(GroundZombie, OneShotKillsAndTheZombieGoesTwoPointFourSecondsLater) {
    wakeAndRise();
    f.run(60, 0.02f);
    shoot();
    ASSERT_TRUE(zombie().isDeading) << "the shot hit through the physics";
    EXPECT_EQ(triggers(f, kZombie, "isDeading"), 1);
    EXPECT_EQ(collider().offset(), (Vec2{0, 1.1f}));
}

TEST_F(GroundZombie, DeathStepsRunAtTheNextFrameAndItsRoutinesTimeTheRemoval) {
    wakeAndRise();
    f.run(60, 0.02f);
    touch(f, kZombie, "zombieControllScript");
    EXPECT_TRUE(zombie().die);
    EXPECT_EQ(collider().offset(), (Vec2{0, 1.1f}));
    EXPECT_FALSE(zombie().isDeading);

    f.run(1, 0.02f);  // the frame call that starts dying
    EXPECT_TRUE(zombie().isDeading);
    EXPECT_FALSE(zombie().die);
    EXPECT_EQ(triggers(f, kZombie, "isDeading"), 1);
    EXPECT_FALSE(animBool(f, kZombie, "isWalking"));
    EXPECT_FALSE(animBool(f, kZombie, "isAttacking"));

    touch(f, kZombie, "zombieControllScript");  // a second hit while dying
    f.run(19, 0.02f);
    EXPECT_EQ(triggers(f, kZombie, "isDeading"), 1);
    EXPECT_TRUE(collider().enabled());
    f.run(1, 0.02f);  // +0.4 s
    EXPECT_EQ(body().gravityScale(), 0);
    EXPECT_EQ(body().velocity(), (Vec2{0, 0}));
    EXPECT_FALSE(collider().enabled());
    EXPECT_EQ(collider().offset(), (Vec2{0, 1.1f}));

    f.run(99, 0.02f);
    EXPECT_TRUE(present(f, kZombie));
    f.run(1, 0.02f);  // +2.4 s
    EXPECT_FALSE(present(f, kZombie));
    moveTo(f, "anakarakter", {0, 1});
    f.run(50, 0.02f);
    for (const auto& line : f.logLines()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace tf
