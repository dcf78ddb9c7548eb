// The fairy guide along its waypoints: flying only while the hero is in its area,
// turning toward its waypoint, reaching a waypoint exactly, switching itself off at the
// end of the route.

#include <gtest/gtest.h>

#include "story/pericontrol.h"
#include "story_fields.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

// One frame of 0.02 s is one fixed step: the fairy flies 7 × 0.02 = 0.14 per step.
constexpr float kStep = 0.02f;
constexpr float kTravel = 0.14f;

struct Fairy {
    Fixture f;
    explicit Fairy(const char* waypoints, bool on = true, int speedactive = 1) {
        f.load(std::string(R"({"objects": [
          {"name": "anakarakter", "tag": "anakarakter"}, {"name": "Crate"},
          {"name": "Fairy", "position": [0, 0, 0],
           "components": [{"type": "pericontrol", "enabled": )") +
               (on ? "true" : "false") + R"(, "speedactive": )" + std::to_string(speedactive) +
               R"(, "paths": ["W1", "W2"]}]}, )" + waypoints + "]}");
    }
    pericontrol& peri() { return f.comp<pericontrol>("Fairy"); }
    Vec3 at() { return f.obj("Fairy").position(); }
    int index() { return field<int>(peri(), "waypointIndex"); }
};

TEST(Fairy, HoversWhileTheHeroIsAwayButTurnsToItsWaypoint) {
    Fairy fy(R"({"name": "W1", "position": [-3, 0, 0]}, {"name": "W2", "position": [5, 0, 0]})",
             true, 0);
    fy.f.run(10, kStep);
    EXPECT_EQ(fy.at(), (Vec3{0, 0, 0}));
    EXPECT_EQ(fy.f.obj("Fairy").localScale(), (Vec3{-1, 1, 1}));
}

TEST(Fairy, FliesOnlyWhileTheHeroIsInItsArea) {
    Fairy fy(R"({"name": "W1", "position": [10, 0, 0]}, {"name": "W2", "position": [20, 0, 0]})",
             true, 0);
    fy.peri().areaEnter(fy.f.obj("Crate"));
    fy.f.run(5, kStep);
    EXPECT_FLOAT_EQ(fy.at().x, 0);
    fy.peri().areaEnter(fy.f.obj("anakarakter"));
    EXPECT_EQ(fy.peri().speedactive, 1);
    fy.f.run(5, kStep);
    EXPECT_NEAR(fy.at().x, 5 * kTravel, 1e-4);
    fy.peri().areaLeave(fy.f.obj("anakarakter"));
    EXPECT_EQ(fy.peri().speedactive, 0);
    fy.f.run(5, kStep);
    EXPECT_NEAR(fy.at().x, 5 * kTravel, 1e-4);
}

TEST(Fairy, WaitsSwitchedOffButSensesTheHeroAlready) {
    Fairy fy(R"({"name": "W1", "position": [10, 0, 0]}, {"name": "W2", "position": [20, 0, 0]})",
             false, 0);
    fy.peri().areaEnter(fy.f.obj("anakarakter"));
    fy.f.run(5, kStep);
    EXPECT_EQ(fy.at(), (Vec3{0, 0, 0}));
    EXPECT_EQ(fy.peri().speedactive, 1);
    fy.peri().setEnabled(true);
    fy.f.run(1, kStep);
    EXPECT_NEAR(fy.at().x, kTravel, 1e-4);
}

TEST(Fairy, ReachesAWaypointExactlyAndHeadsForTheNextFromTheFollowingStep) {
    // W1 lies 0.2 away: the second step would overshoot and stops on it instead.
    Fairy fy(R"({"name": "W1", "position": [0.2, 0, 0]}, {"name": "W2", "position": [0.2, 5, 0]})");
    fy.f.run(1, kStep);
    EXPECT_NEAR(fy.at().x, kTravel, 1e-5);
    EXPECT_EQ(fy.index(), 0);
    fy.f.run(1, kStep);
    EXPECT_EQ(fy.at(), (Vec3{0.2f, 0, 0}));
    EXPECT_EQ(fy.index(), 1);
    fy.f.run(1, kStep);
    EXPECT_NEAR(fy.at().y, kTravel, 1e-5);
    EXPECT_FLOAT_EQ(fy.at().x, 0.2f);
    // Straight above: the facing stays as it was (right, from the first leg).
    EXPECT_EQ(fy.f.obj("Fairy").localScale(), (Vec3{1, 1, 1}));
}

TEST(Fairy, SwitchesItselfOffAtTheEndOfTheRouteAndStaysThere) {
    Fairy fy(R"({"name": "W1", "position": [0.1, 0, 0]}, {"name": "W2", "position": [0, 0, 0]})");
    fy.f.run(1, kStep);
    EXPECT_EQ(fy.index(), 1);
    EXPECT_TRUE(fy.peri().enabled());
    fy.f.run(1, kStep);
    EXPECT_EQ(fy.index(), 2);
    EXPECT_FALSE(fy.peri().enabled());
    // Each step landed on its waypoint, with nothing left ahead: the facing was left alone.
    EXPECT_EQ(fy.f.obj("Fairy").localScale(), (Vec3{1, 1, 1}));
    fy.f.run(10, kStep);
    EXPECT_EQ(fy.at(), (Vec3{0, 0, 0}));
}

TEST(Fairy, AWaypointOffTheDepthPlaneIsNeverReached) {
    Fairy fy(R"({"name": "W1", "position": [0.1, 0, 1]}, {"name": "W2", "position": [5, 0, 0]})");
    fy.f.run(20, kStep);
    EXPECT_EQ(fy.at(), (Vec3{0.1f, 0, 0}));
    EXPECT_EQ(fy.index(), 0);
    EXPECT_TRUE(fy.peri().enabled());
}

TEST(Fairy, ItsDepthIsHeldAtZero) {
    Fairy fy(R"({"name": "W1", "position": [5, 0, 0]}, {"name": "W2", "position": [9, 0, 0]})");
    fy.f.obj("Fairy").setPosition({0, 0, 3});
    fy.f.run(1, kStep);
    EXPECT_FLOAT_EQ(fy.at().z, 0);
}

}  // namespace
}  // namespace tf::testing
