// The skeleton boss and its fire: the phase cycle, shots, lane attacks, hits and death.
// Every frame is one fixed step of 0.02 s, so scene time and cycle time stay in step.

#include "enemies/boss_and_air/iskeletkontrol.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemies/boss_and_air/field_access.h"
#include "enemies/boss_and_air/iskeletatesikontrol.h"
#include "host/animator.h"
#include "host/game.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::fieldOf;

constexpr float kStep = 0.02f;

// Some values are set against what the boss does, so that a change shows: the heart count is 3
// where the start call makes it 8, and the shield is up although the boss opens at rest. There are
// five strikes and five crosses but only four ticks, so lane 4 has no tick. The mouth's offset
// (-1, 1) from the boss at (5, 0) puts the fire point at (4, 1).
const char* kBossScene = R"({
  "templates": {
    "BossFire": {"name": "BossFire", "tag": "enemy",
                 "components": [{"type": "iskeletatesikontrol"}]}
  },
  "objects": [
    {"name": "anakarakter", "tag": "anakarakter", "position": [-10, 0, 0]},
    {"name": "Shot", "tag": "fire"},
    {"name": "Boss", "position": [5, 0, 0], "animator": {},
     "components": [{"type": "iskeletkontrol",
       "iskeletkalkani": "Shield", "fire": "BossFire", "fireplace": "Boss/Mouth",
       "yildirimlar": ["Lanes/Y0", "Lanes/Y1", "Lanes/Y2", "Lanes/Y3", "Lanes/Y4"],
       "onaylar": ["Lanes/T0", "Lanes/T1", "Lanes/T2", "Lanes/T3"],
       "carpilar": ["Lanes/X0", "Lanes/X1", "Lanes/X2", "Lanes/X3", "Lanes/X4"],
       "canlar": ["Holder/h1", "Holder/h2", "Holder/h3", "Holder/h4",
                  "Holder/h5", "Holder/h6", "Holder/h7", "Holder/h8"],
       "canyeri": "Holder", "cansayisi": 3}],
     "children": [{"name": "Mouth", "position": [-1, 1, 0]}]},
    {"name": "Shield", "active": true},
    {"name": "Lanes", "children": [
      {"name": "Y0", "active": false}, {"name": "Y1", "active": false}, {"name": "Y2", "active": false},
      {"name": "Y3", "active": false}, {"name": "Y4", "active": false},
      {"name": "T0", "active": false}, {"name": "T1", "active": false}, {"name": "T2", "active": false},
      {"name": "T3", "active": false},
      {"name": "X0", "active": false}, {"name": "X1", "active": false}, {"name": "X2", "active": false},
      {"name": "X3", "active": false}, {"name": "X4", "active": false}]},
    {"name": "Holder", "active": false, "children": [
      {"name": "h1"}, {"name": "h2"}, {"name": "h3"}, {"name": "h4"},
      {"name": "h5"}, {"name": "h6"}, {"name": "h7"}, {"name": "h8"}]}
  ]
})";

class BossTest : public ::testing::Test {
protected:
    void SetUp() override { f.load(kBossScene); }

    iskeletkontrol& boss() { return f.comp<iskeletkontrol>("Boss"); }
    Animator& anim() { return *f.obj("Boss").animator(); }
    bool shown(const std::string& path) { return f.obj(path).activeSelf(); }
    // A reference into the component, so a test can also write it to jump through the cycle: 0
    // begins a fire phase and 7.5 a lane phase.
    float& clock() { return fieldOf<float>(boss(), "time"); }
    void steps(int n) { f.run(n, kStep); }
    // Adding a half rounds to the nearest step; plain truncation could lose one when the float
    // quotient falls just under a whole number.
    void seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }
    // Calls the contact handler directly and runs no step, so whatever the boss does in its update
    // shows only after a following steps(1).
    void hit() { boss().contactBegin(f.obj("Shot")); }
    int copies(const std::string& name) {
        int n = 0;
        // Objects marked for removal may still be in the list, so they are not counted.
        for (const auto& o : f.scene().objects()) n += o->name == name && !o->removing();
        return n;
    }
    int lightning() {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += shown("Lanes/Y" + std::to_string(i));
        return n;
    }
    /// The lane whose tick shows, or −1.
    int tickLane() {
        for (int i = 0; i < 4; ++i)
            if (shown("Lanes/T" + std::to_string(i))) return i;
        return -1;
    }

    testing::Fixture f;
};

