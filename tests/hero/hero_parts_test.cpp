#include <gtest/gtest.h>

#include <optional>

#include "hero/hero_health.h"
#include "hero/level_motion.h"

namespace tf::testing {
namespace {

// What one frame's reading of the hit sensor does to the level hero, from the state the
// hearts are in. A hit is a change of the sensor's toggle since the last one handled.
TEST(HeroHealthJudge, HitsHurtUntilTheLastHeartAndAStrongEnemyKillsAtOnce) {
    using Blow = HeroHealth::Blow;
    struct Case {
        const char* what;
        int hearts;
        bool toggled;
        bool strong;
        Blow blow;
    } cases[] = {
        {"no hit", 3, false, false, Blow::None},
        {"a hit with hearts to spare", 3, true, false, Blow::Hurt},
        {"a hit with two hearts", 2, true, false, Blow::Hurt},
        {"the last heart's hit", 1, true, false, Blow::Death},
        {"a strong enemy at full hearts", 3, false, true, Blow::Death},
        {"a strong enemy together with a hit", 3, true, true, Blow::Hurt},
        {"a strong enemy at the last heart", 1, false, true, Blow::Death},
        {"a hit with no heart left stays pending", 0, true, false, Blow::None},
        {"a strong enemy with no heart left", 0, false, true, Blow::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroHealth h;
        h.cansayisi = c.hearts;
        h.takeToggle(false);
        EXPECT_EQ(h.judge(c.toggled, c.strong), c.blow);
        EXPECT_EQ(h.attackedcode4after, c.toggled);
        EXPECT_EQ(h.gucluenemy, c.strong);
        // Judging handles nothing: the hit stays pending until a blow is dealt.
        EXPECT_FALSE(h.attackedcode4before);
    }
}

TEST(HeroHealthJudge, TheSameToggleTwiceIsOneHit) {
    HeroHealth h;
    h.takeToggle(true);
    EXPECT_EQ(h.judge(true, false), HeroHealth::Blow::None);
    EXPECT_EQ(h.judge(false, false), HeroHealth::Blow::Hurt);
}

TEST(HeroHealthDeath, TheDeathFrameIsSeenOnceAndStays) {
    HeroHealth h;
    EXPECT_FALSE(h.die());
    h.onetime = true;
    EXPECT_TRUE(h.die());
    EXPECT_TRUE(h.finish);
    EXPECT_FALSE(h.onetime);
    EXPECT_FALSE(h.die());  // the life is spent once
    EXPECT_TRUE(h.finish);
}

// The force of a jump press from what the last grounding left, without the assist.
TEST(LevelMotionJump, ThePressTakesTheForceTheGroundGave) {
    struct Case {
        const char* what;
        bool allowed;
        bool small;
        bool large;
        std::optional<float> force;
    } cases[] = {
        {"ordinary ground", true, false, true, LevelMotion::kLargeJump},
        {"inside the special area", true, true, false, LevelMotion::kSmallJump},
        {"the crow in the air", true, false, true, LevelMotion::kLargeJump},
        {"in the air as wizard or wolf", false, false, false, std::nullopt},
        {"allowed with no force set", true, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelMotion m;
        m.sicramaactive = c.allowed;
        m.x1 = c.small;
        m.x2 = c.large;
        EXPECT_EQ(m.takeJump(), c.force);
    }
}

}  // namespace
}  // namespace tf::testing
