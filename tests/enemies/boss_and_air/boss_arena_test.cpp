// The boss level as the player sees it: its fixed camera holds the whole arena at every
// shape from 4:3 to 21:9, the hero cannot leave it, the lane marks and the boss's hearts
// are drawn inside the view under the widgets at the top, the five lightning strikes are
// five bolts, one a lane, not one block, and the shield keeps the hero's fire off the boss
// (fire once flew under it, and the boss died seven seconds into the fight).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/boss_and_air/field_access.h"
#include "enemies/boss_and_air/iskeletkontrol.h"
#include "host/object.h"
#include "host/scene.h"
#include "support/fixture.h"
#include "support/world_boxes.h"

namespace tf::testing {
namespace {

constexpr float kShapes[] = {4.0f / 3, 16.0f / 9, 21.0f / 9};
// The lowest edge of the widgets at the top (hearts, stars, pause: 100 of 720 pixels).
constexpr float kBandPixels = 100;

class BossArena : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sprites_.ready());
        f_.loadScene("16");
    }
    Box view(float shape) {
        const Object& cam = f_.obj("Main Camera");
        const float half = cam.camera()->orthoSize;
        const Vec2 eye = cam.position().xy();
        return {eye.x - half * shape, eye.y - half, eye.x + half * shape, eye.y + half};
    }
    static float band(const Box& v) { return v.y1 - (v.y1 - v.y0) * kBandPixels / 720; }
    static bool inside(const Box& b, const Box& v) {
        return b.x0 >= v.x0 && b.x1 <= v.x1 && b.y0 >= v.y0 && b.y1 <= v.y1;
    }
    Fixture f_;
    SpriteBoxes sprites_;
};

TEST_F(BossArena, TheWallsAndTheCeilingLieInsideTheViewAtEveryShape) {
    const Box left = colliderBoxes(f_.obj("WallLeft")).at(0);
    const Box right = colliderBoxes(f_.obj("WallRight")).at(0);
    const Box ceiling = colliderBoxes(f_.obj("Ceiling")).at(0);
    const Box arena{left.x1, 0, right.x0, ceiling.y0};
    for (const float shape : kShapes) {
        const Box v = view(shape);
        EXPECT_TRUE(inside(arena, v)) << "at " << shape << " the view " << v.x0 << " … " << v.x1
                                      << " misses the arena " << arena.x0 << " … " << arena.x1;
    }
}

TEST_F(BossArena, TheHeroStaysInTheNarrowestViewWhereverItRunsAndJumps) {
    const Box v = view(4.0f / 3);
    f_.runSeconds(8);  // the opening dialogue: then the hero comes in
    Object& hero = f_.obj("anakarakter");
    ASSERT_TRUE(hero.activeInHierarchy());
    struct Run {
        const char* arrow;
        int form;  // 1 the crow, who jumps again in the air
    };
    for (const Run r :
         {Run{"Controls/left", 0}, Run{"Controls/left", 1}, Run{"Controls/right", 1}}) {
        SCOPED_TRACE(r.arrow);
        f_.click(r.form == 1 ? "Controls/crow" : "Controls/wizard");
        f_.down(r.arrow);
        for (int i = 0; i < 180; ++i) {
            if (i % 20 == 0) f_.click("Controls/jump");
            f_.run(1);
            const Box b = colliderBoxes(hero).at(0);
            ASSERT_TRUE(inside(b, v)) << "the hero at " << hero.position().x << ", "
                                      << hero.position().y << " left the view";
        }
        f_.up(r.arrow);
    }
}

TEST_F(BossArena, MarksAndHeartsAreDrawnInTheViewUnderTheTopWidgets) {
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) shown.push_back("Boss/Lanes/T" + std::to_string(i));
    for (int i = 0; i < 5; ++i) shown.push_back("Boss/Lanes/X" + std::to_string(i));
    for (int i = 0; i < 5; ++i) shown.push_back("Boss/Lanes/Y" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) shown.push_back("Boss/Hearts/h" + std::to_string(i));
    shown.push_back("Boss/Boss");
    f_.obj("Boss/Hearts").setActive(true);
    for (int i = 0; i < 5; ++i) {
        f_.obj("Boss/Lanes/X" + std::to_string(i)).setActive(true);
        f_.obj("Boss/Lanes/Y" + std::to_string(i)).setActive(true);
        if (i < 4) f_.obj("Boss/Lanes/T" + std::to_string(i)).setActive(true);
    }
    for (const float shape : kShapes) {
        const Box v = view(shape);
        for (const std::string& path : shown) {
            Box b;
            ASSERT_TRUE(sprites_.box(f_.obj(path), b, true)) << path;
            EXPECT_TRUE(inside(b, v)) << path << " at " << shape;
            EXPECT_LT(b.y1, band(v)) << path << " at " << shape << " reaches into the widgets";
        }
    }
}

TEST_F(BossArena, TheFiveStrikesAreFiveSeparateBolts) {
    std::vector<Box> bolts;
    for (int i = 0; i < 5; ++i) {
        Object& y = f_.obj("Boss/Lanes/Y" + std::to_string(i));
        Box b;
        ASSERT_TRUE(sprites_.box(y, b));
        bolts.push_back(b);
        // The picture covers the lane's area and no more than that.
        const Box area = colliderBoxes(y, true).at(0);
        EXPECT_NEAR(b.x1 - b.x0, area.x1 - area.x0, 0.05f) << "lane " << i;
        EXPECT_NEAR(b.y1 - b.y0, area.y1 - area.y0, 0.05f) << "lane " << i;
    }
    for (std::size_t i = 0; i < bolts.size(); ++i)
        for (std::size_t j = i + 1; j < bolts.size(); ++j)
            EXPECT_FALSE(bolts[i].overlaps(bolts[j])) << "lanes " << i << " and " << j;
}

TEST_F(BossArena, TheShieldStandsFromTheFloorToTheCeiling) {
    const Object& shield = f_.obj("Boss/Shield");
    const Box b = colliderBoxes(shield).at(0);
    const Box ceiling = colliderBoxes(f_.obj("Ceiling")).at(0);
    const Box left = colliderBoxes(f_.obj("WallLeft")).at(0);
    EXPECT_LE(b.y0, 0.0f);
    EXPECT_GE(b.y1, ceiling.y0);
    // Between the hero's side of the arena and the boss's body.
    const Box boss = colliderBoxes(f_.obj("Boss/Boss")).at(0);
    EXPECT_GT(b.x0, left.x1);
    EXPECT_LE(b.x1, boss.x0);
}

TEST_F(BossArena, FiredAtFromTheStartTheBossReachesItsLanePhaseUnhurt) {
    f_.runSeconds(6.7f);  // the dialogue; then the hero stands where it came in
    iskeletkontrol& boss = f_.comp<iskeletkontrol>("Boss/Boss");
    bool lanes = false;
    for (int shot = 0; shot < 10 && !lanes; ++shot) {
        f_.click("Controls/attack");
        for (int i = 0; i < 48 && !lanes; ++i) {
            f_.run(1);
            lanes = fieldOf<bool>(boss, "attack2");
        }
    }
    EXPECT_TRUE(lanes) << "the lane phase never came";
    EXPECT_EQ(boss.hearts.cansayisi, 8) << "a shot got past the shield";
}

}  // namespace
}  // namespace tf::testing