TEST_F(BossTest, OpensWithFourAndAHalfSecondsOfRestThenRaisesTheShield) {
    steps(1);
    EXPECT_EQ(boss().hearts.cansayisi, 8) << "the start call overwrites the scene value";
    EXPECT_FALSE(shown("Shield"));
    EXPECT_TRUE(anim().getBool("idle"));
    // With the first step this makes 4.42 s, still short of 4.5; the next 0.2 s carries it to
    // 4.62.
    seconds(4.4f);
    EXPECT_FALSE(shown("Shield"));
    seconds(0.2f);
    EXPECT_TRUE(shown("Shield"));
    EXPECT_TRUE(fieldOf<bool>(boss(), "attack1"));
}

TEST_F(BossTest, FirePhaseShootsAfterTwoAndAHalfSecondsThenEveryNinetyFiveHundredths) {
    // Written before the first step, so the test relies on the start call leaving the clock as it
    // is.
    clock() = 0;  // straight into a fire phase
    std::vector<int> shotSteps;
    // 380 steps are 7.6 s, just past the end of the fire phase at 7.5 s, so the flags of the lane
    // phase can be checked too.
    for (int step = 1; step <= 380; ++step) {
        const int before = anim().triggerCount("attack");
        steps(1);
        if (anim().triggerCount("attack") > before) shotSteps.push_back(step);
    }
    // More than 2.5 s (125 or 126 steps, float sums), then every 48 steps (0.96 s ≥ 0.95)
    // until the phase ends at 7.5 s.
    ASSERT_EQ(shotSteps.size(), 6u);
    EXPECT_GE(shotSteps[0], 125);
    EXPECT_LE(shotSteps[0], 126);
    for (std::size_t i = 1; i < shotSteps.size(); ++i)
        EXPECT_EQ(shotSteps[i] - shotSteps[i - 1], 48);
    EXPECT_TRUE(fieldOf<bool>(boss(), "attack2"));
    EXPECT_TRUE(fieldOf<bool>(boss(), "attack1active"));
    EXPECT_TRUE(shown("Shield")) << "the lane phase leaves the shield up";
    // With the first shot at step 126 the sixth comes at 126 + 5 × 48 = 366, and its fire a tenth
    // of a second later, before step 380. The oldest copy is then about 5 s old, well within its
    // 10 s of life.
    EXPECT_EQ(copies("BossFire"), 6);
}

TEST_F(BossTest, EachFireIsCreatedATenthOfASecondAfterItsShot) {
    // The loop below stops in the very step of the shot; its time limit keeps it from running
    // forever if no shot comes.
    clock() = 0;
    while (anim().triggerCount("attack") == 0 && f.game().time().gameTime < 3) steps(1);
    EXPECT_EQ(copies("BossFire"), 0);
    // Four steps are 0.08 s and six are 0.12 s. The fifth falls right on the tenth of a second,
    // where float sums may go either way, so it is not checked.
    steps(4);
    EXPECT_EQ(copies("BossFire"), 0);
    steps(2);
    EXPECT_EQ(copies("BossFire"), 1);
}

TEST_F(BossTest, FireCopyAppearsAtTheFirePointAndFliesAtTheHeroAlone) {
    clock() = 0;
    // 2.7 s is 135 steps: the shot at 125 or 126 has made its fire, and the next shot is due only
    // some 48 steps after the first.
    seconds(2.6f + 0.1f);
    ASSERT_EQ(copies("BossFire"), 1);
    Object* fire = nullptr;
    for (const auto& o : f.scene().objects())
        if (o->name == "BossFire") fire = o.get();
    ASSERT_NE(fire, nullptr);
    // Fire point (4, 1), hero (−10, 0): nearly straight to the left, 0.4 per step.
    const Vec3 p0 = fire->position();
    steps(1);
    const Vec3 p1 = fire->position();
    EXPECT_NEAR((p1 - p0).length(), 0.4f, 1e-4f);
    EXPECT_LT(p1.x, p0.x);
}

TEST_F(BossTest, LaneAttackMarksOneSafeLaneThenStrikesTheOthers) {
    clock() = 7.5f;
    // The marks come about 1 s into the phase, so there is none at 0.9 s and one at 1.1 s.
    seconds(0.9f);
    EXPECT_EQ(tickLane(), -1);
    seconds(0.2f);
    const int safe = tickLane();
    ASSERT_GE(safe, 0);
    EXPECT_EQ(fieldOf<int>(boss(), "random"), safe);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shown("Lanes/X" + std::to_string(i)), i != safe) << i;
    seconds(7.5f);  // 8.5 s into the phase
    EXPECT_EQ(lightning(), 4);
    EXPECT_FALSE(shown("Lanes/Y" + std::to_string(safe)));
    EXPECT_EQ(tickLane(), -1);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(shown("Lanes/X" + std::to_string(i)));
    // This reaches 11.6 s into the phase, long after the strike, so a trigger fired again in a
    // later step would be counted.
    seconds(3.0f);
    EXPECT_EQ(anim().triggerCount("attack2"), 1) << "once per lane attack";
    seconds(2.0f);  // into the rest phase
    EXPECT_FALSE(shown("Shield"));
    EXPECT_EQ(lightning(), 0);
    EXPECT_EQ(fieldOf<int>(boss(), "attack2sira"), 1);
}

