/*
 * Checks how the camera trails the hero, how the opening flight hands control over and back, and
 * what the reduced motion setting changes in both. The scenes hold the hero still in the air, so
 * the camera's path depends only on where a test puts the hero. Settings go into the store before
 * loading, and one frame must run before the hero is moved, because that frame fixes the offset
 * the camera keeps. The flight tests then follow the switching off and on of the hero and the
 * camera's triggers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    // Relies on the camera being the first object of the hero's scene. With the hero at (0, 50, 0)
    // the offset becomes (0, 2, −10).
    objects(doc)[0]["position"] = {0, 52, -10};  // the camera, 2 above the hero
    return doc;
}

/// The floating hero's scene with the level camera's flight on `animator` and the
/// level canvas switched off, as a level starts before its flight.
nlohmann::json flyingCamera(const nlohmann::json& animator) {
    auto doc = floatingHero();
    objects(doc)[0]["animator"] = animator;
    objects(doc)[0]["components"] = {
        {{"type", "maincameracontroller"}, {"anakarakter", "anakarakter"}, {"canvas", "Canvas"}}};
    for (auto& o : objects(doc))
        if (o["name"] == "Canvas") o["active"] = false;
    return doc;
}

TEST(HeroCamera, ClosesAnEighthOfTheWayEachLateFrame) {
    Fixture f;
    load(f, floatingHero());
    f.scene().physics().setGravity({0, 0});
    f.run(1);
    auto& hero = f.comp<anakarakterkontrol>("anakarakter");
    EXPECT_EQ(hero.camera.kameraIlkPos, (Vec3{0, 2, -10}));
    f.obj("anakarakter").setPosition({8, 50, 0});
    f.run(1);
    const Vec3 cam1 = f.obj("Main Camera").position();
    EXPECT_NEAR(cam1.x, 1, 1e-4);
    EXPECT_NEAR(cam1.y, 52, 1e-4);
    EXPECT_NEAR(cam1.z, -10, 1e-4);
    f.run(1);
    // After the first frame 7 of the 8 are left, and an eighth of that is 0.875, so the camera
    // stands at 1.875.
    EXPECT_NEAR(f.obj("Main Camera").position().x, 1 + 7.0 / 8, 1e-4);
    // The point the camera is heading for: the hero's new place (8, 50, 0) plus the offset.
    EXPECT_EQ(hero.camera.kameraSonPos, (Vec3{8, 52, -10}));
}

TEST(HeroCamera, NeverFollowsInTheFinalLevel) {
    Fixture f;
    loadAt(f, floatingHero(), 16);
    f.scene().physics().setGravity({0, 0});
    f.run(1);
    // The share of the way closed per frame is 0 in level 16, so even a move of 8 across and 20
    // down leaves the camera where it was.
    EXPECT_EQ(f.comp<anakarakterkontrol>("anakarakter").camera.camerahizi, 0);
    f.obj("anakarakter").setPosition({8, 30, 0});
    f.run(20);
    EXPECT_EQ(f.obj("Main Camera").position(), (Vec3{0, 52, -10}));
}

TEST(HeroCamera, FlightStartsAfter100FramesWhateverTheirLength) {
    for (const float dt : {1.0f / 30, 1.0f / 60}) {
        SCOPED_TRACE(dt);
        const auto doc = flyingCamera(nlohmann::json::object());
        Fixture f;
        f.store().setText("canbir", "var");
        f.store().setText("caniki", "var");
        load(f, doc);
        f.scene().physics().setGravity({0, 0});
        auto& hero = f.comp<anakarakterkontrol>("anakarakter");
        Animator& cam = *f.obj("Main Camera").animator();
        // The wait is counted in frames, not seconds: 100 frames last about 3.3 s at 30 a second
        // and 1.7 s at 60, and in both cases frame 101 starts the flight.
        f.run(100, dt);
        EXPECT_TRUE(hero.enabled());
        EXPECT_EQ(cam.triggerCount("cameraactive"), 0);
        f.run(1, dt);
        EXPECT_FALSE(hero.enabled());
        EXPECT_EQ(cam.triggerCount("cameraactive"), 1);

        // The hero does nothing meanwhile: a hit waits for its return.
        f.comp<kod4>("anakarakter/kod4").attacked = true;
        // 3.95 s and then 0.1 s more bracket the end of the flight at 4 s. The hero stays off a
        // little longer and is back by 4.55 s, and the hit raised meanwhile costs its life one
        // frame later.
        f.runSeconds(3.95f, dt);
        EXPECT_EQ(cam.triggerCount("cameranotactive"), 0);
        EXPECT_EQ(hero.health.cansayisi, 3);
        f.runSeconds(0.1f, dt);
        EXPECT_EQ(cam.triggerCount("cameranotactive"), 1);
        EXPECT_FALSE(hero.enabled());
        f.runSeconds(0.5f, dt);
        EXPECT_TRUE(hero.enabled());
        EXPECT_TRUE(f.obj("Canvas").activeSelf());
        EXPECT_FALSE(cam.enabled);
        f.run(1, dt);
        EXPECT_EQ(hero.health.cansayisi, 2);
        EXPECT_EQ(cam.triggerCount("cameraactive"), 1);  // once per scene load
    }
}

// Reduced motion: the camera eases after the hero, a sixteenth of the way a frame; the
// setting off or unusable is the game's own eighth.
struct CalmCase {
    const char* name;
    // Writes the case's setting; it has to run before the scene is loaded. A plain function
    // pointer is enough because the lambdas capture nothing.
    void (*store)(MemoryStore&);
    float share;
};

TEST(HeroCamera, ReducedMotionClosesASixteenthOfTheWay) {
    const CalmCase cases[] = {
        {"absent", [](MemoryStore&) {}, 1.0f / 8},
        {"off", [](MemoryStore& s) { s.setInt("settings.reduceMotion", 0); }, 1.0f / 8},
        {"on", [](MemoryStore& s) { s.setInt("settings.reduceMotion", 1); }, 1.0f / 16},
        {"a text", [](MemoryStore& s) { s.setText("settings.reduceMotion", "on"); }, 1.0f / 8},
    };
    for (const CalmCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.store(f.store());
        load(f, floatingHero());
        f.scene().physics().setGravity({0, 0});
        f.run(1);
        f.obj("anakarakter").setPosition({8, 50, 0});
        f.run(2);
        // With an eighth the two frames give 1 and 1.875; with a sixteenth 0.5 and 0.5 + 7.5 / 16
        // = 0.96875.
        const float first = 8 * c.share, second = first + (8 - first) * c.share;
        EXPECT_NEAR(f.obj("Main Camera").position().x, second, 1e-4);
        EXPECT_NEAR(f.obj("Main Camera").position().y, 52, 1e-4);
    }
}

// The opening flight of level 2 (its own camera animation): the view sweeps over the
// level, or with reduced motion stays on the hero; the level waits the same either way.
TEST(HeroCamera, ReducedMotionFlightKeepsTheViewOnTheHero) {
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "reduce motion" : "off");
        const auto doc = flyingCamera({{"controller", "flight02"}});
        Fixture f;
        f.store().setText("canbir", "var");
        f.store().setText("caniki", "var");
        if (calm) f.store().setInt("settings.reduceMotion", 1);
        load(f, doc);
        f.scene().physics().setGravity({0, 0});
        auto& hero = f.comp<anakarakterkontrol>("anakarakter");
        f.run(101);
        ASSERT_FALSE(hero.enabled()) << "the flight began";
        const Vec3 start = f.obj("Main Camera").position();
        float farthest = 0;
        // Stops as soon as the hero is back, so the sweep is measured only during the flight. The
        // limit of 270 frames is the 4.5 s at 60 frames a second, and a later return fails the
        // check below.
        for (int i = 0; i < 270 && !hero.enabled(); ++i) {
            f.run(1);
            farthest = std::max(farthest, std::abs(f.obj("Main Camera").position().x - start.x));
        }
        EXPECT_TRUE(hero.enabled()) << "back after 4.5 s";
        EXPECT_EQ(f.obj("Main Camera").animator()->triggerCount("cameranotactive"), 1);
        if (calm) {
            // Exactly 0, with no tolerance: the calm flight may not shift the view sideways even
            // slightly.
            EXPECT_EQ(farthest, 0);
        } else {
            EXPECT_GT(farthest, 20) << "the sweep over the level";
        }
    }
}

}  // namespace
}  // namespace tf::testing
