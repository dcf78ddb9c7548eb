// The trigger zones, boundary sensor, follower and boulder components, through the
// physics: stand-in bodies with the right tags are moved into and out of the areas.

#include <functional>

#include "enemies/ground/aktifyap.h"
#include "enemies/ground/bouldercontrolscript.h"
#include "enemies/ground/devinalanikodu.h"
#include "enemies/ground/follow_offset.h"
#include "enemies/ground/ground_scene.h"
#include "enemies/ground/monsteralanikodu.h"
#include "enemies/ground/sicramakontrolscript.h"
#include "enemies/ground/sinirkontrolscript.h"
#include "enemies/ground/takipactive.h"
#include "enemies/ground/takipedenmonsterkontrol.h"
#include "enemies/ground/zombiealani.h"
#include "enemies/ground/zombiemakeactive.h"

namespace tf {
namespace {

using testing::Fixture;
using namespace testing::ground;

// Moves tagged bodies into and out of trigger areas and checks the flags that the zone components
// keep. The table test puts each zone type alone in a bare scene; the tests after it load whole
// templates to see what a zone passes on to a monster or a target object. The layer tests check
// start calls that change the game's shared collision table, where the order of the calls decides
// the result. The last suite checks that a follower keeps its distance from the object it follows.
struct ZoneCase {
    const char* type;
    const char* sensedTag;
    // True if the flag stays set after the sensed object has left, false if leaving clears it.
    bool latches;
    // Reads the zone's state from the object. The component types expose it under different names,
    // some as a field and some as a function, so each row brings its own reader.
    std::function<bool(Object&)> flag;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.type;
}

class GroundZonePresence : public ::testing::TestWithParam<ZoneCase> {};

// The scene text is built from the row: the zone gets the component under test, and of two bodies
// that start outside it only "Right" carries the sensed tag. Zero gravity keeps the bodies where
// moveTo() puts them, and the few frames after each move give the physics time to report the
// contact.
TEST_P(GroundZonePresence, SetOnEntryClearedOnLeaveUnlessLatching) {
    const ZoneCase& c = GetParam();
    Fixture f;
    f.load(std::string(R"({ "objects": [
        { "name": "Zone", "colliders": [{ "shape": "box", "size": [2, 2], "trigger": true }],
          "components": [{ "type": ")") +
           c.type + R"(" }] },
        { "name": "Wrong", "tag": "Untagged", "position": [10, 0, 0],
          "body": { "type": "dynamic", "gravityScale": 0 }, "colliders": [{ "shape": "box", "size": [0.5, 0.5] }] },
        { "name": "Right", "tag": ")" +
           c.sensedTag + R"(", "position": [20, 0, 0],
          "body": { "type": "dynamic", "gravityScale": 0 }, "colliders": [{ "shape": "box", "size": [0.5, 0.5] }] }
    ] })");
    f.run(2, 0.02f);
    Object& zone = f.obj("Zone");
    EXPECT_FALSE(c.flag(zone));

    moveTo(f, "Wrong", {0, 0});
    f.run(3, 0.02f);
    EXPECT_FALSE(c.flag(zone)) << "an object of another tag is not sensed";

    // The wrong body goes out before the right one comes in, so the flag can only be set by the
    // right one, and the two do not push each other.
    moveTo(f, "Wrong", {10, 0});
    moveTo(f, "Right", {0.3f, 0});
    f.run(3, 0.02f);
    EXPECT_TRUE(c.flag(zone));

    moveTo(f, "Right", {20, 0});
    f.run(3, 0.02f);
    // One comparison serves both kinds: a latching zone must still read true here, the others
    // false.
    EXPECT_EQ(c.flag(zone), c.latches);
}

