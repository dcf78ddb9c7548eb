// The hearts-holder arrangement, one table over every ground enemy with hearts: when
// the holder is first hidden, which triggers a hit fires, how long the holder shows
// after the latest hit, and the removal of enemy and holder after the killing hit.

#include "enemies/ground/MonsterScript.h"
#include "enemies/ground/ground_scene.h"
#include "enemies/hearted_enemy.h"

namespace tf {
namespace {

using testing::Fixture;
using namespace testing::ground;

// Loads one copy of an enemy template per table row, strikes it through touch() and reads the
// outcome from the shared HeartedEnemy base, the animator triggers and the scene tree. SetUp names
// the copy "E", and the paths under "E/" in the rows and tests depend on that name. Time is
// counted in frames of 0.02 s, and tests that need a hidden holder to start from call settle()
// first. A separate test at the end covers a MonsterScript that has no hearts.
struct HeartsCase {
    const char* tmpl;
    const char* enemy;  ///< path of the enemy in the copy "E"
    const char* type;
    const char* hurt;
    const char* death;
    int hiddenAfterFrames;  ///< frames of 0.02 s after the start frame
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside HeartsCase.
void PrintTo(const HeartsCase& c, std::ostream* os) {
    *os << c.type;
}

// The component is looked up by the row's type name and cast to the shared base, so one test body
// can read any row's count. A failed cast records a failure and gives 0, a count that no test here
// expects.
int health(Fixture& f, const HeartsCase& c) {
    auto* enemy = dynamic_cast<HeartedEnemy*>(f.obj(c.enemy).component(c.type));
    EXPECT_NE(enemy, nullptr) << c.type << " is not a hearted enemy";
    return enemy ? enemy->hearts.cansayisi : 0;
}

class GroundHearts : public ::testing::TestWithParam<HeartsCase> {
protected:
    void SetUp() override {
        const HeartsCase& c = GetParam();
        f.load(sceneWith(std::string(R"({ "template": ")") + c.tmpl +
                         R"(", "name": "E", "position": [0, 2, 0] })"));
        keepHeroApart(f.game());
    }
    bool holderShown() { return f.obj("E/Hearts").activeSelf(); }
    /// Past every enemy's first hiding of the holder.
    void settle() { f.run(160, 0.02f); }
    void hit(const std::string& with = "Fire") {
        touch(f, GetParam().enemy, GetParam().type, with);
    }

