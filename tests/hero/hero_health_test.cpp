/*
 * Checks the hero's hearts, stars, level end and stored lives by handing tagged objects straight
 * to its sensor and reading the results from the hero, the canvas, the store and the recorded
 * scene loads. The sensor changes its own state inside the call, but the hero takes that over in a
 * later frame, so frames have to run between a call and a check on the hero. `Level` prepares the
 * document and store first and loads the scene only in `begin`. The last test leaves the sensor
 * alone and lets the physics find an overlapping enemy.
 */
#include <gtest/gtest.h>

#include "hero/anakarakterkontrol.h"
#include "hero/kod4.h"
#include "hero_scene.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf::testing {
namespace {

// Checks on timers have to leave room for this step: an event due at 3.5 s can show up only on a
// frame boundary.
constexpr float kDt = 0.05f;
constexpr int kSpare = 40;  // a scene index of our own, outside the real row

// The hero with an enemy, a strong enemy, three stars and a finish area lying about; the
// tests hand them to the sensor `kod4` as the physics would.
struct Level {
    Fixture f;
    explicit Level(int index = kSpare, int form = 0) {
        // Both the played index and the one after it need a row in the manifest, because finishing
        // scene 40 asks for scene 41.
        f.game().manifest().add({kSpare, "Spare", "test_empty.json"});
        f.game().manifest().add({kSpare + 1, "Spare2", "test_empty.json"});
        // "var" marks a life that is present; a lost life holds a date and time instead. Tests
        // that need a lost life overwrite these before `begin`.
        if (!f.store().hasKey("canbir")) {
            f.store().setText("canbir", "var");
            f.store().setText("caniki", "var");
        }
        auto doc = heroScene();
        heroObject(doc)["position"] = {0, 50, 0};
        heroComponent(doc)["characterNo"] = form;
        for (const char* o : {"Enemy", "Strong", "Star1", "Star2", "Star3", "Finish"}) {
            const std::string name = o;
            const char* tag = name == "Enemy"    ? "enemy"
                              : name == "Strong" ? "gucluenemy"
                              : name == "Finish" ? "finishplace"
                                                 : "yildiz";
            // The objects have no colliders and sit at x = 500, far from the hero at x = 0, so
            // only an explicit `touch` or `enter` brings them to the sensor.
            objects(doc).push_back({{"name", o}, {"tag", tag}, {"position", {500, 0, 0}}});
        }
        doc_ = doc;
        index_ = index;
    }
    // Store values may be set between construction and `begin`.
    void begin() {
        loadAt(f, doc_, index_);
        // Without gravity the hero stays at its height of 50, and the vertical velocities a test
        // sees come from the hero's own code.
        f.scene().physics().setGravity({0, 0});
        f.run(1, kDt);
    }
    anakarakterkontrol& hero() { return f.comp<anakarakterkontrol>("anakarakter"); }
    kod4& sensor() { return f.comp<kod4>("anakarakter/kod4"); }
    Animator& anim() { return *f.obj("anakarakter").animator(); }
    // A lost heart is removed from the scene, so a failed path lookup means the heart is gone.
    bool heart(int i) {
        return f.scene().byPath("Canvas/canyeri/h" + std::to_string(i)) != nullptr;
    }
    // Ordinary enemies go in through the stay call, which the physics would repeat during a
    // contact; strong enemies, stars and the finish go in through the enter call.
    void touch(const char* name) { sensor().areaStay(f.obj(name)); }
    void enter(const char* name) { sensor().areaEnter(f.obj(name)); }
    // The value -999 means that no load was recorded. It cannot be 0, since 0 is the index of the
    // menu.
    int lastLoad() { return f.game().loads().empty() ? -999 : f.game().loads().back().index; }

