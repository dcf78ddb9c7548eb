// Stalled frames: a phone that hangs for a moment hands the game frame times up to a
// third of a second (longer ones are clamped there). The hero must still stand on its
// ground and its fire must still hit what it flies into.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "../hero/hero_scene.h"
#include "enemies/ground/MonsterScript.h"
#include "host/animator.h"
#include "host/body.h"

namespace tf::testing {
namespace {

struct Case {
    const char* name;
    float dt;  ///< frame time; 0 for a random mix of 1/60 .. 1/3 s
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class BadFrameTimes : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        auto doc = heroScene();
        doc["include"] = {"templates/ground_enemies.json"};
        objects(doc).push_back(
            {{"template", "PatrollingMonster"}, {"name", "Target"}, {"position", {9, 1.5, 0}}});
        load(f, doc);
        // Held still (its walk speed follows the frame time), so it stays where the
        // shot must find it.
        f.comp<MonsterScript>("Target/Monster").stop = 0;
    }
    float nextDt() {
        if (GetParam().dt > 0) return GetParam().dt;
        return std::uniform_real_distribution<float>(1.0f / 60, 1.0f / 3)(rng);
    }
    // Frames of the case's length for `seconds`; the lowest the hero's centre got.
    float runFor(float seconds) {
        float low = 1e9f;
        for (float t = 0; t < seconds;) {
            const float dt = nextDt();
            f.run(1, dt);
            t += std::min(dt, 1.0f / 3);
            low = std::min(low, f.obj("anakarakter").position().y);
        }
        return low;
    }

    Fixture f;
    std::mt19937 rng{3};
};

TEST_P(BadFrameTimes, HeroStaysOnTheGroundAndItsFireHits) {
    // The hero starts standing on "yer" (top at y = 0, capsule 2 high).
    const float low = runFor(1.5f);
    Object& hero = f.obj("anakarakter");
    EXPECT_GT(low, 0.8f) << "the hero sank into the ground";
    EXPECT_NEAR(hero.position().y, 1.0f, 0.1f);
    EXPECT_NEAR(hero.body()->velocity().y, 0, 0.2f);

    Object& monster = f.obj("Target/Monster");
    const int hearts = monster.get<MonsterScript>()->hearts.cansayisi;
    f.click("Canvas/attack");
    // The 0.45 s before the shot and its first frame end on frame boundaries: with
    // third-of-a-second frames the hit comes about 2 s after the press.
    runFor(3.0f);
    EXPECT_EQ(monster.animator()->triggerCount("isHurting"), 1);
    EXPECT_NE(monster.get<MonsterScript>()->hearts.cansayisi, hearts);
    // Running along the ground through stalls.
    f.down("Canvas/right");
    EXPECT_GT(runFor(0.8f), 0.8f);
    EXPECT_GT(hero.position().x, 1.0f);
    EXPECT_NEAR(hero.position().y, 1.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Frames, BadFrameTimes,
                         ::testing::Values(Case{"even60", 1.0f / 60}, Case{"tenth", 0.1f},
                                           Case{"third", 1.0f / 3}, Case{"fullSecond", 1.0f},
                                           Case{"mixed", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf::testing