TEST(BossSafeLane, IsOneOfTheFirstFourLanesWhateverTheSeed) {
    bool seen[4] = {};
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        testing::Fixture f;
        f.load(kBossScene);
        // Seeding comes before the first step, so the lane is drawn from this seed. The seeds are
        // fixed, which makes the result the same on every run.
        f.game().random().seed(seed);
        auto& boss = f.comp<iskeletkontrol>("Boss");
        // The boss keeps two timers: this one places it in the lane phase, while attack2time below
        // says how far the lane attack has come.
        fieldOf<float>(boss, "time") = 7.5f + 8.5f;  // lightning due
        fieldOf<float>(boss, "attack2time") = 0.98f;
        // From 0.98 s, three steps pass the 1 s mark, where the safe lane is drawn. Only then may
        // the timer jump to the strike, which spares the lane already chosen.
        f.run(3, kStep);  // markers
        fieldOf<float>(boss, "attack2time") = 8.5f;
        f.run(1, kStep);  // strike
        const int safe = fieldOf<int>(boss, "random");
        ASSERT_GE(safe, 0);
        ASSERT_LE(safe, 3);
        seen[safe] = true;
        EXPECT_TRUE(f.obj("Lanes/Y4").activeSelf()) << "lane 4 always gets lightning";
        EXPECT_FALSE(f.obj("Lanes/Y" + std::to_string(safe)).activeSelf());
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(seen[i]) << "lane " << i << " never safe";
}

TEST_F(BossTest, AHitInTheRestPhaseRaisesTheShieldInTheNextStep) {
    // 0.2 s lies well inside the opening rest, and the start call has set the hearts to 8.
    steps(10);
    ASSERT_FALSE(shown("Shield"));
    hit();
    EXPECT_EQ(boss().hearts.cansayisi, 7);
    EXPECT_EQ(anim().triggerCount("hurt"), 1);
    EXPECT_TRUE(shown("Holder"));
    steps(1);
    EXPECT_TRUE(shown("Shield"));
    EXPECT_EQ(f.scene().byPath("Holder/h8"), nullptr) << "the last heart goes first";
    EXPECT_NE(f.scene().byPath("Holder/h7"), nullptr);
}

TEST_F(BossTest, AHitDuringALaneAttackResumesItLaterOnTheSameLane) {
    clock() = 7.5f;
    // Late enough for the marks at 1 s and far too early for the strike at 8.5 s, so the hit
    // interrupts a half-done attack.
    seconds(1.2f);
    const int safe = tickLane();
    ASSERT_GE(safe, 0);
    const float laneTime = fieldOf<float>(boss(), "attack2time");
    hit();
    steps(1);
    EXPECT_TRUE(fieldOf<bool>(boss(), "attack1"));
    EXPECT_EQ(tickLane(), safe) << "the markers stay through the fire phase";
    // An attack that runs through undisturbed leaves 1 here; 2 goes with one that a hit broke off.
    EXPECT_EQ(fieldOf<int>(boss(), "attack2sira"), 2);
    EXPECT_FLOAT_EQ(fieldOf<float>(boss(), "attack2time"), laneTime);
    seconds(7.6f);  // back in the lane phase
    ASSERT_TRUE(fieldOf<bool>(boss(), "attack2"));
    // The lane timer stood still through the fire phase, so only the remainder is run. The tenth
    // of a second already spent back in the lane phase carries it past 8.5 s.
    seconds(8.5f - laneTime);
    EXPECT_EQ(lightning(), 4);
    EXPECT_FALSE(shown("Lanes/Y" + std::to_string(safe)));
    EXPECT_EQ(fieldOf<int>(boss(), "random"), safe);
}

TEST_F(BossTest, AfterAHitTheFirstShotComesAfterNinetyFiveHundredthsIfOneWasFired) {
    clock() = 0;
    seconds(7.6f);  // shots fired, now in the lane phase
    ASSERT_TRUE(fieldOf<bool>(boss(), "attack2"));
    const int before = anim().triggerCount("attack");
    hit();
    // A first shot normally waits 2.5 s. As shots were fired before, the wait is 0.95 s: nothing
    // at 0.9 s, one shot by 1.0 s.
    seconds(0.9f);
    EXPECT_EQ(anim().triggerCount("attack"), before);
    seconds(0.1f);
    EXPECT_EQ(anim().triggerCount("attack"), before + 1);
}