// The type string and the type inside the lambda must name the same component. The string decides
// what the scene creates, and the lambda uses the result of get() without a null check. The last
// three rows are the latching ones.
INSTANTIATE_TEST_SUITE_P(
    Zones, GroundZonePresence,
    ::testing::Values(
        ZoneCase{"monsteralanikodu", "anakarakter", false,
                 [](Object& o) { return o.get<monsteralanikodu>()->monsteralanibool(); }},
        ZoneCase{"devinalanikodu", "anakarakter", false,
                 [](Object& o) { return o.get<devinalanikodu>()->devinalanibool(); }},
        ZoneCase{"sinirkontrolscript", "sinir", false,
                 [](Object& o) { return o.get<sinirkontrolscript>()->sinirkontrolfunction(); }},
        ZoneCase{"sicramakontrolscript", "justcollider", false,
                 [](Object& o) { return o.get<sicramakontrolscript>()->sicramafunction(); }},
        ZoneCase{"zombiealani", "anakarakter", false,
                 [](Object& o) { return o.get<zombiealani>()->zombiealanifunction(); }},
        ZoneCase{"takipactive", "anakarakter", true,
                 [](Object& o) { return o.get<takipactive>()->takipactivefunction(); }},
        ZoneCase{"bouldercontrolscript", "anakarakter", true,
                 [](Object& o) { return o.get<bouldercontrolscript>()->boulderactive(); }},
        ZoneCase{"zombiemakeactive", "anakarakter", true,
                 [](Object& o) { return o.get<zombiemakeactive>()->zombieactivefunction(); }}),
    [](const auto& info) { return std::string(info.param.type); });

TEST(GroundZones, AttackZoneWritesIntoItsGuardingMonster) {
    Fixture f;
    f.load(sceneWith(R"({ "template": "GuardingMonster", "name": "G", "position": [0, 0.5, 0] })"));
    keepHeroApart(f.game());
    f.run(5, 0.02f);
    auto& monster = f.comp<takipedenmonsterkontrol>("G/Monster");
    auto& zone = f.comp<devinalanikodu>("G/Monster/AttackZone");

    const Vec3 p = f.obj("G/Monster").position();
    // The hero is put right on the monster, since the attack zone is the monster's child and goes
    // where it goes.
    moveTo(f, "anakarakter", {p.x, p.y});
    f.run(2, 0.02f);
    EXPECT_TRUE(zone.devattack);
    EXPECT_TRUE(monster.attack);

    moveTo(f, "anakarakter", {-100, 0});
    f.run(2, 0.02f);
    EXPECT_FALSE(zone.devattack);
    EXPECT_FALSE(monster.attack);
}

// Calls the zone's enter and leave handlers directly, with the flags set by hand to states in
// which nothing should be passed on. No frame runs after the setup, so neither the physics nor an
// update can alter the flags between a call and its check.
TEST(GroundZones, AttackZoneIgnoresARepeatedEntryAndALeaveWhileClear) {
    Fixture f;
    f.load(sceneWith(R"({ "template": "GuardingMonster", "name": "G", "position": [0, 0.5, 0] })"));
    f.run(1, 0.02f);
    auto& monster = f.comp<takipedenmonsterkontrol>("G/Monster");
    auto& zone = f.comp<devinalanikodu>("G/Monster/AttackZone");
    Object& hero = f.obj("anakarakter");

    zone.devattack = true;  // the hero is already inside
    zone.areaEnter(hero);
    EXPECT_FALSE(monster.attack) << "a second entry is not passed on";

    // The two flags are made to disagree on purpose: if the leave were passed on, it would clear
    // the monster's attack.
    zone.devattack = false;
    monster.attack = true;
    zone.areaLeave(hero);
    EXPECT_TRUE(monster.attack) << "a leave while clear is not passed on";
}

// The zone stands alone with no monster to write to. Its own flag must still follow the hero in
// and out, and the log must not mention the monster reference.
TEST(GroundZones, AttackZoneWithoutMonsterOnlyKeepsItsFlag) {
    Fixture f;
    f.load(sceneWith(
        R"({ "name": "Zone", "colliders": [{ "shape": "box", "size": [2, 2], "trigger": true }],
                          "components": [{ "type": "devinalanikodu" }] })"));
    keepHeroApart(f.game());
    f.run(1, 0.02f);
    moveTo(f, "anakarakter", {0, 0});
    f.run(2, 0.02f);
    EXPECT_TRUE(f.comp<devinalanikodu>("Zone").devattack);
    moveTo(f, "anakarakter", {-100, 0});
    f.run(2, 0.02f);
    EXPECT_FALSE(f.comp<devinalanikodu>("Zone").devattack);
    EXPECT_FALSE(f.logged("akillidev")) << "no reference is read without a monster";
}

TEST(GroundZones, ActivationAreaSwitchesItsTargetWithTheHero) {
    Fixture f;
    f.load(sceneWith(R"({ "template": "ActivationArea", "name": "A", "position": [0, 3, 0] })"));
    keepHeroApart(f.game());
    f.run(2, 0.02f);
    EXPECT_FALSE(f.scene().byPath("A/Target")->activeSelf());
    moveTo(f, "anakarakter", {0, 3});
    f.run(2, 0.02f);
    EXPECT_TRUE(f.scene().byPath("A/Target")->activeSelf());
    moveTo(f, "anakarakter", {-100, 0});
    f.run(2, 0.02f);
    EXPECT_FALSE(f.scene().byPath("A/Target")->activeSelf());
}

