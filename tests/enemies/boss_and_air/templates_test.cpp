// The level designers' templates of the boss and the airborne enemies: each builds,
// starts and runs a few seconds in a small level without a single error line.

#include <gtest/gtest.h>

#include "enemies/boss_and_air/EnemyGFX.h"
#include "enemies/boss_and_air/iskeletkontrol.h"
#include "support/fixture.h"

namespace tf {
namespace {

TEST(BossAndAirTemplates, EachRunsInASmallLevelWithoutErrors) {
    testing::Fixture f;
    f.load(R"({
      "include": ["templates/boss_and_air.json"],
      "objects": [
        {"name": "anakarakter", "tag": "anakarakter", "layer": 8, "position": [-6, 0, 0],
         "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [1, 2]}]},
        {"name": "Ground", "tag": "yer", "position": [0, -6, 0],
         "colliders": [{"shape": "box", "size": [60, 1]}]},
        {"template": "SkeletonBoss", "position": [12, 0, 0]},
        {"template": "MakeMonsterActive", "position": [-6, 0, 0]},
        {"template": "SmallFlyingMonster", "position": [4, 3, 0]},
        {"template": "VerticalSmallFlyingMonster", "position": [0, 2, 0]},
        {"template": "Ghost", "position": [-2, 4, 0]},
        {"template": "PathFlyer", "position": [6, 4, 0]}
      ]})");
    f.runSeconds(8, 0.02f);
    for (const auto& l : f.logLines()) ADD_FAILURE() << l;
    EXPECT_EQ(f.comp<iskeletkontrol>("SkeletonBoss/Boss").hearts.cansayisi, 8);
    EXPECT_EQ(f.comp<EnemyGFX>("PathFlyer/Bat/Picture").can, 3);
}

}  // namespace
}  // namespace tf
