#include <gtest/gtest.h>

#include "hero/anakarakterkontrol.h"
#include "hero/kod4.h"
#include "hero/maincameracontroller.h"
#include "hero_scene.h"
#include "host/animator.h"
#include "host/body.h"

namespace tf::testing {
namespace {

nlohmann::json floatingHero() {
    auto doc = heroScene();
    heroObject(doc)["position"] = {0, 50, 0};
    objects(doc)[0]["position"] = {0, 52, -10};  // the camera, 2 above the hero
    return doc;
}

TEST(HeroCamera, ClosesAnEighthOfTheWayEachLateFrame) {
    Fixture f;
    load(f, floatingHero());
    f.scene().physics().setGravity({0, 0});
    f.run(1);
    auto& hero = f.comp<anakarakterkontrol>("anakarakter");
    EXPECT_EQ(hero.kameraIlkPos, (Vec3{0, 2, -10}));
    f.obj("anakarakter").setPosition({8, 50, 0});
    f.run(1);
    const Vec3 cam1 = f.obj("Main Camera").position();
    EXPECT_NEAR(cam1.x, 1, 1e-4);
    EXPECT_NEAR(cam1.y, 52, 1e-4);
    EXPECT_NEAR(cam1.z, -10, 1e-4);
    f.run(1);
    EXPECT_NEAR(f.obj("Main Camera").position().x, 1 + 7.0 / 8, 1e-4);
    EXPECT_EQ(hero.kameraSonPos, (Vec3{8, 52, -10}));
}

TEST(HeroCamera, NeverFollowsInTheFinalLevel) {
    Fixture f;
    loadAt(f, floatingHero(), 16);
    f.scene().physics().setGravity({0, 0});
    f.run(1);
    EXPECT_EQ(f.comp<anakarakterkontrol>("anakarakter").camerahizi, 0);
    f.obj("anakarakter").setPosition({8, 30, 0});
    f.run(20);
    EXPECT_EQ(f.obj("Main Camera").position(), (Vec3{0, 52, -10}));
}

TEST(HeroCamera, FlightStartsAfter100FramesWhateverTheirLength) {
    for (const float dt : {1.0f / 30, 1.0f / 60}) {
        SCOPED_TRACE(dt);
        auto doc = floatingHero();
        objects(doc)[0]["animator"] = nlohmann::json::object();
        objects(doc)[0]["components"] = {{{"type", "maincameracontroller"},
                                          {"anakarakter", "anakarakter"},
                                          {"canvas", "Canvas"}}};
        for (auto& o : objects(doc))
            if (o["name"] == "Canvas") o["active"] = false;
        Fixture f;
        f.store().setText("canbir", "var");
        f.store().setText("caniki", "var");
        load(f, doc);
        f.scene().physics().setGravity({0, 0});
        auto& hero = f.comp<anakarakterkontrol>("anakarakter");
        Animator& cam = *f.obj("Main Camera").animator();
        f.run(100, dt);
        EXPECT_TRUE(hero.enabled());
        EXPECT_EQ(cam.triggerCount("cameraactive"), 0);
        f.run(1, dt);
        EXPECT_FALSE(hero.enabled());
        EXPECT_EQ(cam.triggerCount("cameraactive"), 1);

        // The hero does nothing meanwhile: a hit waits for its return.
        f.comp<kod4>("anakarakter/kod4").attacked = true;
        f.runSeconds(3.95f, dt);
        EXPECT_EQ(cam.triggerCount("cameranotactive"), 0);
        EXPECT_EQ(hero.cansayisi, 3);
        f.runSeconds(0.1f, dt);
        EXPECT_EQ(cam.triggerCount("cameranotactive"), 1);
        EXPECT_FALSE(hero.enabled());
        f.runSeconds(0.5f, dt);
        EXPECT_TRUE(hero.enabled());
        EXPECT_TRUE(f.obj("Canvas").activeSelf());
        EXPECT_FALSE(cam.enabled);
        f.run(1, dt);
        EXPECT_EQ(hero.cansayisi, 2);
        EXPECT_EQ(cam.triggerCount("cameraactive"), 1);  // once per scene load
    }
}

}  // namespace
}  // namespace tf::testing
