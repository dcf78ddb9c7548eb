/*
 * Checks how the hero reacts to what it touches, and how the small sensors turn tagged contacts
 * into flags. The first two tests change the small hero level before loading it, hold the right
 * button down and run fixed steps, so places follow from speed times time. The last test has no
 * bodies: it calls contactBegin and contactEnd by hand on one object that carries four sensors.
 */
#include <gtest/gtest.h>

#include "hero/anakarakterkontrol.h"
#include "hero/contact_sensor.h"
#include "hero/deadingfromcollider.h"
#include "hero/kod5.h"
#include "hero/othergravitycontroll.h"
#include "hero_scene.h"
#include "host/body.h"

namespace tf::testing {
namespace {

// Fifty steps make a second, so at 12 units/s the hero covers 0.24 units a step.
constexpr float kStep = 0.02f;

TEST(HeroSensor, SmallForceAreaWhileTheHeroIsInside) {
    auto doc = heroScene();
    // The hero's sensor is 1.2 wide, so at x 0 it reaches to 0.6 and the run starts outside the
    // area.
    for (auto& o : objects(doc))
        if (o["name"] == "othergravitycontroll") o["position"] = {6, 1, 0};  // 1 … 11
    Fixture f;
    load(f, doc);
    auto& hero = f.comp<anakarakterkontrol>("anakarakter");
    f.run(10, kStep);
    EXPECT_FALSE(hero.motion.othergravitycontroll);
    EXPECT_EQ(f.obj("anakarakter").body()->gravityScale(), 20);
    f.down("Canvas/right");
    f.run(20, kStep);  // 12 units/s: well inside after 0.4 s
    EXPECT_TRUE(f.comp<othergravitycontroll>("othergravitycontroll").gravityetkin());
    EXPECT_TRUE(hero.motion.othergravitycontroll);
    EXPECT_TRUE(hero.motion.x1);
    EXPECT_EQ(f.obj("anakarakter").body()->gravityScale(), 1);
    // Eighty steps with the button down are about 80 * 0.24 = 19.2 units: past the area's end at
    // 11, yet still on the ground, which ends at 20.
    f.run(60, kStep);
    EXPECT_FALSE(hero.motion.othergravitycontroll);
    EXPECT_TRUE(hero.motion.x2);
}

TEST(HeroSensor, WaterStopsTheHeroEveryStepItTouches) {
    auto doc = heroScene();
    objects(doc).push_back({{"name", "Water"},
                            {"position", {0, 0.25, 0}},
                            {"body", {{"type", "static"}}},
                            {"colliders", {{{"shape", "box"}, {"size", {4, 0.5}}}}},
                            {"components", {{{"type", "sukontrol"}}}}});
    // The water's top is at 0.25 + 0.25 = 0.5 and the capsule is 2 tall, so a centre at 1.5 sets
    // the feet on it.
    heroObject(doc)["position"] = {0, 1.5, 0};
    Fixture f;
    load(f, doc);
    f.run(20, kStep);
    f.down("Canvas/right");
    f.run(3, kStep);
    // The step drives the hero, the contact after the physics step stops it again.
    EXPECT_EQ(f.obj("anakarakter").body()->velocity().x, 0);
    f.run(30, kStep);
    EXPECT_GT(f.obj("anakarakter").position().x, 2.5);  // off the water it runs again
    EXPECT_NEAR(f.obj("anakarakter").body()->velocity().x, 12, 0.1);
}

TEST(HeroSensor, ContactFlagsOfTheSmallSensors) {
    nlohmann::json doc = {{"objects",
                           {{{"name", "A"},
                             {"components",
                              {{{"type", "kod2"}},
                               {{"type", "kod3"}},
                               {{"type", "kod5"}},
                               {{"type", "deadingfromcollider"}}}}},
                            {{"name", "Ground"}, {"tag", "yer"}},
                            {{"name", "Enemy"}, {"tag", "enemy"}},
                            {{"name", "Fire"}, {"tag", "fire"}}}}};
    Fixture f;
    load(f, doc);
    f.run(1);
    // One class under two names: each copy answers to the name it was made under.
    auto sensor = [&](const char* name) -> ContactSensor& {
        // A lookup by class could not tell kod2 from kod3, so the name picks the copy and the cast
        // checks its class.
        auto* c = dynamic_cast<ContactSensor*>(f.obj("A").component(name));
        if (!c) throw std::runtime_error(std::string("A has no ") + name);
        EXPECT_STREQ(c->typeName(), name);
        return *c;
    };
    auto& k2 = sensor("kod2");
    auto& k3 = sensor("kod3");
    ASSERT_NE(&k2, &k3);
    auto& k5 = f.comp<kod5>("A");
    auto& d = f.comp<deadingfromcollider>("A");
    // The ground's tag must raise the grounded flags and the enemy's the die flags, while
    // deadingfromcollider answers to neither.
    for (Component* c : std::initializer_list<Component*>{&k2, &k3, &k5, &d}) {
        c->contactBegin(f.obj("Ground"));
        c->contactBegin(f.obj("Enemy"));
    }
    EXPECT_TRUE(k2.groundedcode() && k3.groundedcode() && k5.groundedcode());
    EXPECT_TRUE(k2.diecode() && k3.diecode());
    EXPECT_FALSE(d.deading());
    for (Component* c : std::initializer_list<Component*>{&k2, &k3, &k5, &d}) {
        c->contactEnd(f.obj("Ground"));
        c->contactBegin(f.obj("Fire"));
    }
    EXPECT_FALSE(k2.groundedcode() || k3.groundedcode() || k5.groundedcode());
    EXPECT_TRUE(k2.diecode() && k3.diecode());  // never cleared
    EXPECT_TRUE(d.deading());
}

}  // namespace
}  // namespace tf::testing