    Fixture f;
};

// With 5, the holder must still show after the start frame and 4 more, and be hidden one frame
// later. With 0, it must be hidden by the end of the start frame itself, so there is no earlier
// moment to check.
TEST_P(GroundHearts, HolderIsFirstHiddenOnTime) {
    const int n = GetParam().hiddenAfterFrames;
    f.run(1, 0.02f);  // the start frame
    if (n > 0) {
        f.run(n - 1, 0.02f);
        EXPECT_TRUE(holderShown());
        f.run(1, 0.02f);
    }
    EXPECT_FALSE(holderShown());
}

TEST_P(GroundHearts, ThreeHeartsHurtTwiceThenDieAndGoWithTheHolder) {
    const HeartsCase& c = GetParam();
    settle();
    EXPECT_EQ(health(f, c), 3);

    hit();
    f.run(1, 0.02f);
    EXPECT_TRUE(holderShown());
    EXPECT_FALSE(present(f, "E/Hearts/h3")) << "hearts vanish from the end";
    EXPECT_TRUE(present(f, "E/Hearts/h2"));
    EXPECT_EQ(health(f, c), 2);
    EXPECT_EQ(triggers(f, c.enemy, c.hurt), 1);

    hit();
    f.run(1, 0.02f);
    EXPECT_FALSE(present(f, "E/Hearts/h2"));
    EXPECT_EQ(triggers(f, c.enemy, c.hurt), 2);
    EXPECT_EQ(triggers(f, c.enemy, c.death), 0);

    // No frame runs between this hit and the next three checks, so the count and the death trigger
    // must change within the contact itself. The count ends at -1, not 0, and the killing hit adds
    // no hurt trigger.
    hit();
    EXPECT_EQ(health(f, c), -1);
    EXPECT_EQ(triggers(f, c.enemy, c.hurt), 2);
    EXPECT_EQ(triggers(f, c.enemy, c.death), 1);
    f.run(74, 0.02f);
    EXPECT_FALSE(present(f, "E/Hearts/h1"));
    EXPECT_TRUE(present(f, c.enemy));
    EXPECT_TRUE(present(f, "E/Hearts"));
    f.run(1, 0.02f);  // 1.5 s after the killing hit
    EXPECT_FALSE(present(f, c.enemy));
    EXPECT_FALSE(present(f, "E/Hearts"));
}

TEST_P(GroundHearts, HolderShowsUntilThreeSecondsAfterTheLatestHit) {
    settle();
    ASSERT_FALSE(holderShown());
    hit();  // "0 s"
    f.run(100, 0.02f);
    EXPECT_TRUE(holderShown());
    hit();  // "2 s": the first hit's hiding is cancelled
    f.run(50, 0.02f);
    EXPECT_TRUE(holderShown()) << "still shown at 3 s";
    // 50 + 99 frames make 2.98 s since the second hit, one frame short of the hiding.
    f.run(99, 0.02f);
    EXPECT_TRUE(holderShown());
    f.run(1, 0.02f);  // 5 s
    EXPECT_FALSE(holderShown());
}

TEST_P(GroundHearts, HitWithoutHeartsLeftOnlyShowsTheHolder) {
    const HeartsCase& c = GetParam();
    settle();
    hit();
    hit();
    hit();
    f.run(1, 0.02f);
    // Hidden by hand because the earlier hits left it showing; otherwise the check after the
    // fourth hit would prove nothing.
    f.obj("E/Hearts").setActive(false);
    hit();  // while dying
    EXPECT_TRUE(holderShown());
    EXPECT_EQ(health(f, c), -1);
    EXPECT_EQ(triggers(f, c.enemy, c.hurt), 2);
    EXPECT_EQ(triggers(f, c.enemy, c.death), 1);
    // With the single frame above, this makes 75 frames, 1.5 s after the killing hit. A removal
    // timed anew from the fourth hit would still be one frame away.
    f.run(74, 0.02f);
    EXPECT_FALSE(present(f, c.enemy)) << "no second death postpones the removal";
}

TEST_P(GroundHearts, ItsZonesAndHolderFollowersStayQuietOnceItIsGone) {
    settle();
    for (int i = 0; i < 3; ++i) hit();
    f.run(100, 0.02f);
    ASSERT_FALSE(present(f, GetParam().enemy));
    moveTo(f, "anakarakter", {0, 2});  // into whatever zones are left
    f.run(50, 0.02f);
    for (const auto& line : f.logLines()) ADD_FAILURE() << line;
}

TEST_P(GroundHearts, OtherContactsChangeNothing) {
    const HeartsCase& c = GetParam();
    settle();
    hit("Rock");
    hit("anakarakter");
    f.run(1, 0.02f);
    EXPECT_FALSE(holderShown());
    EXPECT_EQ(health(f, c), 3);
    EXPECT_EQ(triggers(f, c.enemy, c.hurt), 0);
}

// 150 frames are 3 s. settle() runs 160, so a row with a later first hiding needs a longer
// settle() too. The type names become test name suffixes and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Enemies, GroundHearts,
    ::testing::Values(HeartsCase{"PatrollingMonster", "E/Monster", "MonsterScript", "isHurting",
                                 "isDeading", 5},
                      HeartsCase{"Giant", "E/Giant", "devhareket", "isHurting", "isDeading", 0},
                      HeartsCase{"GuardingMonster", "E/Monster", "takipedenmonsterkontrol",
                                 "hurting", "die", 150},
                      HeartsCase{"JumpingFollower", "E/Monster", "takipedenmonsterkontrol2",
                                 "hurting", "die", 150}),
    [](const auto& info) { return std::string(info.param.type); });

// The empty "canlar" list is the point of this scene. The 100 frames after the hits are 2 s,
// longer than the 1.5 s after which a killed enemy is removed in the tests above.
TEST(GroundHearts, EnemyWithoutHeartsCannotBeKilled) {
    Fixture f;
    f.load(sceneWith(
        R"({ "name": "M", "animator": {}, "body": { "type": "dynamic", "gravityScale": 0 },
                          "position": [0, 5, 0],
                          "components": [{ "type": "MonsterScript", "canyeri": "H", "canlar": [],
                                           "flyingmonsteralani": "Z" }] },
                        { "name": "H" },
                        { "name": "Z", "components": [{ "type": "monsteralanikodu" }] })"));
    f.run(10, 0.02f);
    for (int i = 0; i < 3; ++i) touch(f, "M", "MonsterScript");
    f.run(100, 0.02f);
    EXPECT_TRUE(present(f, "M"));
    EXPECT_FALSE(f.comp<MonsterScript>("M").isDeading);
    EXPECT_EQ(triggers(f, "M", "isDeading"), 0);
}

}  // namespace
}  // namespace tf