// The pair of layer 9 with itself still collides after loading and stops only once a frame has
// run, so the boulder's component makes the change, not the scene load. The setting belongs to the
// game's layer table, so it affects whatever else is on layer 9.
TEST(GroundZones, BoulderStopsBouldersCollidingWithEachOther) {
    Fixture f;
    f.load(sceneWith(R"({ "template": "Boulder", "name": "B", "position": [0, 5, 0] })"));
    EXPECT_TRUE(f.game().layers().collides(9, 9));
    f.run(1, 0.02f);
    EXPECT_FALSE(f.game().layers().collides(9, 9));
}

struct LayerOrderCase {
    const char* first;
    const char* second;
    bool enemiesCollide;  ///< layer 10 with itself once both have started
};

void PrintTo(const LayerOrderCase& c, std::ostream* os) {
    *os << c.first << " then " << c.second;
}

class GroundLayerOrder : public ::testing::TestWithParam<LayerOrderCase> {};

// Both objects write the same entry of the layer table: the zombie turns collisions within layer
// 10 on, the other two kinds turn them off. Start calls run in scene order, so the second object
// in the text decides. With the zombie first and the guarding monster second, the entry ends up
// false.
TEST_P(GroundLayerOrder, TheStartCallThatRunsLastWins) {
    // The template's name doubles as the object's name, which keeps the two copies distinct. The
    // caller adds the comma between them and places them 50 apart.
    const auto copy = [](const char* tmpl, float x) {
        return std::string(R"({ "template": ")") + tmpl + R"(", "name": ")" + tmpl +
               R"(", "position": [)" + std::to_string(x) + R"(, 3, 0] })";
    };
    Fixture f;
    f.load(sceneWith(copy(GetParam().first, 0) + ", " + copy(GetParam().second, 50)));
    f.run(1, 0.02f);
    EXPECT_EQ(f.game().layers().collides(10, 10), GetParam().enemiesCollide);
}

// Each pairing appears in both orders, so a result that did not depend on the order would fail one
// of the two rows.
INSTANTIATE_TEST_SUITE_P(Starts, GroundLayerOrder,
                         ::testing::Values(LayerOrderCase{"Zombie", "GuardingMonster", false},
                                           LayerOrderCase{"GuardingMonster", "Zombie", true},
                                           LayerOrderCase{"Zombie", "JumpingFollower", false},
                                           LayerOrderCase{"JumpingFollower", "Zombie", true}));

class GroundFollowOffset : public ::testing::TestWithParam<const char*> {};

// The offset at the start is (1, 3, 0.5) - (2, 1, 0) = (-1, 2, 0.5). With the enemy at (10, -4, 0)
// the holder belongs at (9, -2, 0.5). An offset mirrored along with the enemy's scale would put it
// at x = 11 instead.
TEST_P(GroundFollowOffset, KeepsTheStartOffsetWhenTheFollowedObjectMovesAndTurns) {
    Fixture f;
    f.load(std::string(R"({ "objects": [
        { "name": "Enemy", "position": [2, 1, 0] },
        { "name": "Holder", "position": [1, 3, 0.5],
          "components": [{ "type": ")") +
           GetParam() + R"(", "takipedilen": "Enemy" }] } ] })");
    // This first frame has to run before the enemy moves, because the follower takes its offset
    // from the positions at the start.
    f.run(1);
    ASSERT_NE(f.obj("Holder").component(GetParam()), nullptr) << "made under its own name";
    Object& enemy = f.obj("Enemy");
    enemy.setPosition({10, -4, 0});
    enemy.setLocalScale({-1, 1, 1});
    f.run(1);
    EXPECT_EQ(f.obj("Holder").position(), (Vec3{9, -2, 0.5f}));
    EXPECT_EQ(f.obj("Holder").localScale(), (Vec3{1, 1, 1}));
}

// Two component names, one behaviour: both must pass the same test, and each must be found on the
// object under its own name.
INSTANTIATE_TEST_SUITE_P(Followers, GroundFollowOffset,
                         ::testing::Values("canyericontrol", "alanfollow"));

}  // namespace
}  // namespace tf
