#include <gtest/gtest.h>

#include <cmath>

#include "hero/anakarakterkontrol.h"
#include "hero/gravitycontrol.h"
#include "hero/othergravitycontroll.h"
#include "hero_scene.h"
#include "host/body.h"

namespace tf::testing {
namespace {

constexpr float kStep = 0.02f;

// The hero floats with the world's gravity off and the test says when it stands on a
// ground, so a jump shows as the one step's worth of speed the push gives (force / mass
// × step: 12 for the big jump, 5 for the small one).
struct Hovering {
    Fixture f;
    Hovering(int form, bool assist) {
        auto doc = heroScene();
        heroObject(doc)["position"] = {0, 50, 0};
        heroComponent(doc)["characterNo"] = form;
        f.store().setInt("soundon", 1);
        if (assist) f.store().setInt("settings.forgivingJumps", 1);
        load(f, doc);
        f.scene().physics().setGravity({0, 0});
    }
    void ground(bool yer, bool area = false) {
        f.comp<gravitycontrol>("yer").thereisgravity = yer;
        f.comp<othergravitycontroll>("othergravitycontroll").gravity = area;
    }
    int steps(float seconds) { return static_cast<int>(std::lround(seconds / kStep)); }
    float vy() { return f.obj("anakarakter").body()->velocity().y; }
    // A press at `t` seconds after the first step without ground (t ≥ 0), or `−t` before
    // the first step on the ground (t < 0). The speed a step after everything settled.
    float pressAt(float t, bool area = false) {
        // A press reaches the hero after the step of the next frame.
        if (t >= 0) {
            ground(true, area);
            f.run(3, kStep);
            ground(false, area);
            f.run(steps(t), kStep);
            f.click("Canvas/jump");
            f.run(1, kStep);  // its step is the first without ground when t is 0
        } else {
            ground(false, area);
            f.run(3, kStep);
            f.click("Canvas/jump");
            f.run(steps(-t), kStep);
            ground(true, area);  // the next step lands
        }
        f.run(2, kStep);
        return vy();
    }
};

TEST(ForgivingJumps, TableOfPressTimesAroundLeavingAndLanding) {
    const struct {
        float t;  // seconds after leaving the ground (≥ 0) or before landing (< 0)
        int form;
        bool assist;
        float speed;  // 0: no jump
    } cases[] = {
        // Today's rules: the wizard and the wolf jump only from the ground.
        {-0.16f, 0, false, 0},
        {-0.08f, 0, false, 0},
        {-0.02f, 0, false, 0},
        {0.0f, 0, false, 0},
        {0.04f, 0, false, 0},
        {0.12f, 2, false, 0},
        // Forgiving: up to 0.1 s either way.
        {-0.16f, 0, true, 0},
        {-0.12f, 0, true, 0},
        {-0.1f, 0, true, 12},
        {-0.08f, 2, true, 12},
        {-0.02f, 0, true, 12},
        {0.0f, 0, true, 12},
        {0.04f, 2, true, 12},
        {0.1f, 0, true, 12},
        {0.12f, 0, true, 0},
        {0.2f, 0, true, 0},
        // The crow jumps in the air whatever the assist says.
        {0.04f, 1, false, 12},
        {0.12f, 1, true, 12},
        {-0.16f, 1, false, 12},
        {-0.08f, 1, true, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "t " << c.t << " form " << c.form << " assist " << c.assist);
        Hovering w(c.form, c.assist);
        EXPECT_NEAR(w.pressAt(c.t), c.speed, 1e-3);
    }
}

TEST(ForgivingJumps, CrowJustOffTheLedgeGetsTheGroundJumpAndKeepsItsAirJump) {
    // In the special area the ground gives the small jump and the air the crow's big one,
    // so the two can be told apart.
    for (const bool assist : {false, true}) {
        SCOPED_TRACE(assist);
        Hovering w(1, assist);
        EXPECT_NEAR(w.pressAt(0.04f, true), assist ? 5 : 12, 1e-3);
        w.f.click("Canvas/jump");
        w.f.run(2, kStep);
        EXPECT_NEAR(w.vy(), (assist ? 5 : 12) + 12, 1e-3);
    }
}

TEST(ForgivingJumps, NoSecondJumpFromTheGroundJustJumpedFrom) {
    Hovering w(0, true);
    w.ground(true);
    w.f.run(3, kStep);
    w.f.click("Canvas/jump");
    w.f.run(2, kStep);  // the sensor still sees the ground while the hero rises
    w.ground(false);
    w.f.run(1, kStep);
    w.f.click("Canvas/jump");
    w.f.run(2, kStep);
    EXPECT_NEAR(w.vy(), 12, 1e-3);
}

TEST(ForgivingJumps, OnePressGivesOneJumpOnLanding) {
    Hovering w(0, true);
    EXPECT_NEAR(w.pressAt(-0.04f), 12, 1e-3);
    w.ground(false);
    w.f.run(3, kStep);
    w.ground(true);
    w.f.run(3, kStep);
    EXPECT_NEAR(w.vy(), 12, 1e-3);
}

}  // namespace
}  // namespace tf::testing