TEST_F(BossTest, EightHitsCountDownToMinusOneNeverZeroAndRemoveTheBoss) {
    // The start call must run first, since it sets the count to 8 and would undo an earlier hit.
    steps(1);
    for (int n = 7; n >= 1; --n) {
        hit();
        EXPECT_EQ(boss().hearts.cansayisi, n);
        steps(1);
    }
    hit();
    EXPECT_EQ(boss().hearts.cansayisi, -1);
    // The eighth hit triggers "die" in place of "hurt", hence seven and not eight.
    EXPECT_EQ(anim().triggerCount("hurt"), 7);
    EXPECT_EQ(anim().triggerCount("die"), 1);
    EXPECT_FALSE(anim().getBool("idle"));
    hit();  // ignored while dying
    EXPECT_EQ(boss().hearts.cansayisi, -1);
    const float frozen = clock();
    seconds(1.4f);
    EXPECT_FLOAT_EQ(clock(), frozen) << "a dying boss runs no phases";
    EXPECT_NE(f.scene().byPath("Boss"), nullptr);
    // Removal falls between 1.4 and 1.6 s after the last hit, and the heart holder goes with the
    // boss.
    seconds(0.2f);
    EXPECT_EQ(f.scene().byPath("Boss"), nullptr);
    EXPECT_EQ(f.scene().byPath("Holder"), nullptr);
}

TEST_F(BossTest, HeartsStayUpUntilThreeSecondsAfterTheLatestHit) {
    steps(1);
    hit();
    seconds(2.0f);
    hit();
    // Now 4.5 s after the first hit but 2.5 s after the second, so the hearts are still up only if
    // the second hit began the three seconds anew.
    seconds(2.5f);
    EXPECT_TRUE(shown("Holder"));
    seconds(0.6f);
    EXPECT_FALSE(shown("Holder"));
}

// --- the fire on its own ---------------------------------------------------------------

TEST(BossFire, AimsOnceAndKeepsItsDirection) {
    struct Case {
        const char* what;
        Vec3 hero;
        // The fire covers 0.4 a step, so a hero at (3, 4), 5 away, gives 0.4 × 3/5 = 0.24 and 0.4
        // × 4/5 = 0.32.
        Vec3 expectedStep;
    };
    const Case cases[] = {
        {"hero 3-4-5 away", {3, 4, 0}, {0.24f, 0.32f, 0}},
        {"hero on the fire: no direction", {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::Fixture f;
        f.load(R"({"objects": [
            {"name": "anakarakter", "tag": "anakarakter"},
            {"name": "Fire", "components": [{"type": "iskeletatesikontrol"}]}]})");
        // Placed before the first step, because the fire takes its aim once, when it starts. A
        // hero at the same point gives a zero vector, and the fire must then stay put.
        f.obj("anakarakter").setPosition(c.hero);
        f.run(1, kStep);
        const Vec3 p1 = f.obj("Fire").position();
        f.obj("anakarakter").setPosition({-50, -50, 0});  // the fire does not follow
        f.run(1, kStep);
        const Vec3 d = f.obj("Fire").position() - p1;
        EXPECT_NEAR(d.x, c.expectedStep.x, 1e-5f);
        EXPECT_NEAR(d.y, c.expectedStep.y, 1e-5f);
        f.runSeconds(9.8f, kStep);
        EXPECT_NE(f.scene().byPath("Fire"), nullptr);
        f.runSeconds(0.3f, kStep);
        EXPECT_EQ(f.scene().byPath("Fire"), nullptr) << "removed 10 s after its start";
    }
}

TEST_F(BossTest, LightningStruckBeforeAHitStaysUpUntilTheNextRestPhase) {
    clock() = 7.5f;
    seconds(9.0f);  // lightning is up
    ASSERT_EQ(lightning(), 4);
    hit();
    seconds(7.6f);  // a whole fire phase
    EXPECT_EQ(lightning(), 4);
    // The hit set the clock back to a fire phase, so this is 7.6 + 12.8 = 20.4 s into the cycle,
    // just before the rest; the 0.4 s below crosses into it.
    seconds(12.8f);  // and the next lane phase
    EXPECT_EQ(lightning(), 4);
    seconds(0.4f);  // rest
    EXPECT_EQ(lightning(), 0);
}

}  // namespace
}  // namespace tf
