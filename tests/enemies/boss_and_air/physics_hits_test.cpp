// Hits delivered by the physics rather than by calling the handlers: a shot tagged
// "fire" flies into the boss and into a path flyer's hit receiver.

#include <gtest/gtest.h>

#include "enemies/boss_and_air/EnemyGFX.h"
#include "enemies/boss_and_air/iskeletkontrol.h"
#include "host/body.h"
#include "support/fixture.h"

namespace tf {
namespace {

// Launches a fire shot along the x axis, lets the simulation report its contact to the enemy, and
// then reads the remaining hearts. Both levels are built from the shared templates. At 20 units/s
// the shot can cover 10 units in the half second, enough to reach the boss at 6 and the flyer at
// 4. The expected counts are one below the full 8 and 3.
TEST(HitsThroughThePhysics, AShotIntoTheBossTakesOneHeart) {
    testing::Fixture f;
    f.load(R"({
      "include": ["templates/boss_and_air.json"],
      "objects": [
        {"name": "anakarakter", "tag": "anakarakter", "position": [-6, 0, 0]},
        {"template": "SkeletonBoss", "position": [6, 0, 0]},
        {"name": "Shot", "tag": "fire", "position": [0, 0, 0],
         "body": {"type": "dynamic", "gravityScale": 0, "bullet": true},
         "colliders": [{"shape": "circle", "radius": 0.2}]}]})");
    f.obj("Shot").body()->setVelocity({20, 0});
    f.runSeconds(0.5f, 0.02f);
    EXPECT_EQ(f.comp<iskeletkontrol>("SkeletonBoss/Boss").hearts.cansayisi, 7);
    EXPECT_TRUE(f.obj("SkeletonBoss/Hearts").activeSelf());
}

// The agent's target is overridden with null so that the flyer has no goal to steer to and stays
// in the shot's path. The hit takes the whole route: the receiver's contact flips its flag, and
// EnemyGFX turns the change into one lost heart, 3 to 2.
TEST(HitsThroughThePhysics, AShotIntoTheReceiverCountsOneHitOnTheFlyer) {
    testing::Fixture f;
    f.load(R"({
      "include": ["templates/boss_and_air.json"],
      "objects": [
        {"name": "anakarakter", "tag": "anakarakter", "position": [-20, 0, 0]},
        {"template": "PathFlyer", "position": [4, 0, 0],
         "overrides": {"Bat": {"components": [{"type": "PathAgent", "target": null}]}}},
        {"name": "Shot", "tag": "fire", "position": [0, 0, 0],
         "body": {"type": "dynamic", "gravityScale": 0, "bullet": true},
         "colliders": [{"shape": "circle", "radius": 0.2}]}]})");
    f.obj("Shot").body()->setVelocity({20, 0});
    f.runSeconds(0.5f, 0.02f);
    EXPECT_EQ(f.comp<EnemyGFX>("PathFlyer/Bat/Picture").can, 2);
}

}  // namespace
}  // namespace tf