    nlohmann::json doc_;
    int index_;
};

// Times since the hit add up over the runs: 0.05, 0.1, 0.7, 3.1 and 4.15 s. Changing one run
// shifts the checks after it.
TEST(HeroHealth, FirstHitTakesAHeartThenFourSecondsOfSafety) {
    Level l;
    l.begin();
    l.hero().abilities.wolfhareketiptal = false;
    l.touch("Enemy");
    // The sensor's own count and the layer switches change within the call, before a frame has
    // run; the hero's copy follows in the next frame.
    EXPECT_EQ(l.sensor().cansayisi, 2);
    EXPECT_FALSE(l.f.game().layers().collides(8, 10));
    EXPECT_FALSE(l.f.game().layers().collides(8, 12));
    EXPECT_FALSE(l.f.game().layers().collides(8, 13));
    // The upward speed is given so that the check below can see the hit set it to zero.
    l.f.obj("anakarakter").body()->setVelocity({3, 3});
    l.f.run(1, kDt);
    EXPECT_EQ(l.hero().health.cansayisi, 2);
    EXPECT_FALSE(l.heart(3));
    EXPECT_TRUE(l.heart(2));
    EXPECT_EQ(l.f.obj("anakarakter").body()->velocity().y, 0);
    EXPECT_TRUE(l.hero().abilities.hurtingbool);
    EXPECT_TRUE(l.anim().getBool("hurtingBool"));
    EXPECT_EQ(l.anim().triggerCount("isHurting"), 1);
    EXPECT_TRUE(l.f.obj("Canvas/canyeri").activeSelf());
    EXPECT_FLOAT_EQ(l.f.obj("anakarakter").sprite()->color.a, 1);
    l.f.run(1, kDt);
    EXPECT_FLOAT_EQ(l.f.obj("anakarakter").sprite()->color.a, 0.5f);  // from 0.08 s on

    l.f.runSeconds(0.6f, kDt);
    EXPECT_FALSE(l.hero().abilities.hurtingbool);
    EXPECT_FALSE(l.anim().getBool("hurtingBool"));
    // At 0.7 s the safe period still runs, so this contact must leave the hearts at 2.
    l.touch("Enemy");  // still safe
    l.f.runSeconds(2.4f, kDt);
    EXPECT_EQ(l.hero().health.cansayisi, 2);
    EXPECT_FALSE(l.f.obj("Canvas/canyeri").activeSelf());  // 3 s after the hit

    // This passes the four-second mark (3.1 + 1.05 = 4.15 s), when the layers collide again and
    // the sprite has its normal colour back.
    l.f.runSeconds(1.05f, kDt);
    EXPECT_TRUE(l.sensor().activetimeforattacked);
    EXPECT_TRUE(l.f.game().layers().collides(8, 10));
    EXPECT_EQ(l.f.obj("anakarakter").sprite()->color, (Color{0.8f, 0.8f, 0.8f, 1}));
    // Still touching after the safe period: a new hit at once.
    l.touch("Enemy");
    l.f.run(1, kDt);
    EXPECT_EQ(l.hero().health.cansayisi, 1);
    EXPECT_FALSE(l.heart(2));
}

// A stored date is the time from which a lost life is counted, and a life takes 20 minutes to
// return. The test clock starts at 10:00:00, so a life dated 09:59:00 is still missing throughout
// the test.
TEST(HeroHealth, ThirdHitKillsSpendsOneLifeAndReloads) {
    // Lives before → the scene loaded 3.5 s after the death.
    const struct {
        const char* first;
        const char* second;
        int loads;
    } cases[] = {
        {"var", "var", kSpare},
        {"2026-12-23 09:59:00", "var", 0},  // the last life is spent: the menu
        {"2026-12-23 09:59:00", "2026-12-23 10:19:00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Level l;
        l.f.store().setText("canbir", c.first);
        l.f.store().setText("caniki", c.second);
        l.begin();
        for (int hit = 0; hit < 2; ++hit) {
            l.touch("Enemy");
            // 4.1 s is just longer than the safe period, so the next touch counts as a new hit.
            l.f.runSeconds(4.1f, kDt);
        }
        l.touch("Enemy");
        l.f.run(1, kDt);
        EXPECT_EQ(l.hero().health.cansayisi, 0);
        EXPECT_TRUE(l.hero().health.finish);
        EXPECT_FALSE(l.heart(1));
        EXPECT_FALSE(l.f.obj("Canvas/pause").button()->interactable);
        EXPECT_TRUE(l.anim().getBool("isFinish"));
        // Shown again in every frame while dead.
        EXPECT_EQ(l.anim().triggerCount("isWizardDie"), 1);
        // One trigger from the death frame plus one from each of these two frames gives 3.
        l.f.run(2, kDt);
        EXPECT_EQ(l.anim().triggerCount("isWizardDie"), 3);
        // The killing hit was not flashed.
        EXPECT_EQ(l.f.obj("anakarakter").sprite()->color.a, 1);
        // More hits after death change nothing.
        l.touch("Enemy");
        l.f.run(1, kDt);
        EXPECT_EQ(l.hero().health.cansayisi, 0);

        const std::string first = l.f.store().getText("canbir");
        const std::string second = l.f.store().getText("caniki");
        // With the first life present, its slot gets the current time, which depends on the frames
        // run, so only its being readable is checked.
        if (std::string(c.first) == "var") {
            EXPECT_TRUE(parseDateTime(first).has_value());
            EXPECT_EQ(second, "var");
        } else if (std::string(c.second) == "var") {
            EXPECT_EQ(first, c.first);
            // The second life queues behind the first: 09:59:00 plus 20 minutes gives 10:19:00,
            // not the time of death.
            EXPECT_EQ(second, "2026-12-23 10:19:00");
        } else {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(second, c.second);
        }
        // The reload or the menu 3.5 s after the death.
        l.f.runSeconds(3.3f, kDt);
        // Three frames have passed since the death frame, so this is 0.15 + 3.3 = 3.45 s after it,
        // just before the load; the next run reaches 3.75 s.
        EXPECT_EQ(l.lastLoad(), -999);
        l.f.runSeconds(0.3f, kDt);
        EXPECT_EQ(l.lastLoad(), c.loads);
    }
}

// The kill and the emptying of the hearts are separate: `finish` is set in the first frame, while
// the count goes 3, 2, 1, 0 over three frames.
TEST(HeroHealth, StrongEnemyTakesOneHeartPerFrameAndOneLife) {
    Level l;
    l.begin();
    l.enter("Strong");
    EXPECT_TRUE(l.sensor().directlydead());
    l.f.run(1, kDt);
    EXPECT_EQ(l.hero().health.cansayisi, 2);
    EXPECT_TRUE(l.hero().health.finish);  // the first blow already kills
    EXPECT_EQ(l.anim().triggerCount("isWizardDie"), 1);
    l.f.run(1, kDt);
    EXPECT_EQ(l.hero().health.cansayisi, 1);
    l.f.run(1, kDt);
    EXPECT_EQ(l.hero().health.cansayisi, 0);
    EXPECT_TRUE(l.hero().health.finish);
    l.f.run(5, kDt);
    EXPECT_EQ(l.hero().health.cansayisi, 0);
    EXPECT_FALSE(l.heart(1) || l.heart(2) || l.heart(3));
    // Three hearts were lost but only one life: the first slot holds a date and the second is
    // untouched.
    EXPECT_TRUE(parseDateTime(l.f.store().getText("canbir")).has_value());
    EXPECT_EQ(l.f.store().getText("caniki"), "var");
    l.f.runSeconds(2, kDt);
    EXPECT_EQ(l.hero().lives.asilcansayisi, 1);
    EXPECT_EQ(l.f.obj("Canvas/lives").text()->text, "1");
}

// Form 2 is the wolf. The howl holds the hero in place, so a hit that left the flag set would
// leave the hero unable to move afterwards.
TEST(HeroHealth, HitEndsTheHowl) {
    Level l(kSpare, 2);
    l.begin();
    l.hero().wolfhowlingkontrol1();
    ASSERT_TRUE(l.hero().abilities.wolfhareketiptal);
    l.touch("Enemy");
    l.f.run(1, kDt);
    EXPECT_FALSE(l.hero().abilities.wolfhareketiptal);
    EXPECT_FALSE(l.hero().abilities.isHowlingBool);
    EXPECT_FALSE(l.anim().getBool("isHowlingBool"));
    EXPECT_FALSE(l.anim().getBool("isHowlingBool2"));
    // Running at full speed shows that the arrows work again, beyond the flags being cleared.
    l.f.down("Canvas/right");
    l.f.run(2, kDt);
    EXPECT_NEAR(l.f.obj("anakarakter").body()->velocity().x, 12, 1e-4);
}

TEST(HeroStars, EachStarCountsTwoInOneStepCancelOut) {
    Level l;
    l.begin();
    l.enter("Star1");
    l.f.run(1, kDt);
    EXPECT_EQ(l.hero().stars.yildizsayisi, 1);
    EXPECT_EQ(l.f.obj("Canvas/yildiz").image()->sprite.name, "ui/star_1");
    EXPECT_EQ(l.f.scene().byPath("Star1"), nullptr);
    // Both stars arrive before the hero's next frame. They are both removed from the scene, yet
    // the count stays at 1 instead of reaching 3.
    l.enter("Star2");
    l.enter("Star3");
    l.f.run(1, kDt);
    EXPECT_EQ(l.hero().stars.yildizsayisi, 1);
    EXPECT_EQ(l.f.scene().byPath("Star2"), nullptr);
    EXPECT_EQ(l.f.scene().byPath("Star3"), nullptr);
}

// With level 6 unlocked, levels 1 to 4 count. The 5 stored for level 2 adds nothing, so the total
// is 3 + 2 + 1 = 6.
TEST(HeroStars, EarlierLevelsCountUpToTwoBelowTheUnlockedOne) {
    Level l;
    l.f.store().setInt("kacincilevel", 6);
    const int stored[] = {3, 5, 2, 1, 3, 3};  // levels 1..6; 5 and 6 are not counted
    for (int i = 0; i < 6; ++i)
        l.f.store().setInt(std::to_string(i + 1) + ".leveldekiyildizlar", stored[i]);
    l.begin();
    EXPECT_EQ(l.hero().stars.toplamyildizsayisi, 6);
}

// Finishing the newest unlocked scene opens the next one and sets its stars to 0; a replay changes
// neither. The record only rises: with 2 stored and 1 taken it stays 2. After scene 15 the star
// total decides between the menu and scene 16.
TEST(HeroLevelEnd, UnlocksRecordsStarsAndLoadsTheNextScene) {
    const struct {
        int scene, unlocked, stored, taken;
        int earlierStars;  // each of the levels 1 … unlocked − 2
        int unlockedAfter, storedAfter, best, nextStarsAfter, loads;
    } cases[] = {
        {kSpare, kSpare, 0, 2, 0, kSpare + 1, 2, 2, 0, kSpare + 1},
        {kSpare, kSpare + 5, 2, 1, 0, kSpare + 5, 2, 2, 3, kSpare + 1},  // a replay
        {15, 15, 0, 3, 2, 16, 3, 3, 0, 0},   // 26 + 3 < 35 stars: the menu
        {15, 15, 0, 1, 3, 16, 1, 1, 0, 16},  // 39 + 1: the final level
        {15, 20, 3, 0, 2, 20, 3, 3, 3, 16},  // 36 + 3 from the record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scene " << c.scene << " taken " << c.taken);
        Level l(c.scene);
        l.f.store().setInt("kacincilevel", c.unlocked);
        l.f.store().setInt(std::to_string(c.scene) + ".leveldekiyildizlar", c.stored);
        // The next scene starts with 3 stars so that a reset to 0 can be told from stars left
        // alone.
        l.f.store().setInt(std::to_string(c.scene + 1) + ".leveldekiyildizlar", 3);
        // The played scene and its successor are skipped to keep the values just set. In the
        // replay row the loop runs to 43 and would otherwise overwrite levels 40 and 41.
        for (int i = 1; i <= c.unlocked - 2; ++i)
            if (i != c.scene && i != c.scene + 1)
                l.f.store().setInt(std::to_string(i) + ".leveldekiyildizlar", c.earlierStars);
        l.begin();
        const char* stars[] = {"Star1", "Star2", "Star3"};
        for (int i = 0; i < c.taken; ++i) {
            l.enter(stars[i]);
            // One frame per star, because two stars taken in the same frame would cancel out.
            l.f.run(1, kDt);
        }
        l.enter("Finish");
        l.f.run(1, kDt);  // the hero copies the flag ...
        EXPECT_TRUE(l.hero().stars.finishplace);
        EXPECT_EQ(l.f.store().getInt("kacincilevel"), c.unlocked);
        l.f.run(1, kDt);  // ... and acts on it one frame later
        EXPECT_EQ(l.f.store().getInt("kacincilevel"), c.unlockedAfter);
        EXPECT_EQ(l.f.store().getInt(std::to_string(c.scene) + ".leveldekiyildizlar"),
                  c.storedAfter);
        EXPECT_EQ(l.hero().stars.geciciyildizsayisi, c.best);
        EXPECT_EQ(l.f.store().getInt(std::to_string(c.scene + 1) + ".leveldekiyildizlar"),
                  c.nextStarsAfter);
        // No hits and no strong-enemy kill after the level end.
        l.touch("Enemy");
        l.enter("Strong");
        // The next scene is loaded 2 s after the end is acted on: nothing yet at 1.9 s, done at
        // 2.05 s.
        l.f.runSeconds(1.9f, kDt);
        EXPECT_EQ(l.hero().health.cansayisi, 3);
        EXPECT_EQ(l.lastLoad(), -999);
        l.f.runSeconds(0.15f, kDt);
        EXPECT_EQ(l.lastLoad(), c.loads);
    }
}

// The record is not frozen when the finish is handled: it is 0 after the end and becomes 1 once
// the late star is counted.
TEST(HeroLevelEnd, StarTakenAfterTheEndStillRaisesTheRecord) {
    Level l;
    l.f.store().setInt("kacincilevel", kSpare);
    l.begin();
    l.enter("Finish");
    l.f.run(2, kDt);
    EXPECT_EQ(l.f.store().getInt(std::to_string(kSpare) + ".leveldekiyildizlar"), 0);
    l.enter("Star1");
    l.f.run(2, kDt);
    EXPECT_EQ(l.f.store().getInt(std::to_string(kSpare) + ".leveldekiyildizlar"), 1);
}

// The life is due 20 minutes after 09:40:05, which is 10:00:05 or 5 s into the run. The checks
// fall at about 4.55 s and 5.55 s.
TEST(HeroLives, LifeComingBackDuringTheLevelShowsAtOnce) {
    Level l;
    l.f.store().setText("canbir", "2026-12-23 09:40:05");  // 19 min 55 s before the start
    l.begin();
    EXPECT_EQ(l.f.obj("Canvas/lives").text()->text, "1");
    l.f.runSeconds(4.5f, kDt);
    EXPECT_EQ(l.f.obj("Canvas/lives").text()->text, "1");
    l.f.runSeconds(1.0f, kDt);
    EXPECT_EQ(l.f.obj("Canvas/lives").text()->text, "2");
    EXPECT_EQ(l.f.store().getText("canbir"), "var");
}

// Text that is no date counts as a returned life. Writing "var" back also ends the logging, since
// later frames find nothing unreadable.
TEST(HeroLives, UnreadableLifeIsGivenBackWithOneLogLine) {
    Level l;
    l.f.store().setText("canbir", "broken");
    l.begin();
    l.f.run(10, kDt);
    EXPECT_EQ(l.hero().lives.asilcansayisi, 2);
    EXPECT_EQ(l.f.store().getText("canbir"), "var");
    int lines = 0;
    for (const auto& line : l.f.logLines())
        if (line.find("\"canbir\"") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace tf::testing

namespace tf::testing {
namespace {

// The enemy overlaps the hero from the start and never leaves, so each new hit must come from
// contact resuming when the safe period ends. Hearts are checked at 0.1, 3.9, 4.3 and 8.5 s.
TEST(HeroHealth, EnemyStayingInTheSensorHitsAgainEachTimeTheSafetyEnds) {
    auto doc = heroScene();
    objects(doc).push_back(
        {{"name", "Bush"},
         {"tag", "enemy"},
         {"layer", 10},
         {"position", {0, 1, 0}},
         {"colliders", {{{"shape", "box"}, {"size", {1, 1}}, {"trigger", true}}}}});
    Fixture f;
    f.store().setText("canbir", "var");
    f.store().setText("caniki", "var");
    load(f, doc);
    auto& hero = f.comp<anakarakterkontrol>("anakarakter");
    f.runSeconds(0.1f, 0.02f);
    EXPECT_EQ(hero.health.cansayisi, 2);
    f.runSeconds(3.8f, 0.02f);
    EXPECT_EQ(hero.health.cansayisi, 2);
    f.runSeconds(0.4f, 0.02f);
    EXPECT_EQ(hero.health.cansayisi, 1);
    f.runSeconds(4.2f, 0.02f);
    EXPECT_EQ(hero.health.cansayisi, 0);
    EXPECT_TRUE(hero.health.finish);
}

}  // namespace
}  // namespace tf::testing
