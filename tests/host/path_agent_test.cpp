// The path-finding agent: the grid planner on its own (closed cells from a predicate)
// and the agent in a scene, steering a flyer around static colliders.

#include "host/path_agent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/body.h"
#include "support/fixture.h"

namespace tf {
namespace {

// A wall from x = 2 to 3, y = −3 to 3, and optionally a full ring round the goal.
struct Map {
    // The flags are plain aggregate members, so a case can write Map{false, true} for a ring
    // without a wall, and Map{} gives the wall alone.
    bool wall = true;
    bool ringAroundGoal = false;
    bool operator()(Vec2 c) const {
        // The comparisons are strict, so points exactly on the wall's edge count as open.
        if (wall && c.x > 2 && c.x < 3 && c.y > -3 && c.y < 3) return true;
        if (ringAroundGoal) {
            // The larger of the two axis distances makes the ring square: (7.5, 0) gives 1.5 and
            // is closed, while the goal (6, 0) gives 0 and stays open.
            const float d = std::max(std::abs(c.x - 6), std::abs(c.y));
            if (d > 1 && d < 2) return true;
        }
        return false;
    }
};

// Tests 201 evenly spaced points, both ends included. A leg of 6 units is sampled every 0.03, so a
// corner cut shorter than that spacing can go unnoticed.
bool segmentHitsWall(Vec2 a, Vec2 b) {
    for (int k = 0; k <= 200; ++k) {
        const Vec2 p = a + (b - a) * (static_cast<float>(k) / 200);
        if (p.x > 2 && p.x < 3 && p.y > -3 && p.y < 3) return true;
    }
    return false;
}

TEST(PathAgentPlanner, GoesAroundAWallAndEndsOnTheGoal) {
    const Vec2 from{0, 0}, to{6, 0};
    const auto route = planGridPath(from, to, {}, Map{});
    ASSERT_GE(route.size(), 2u) << "a straight line would cross the wall";
    EXPECT_EQ(route.back(), to);
    // The route leaves out the starting point, so the first leg has to be checked from there.
    Vec2 a = from;
    for (Vec2 b : route) {
        EXPECT_FALSE(segmentHitsWall(a, b)) << "leg to " << b.x << "," << b.y;
        a = b;
    }
}

TEST(PathAgentPlanner, CasesWithoutARoundabout) {
    struct Case {
        const char* what;
        Map map;
        Vec2 from, to;
        std::size_t expectedPoints;  // 0: no route
    };
    const Case cases[] = {
        {"open field: one straight leg", Map{false, false}, {0, 0}, {6, 0}, 1},
        {"goal walled in: no route", Map{false, true}, {0, 0}, {6, 0}, 0},
        {"same cell: the goal itself", Map{true, false}, {0.1f, 0.1f}, {0.2f, 0.2f}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto route = planGridPath(c.from, c.to, {}, c.map);
        EXPECT_EQ(route.size(), c.expectedPoints);
        // back() on an empty vector is undefined, and the walled-in case expects an empty route.
        if (!route.empty()) {
            EXPECT_EQ(route.back(), c.to);
        }
    }
}

TEST(PathAgentPlanner, GoalInsideAClosedCellEndsOnTheNearestOpenCell) {
    const auto route = planGridPath({0, 0}, {2.5f, 4}, {}, Map{});
    ASSERT_FALSE(route.empty());
    EXPECT_FALSE(Map{}(route.back()));
    EXPECT_LT((route.back() - Vec2{2.5f, 4}).length(), 1.0f);
}

TEST(PathAgentPlanner, RefusesAGridLargerThanItsLimit) {
    PathGridSettings grid;
    grid.maxCells = 100;
    // The map has nothing closed, so an empty route here comes from the cell limit and not from a
    // blocked goal.
    EXPECT_TRUE(planGridPath({0, 0}, {50, 0}, grid, Map{false, false}).empty());
}

// --- the agent in a scene ------------------------------------------------------------

// A flyer at the origin (no gravity) and a goal at x = 6, a wall between them.
std::string agentScene(bool walledIn) {
    // A 1 by 6 box centred on x = 2.5 covers x 2 to 3 and y −3 to 3, the same wall as in Map.
    std::string walls =
        R"({"name": "Wall", "position": [2.5, 0, 0], "colliders": [{"shape": "box", "size": [1, 6]}]})";
    // The four boxes overlap at no gap: they leave a closed pocket from x 5 to 7 and y −1 to 1
    // around the goal at (6, 0).
    if (walledIn)
        walls += R"(,
        {"name": "Top", "position": [6, 1.5, 0], "colliders": [{"shape": "box", "size": [4, 1]}]},
        {"name": "Bottom", "position": [6, -1.5, 0], "colliders": [{"shape": "box", "size": [4, 1]}]},
        {"name": "Left", "position": [4.5, 0, 0], "colliders": [{"shape": "box", "size": [1, 2]}]},
        {"name": "Right", "position": [7.5, 0, 0], "colliders": [{"shape": "box", "size": [1, 2]}]})";
    // The planning radius 0.35 is a little larger than the collider's 0.3, which leaves clearance
    // at corners. The stopping distance 0.2 lies within the 0.3 the tests allow at the goal.
    return R"({"objects": [
        {"name": "Goal", "position": [6, 0, 0]},
        {"name": "Flyer", "position": [0, 0, 0],
         "body": {"type": "dynamic", "gravityScale": 0, "fixedRotation": true},
         "colliders": [{"shape": "circle", "radius": 0.3}],
         "components": [{"type": "PathAgent", "target": "Goal", "speed": 4, "cellSize": 0.25,
                         "radius": 0.35, "stoppingDistance": 0.2}]},
        )" +
           walls + "]}";
}

TEST(PathAgentInScene, ReachesTheGoalAroundAWall) {
    testing::Fixture f;
    f.load(agentScene(false));
    auto& agent = f.comp<PathAgent>("Flyer");
    float closestToWallCentre = 100;
    // 300 frames are 6 s, enough for 24 units at speed 4. One frame covers about 0.08 units, so
    // the one-unit band over the wall cannot be crossed between two samples.
    for (int i = 0; i < 300 && !agent.reachedEnd(); ++i) {
        f.run(1, 0.02f);
        const Vec2 p = f.obj("Flyer").position().xy();
        if (p.x > 2 && p.x < 3) closestToWallCentre = std::min(closestToWallCentre, std::abs(p.y));
    }
    EXPECT_TRUE(agent.hasPath());
    EXPECT_TRUE(agent.reachedEnd());
    EXPECT_LT((f.obj("Flyer").position().xy() - Vec2{6, 0}).length(), 0.3f);
    EXPECT_GT(closestToWallCentre, 3.0f) << "passed over the wall's end, not through it";
    EXPECT_EQ(agent.desiredVelocity(), Vec2{});
}

TEST(PathAgentInScene, FollowsATargetThatMoves) {
    testing::Fixture f;
    f.load(agentScene(false));
    auto& agent = f.comp<PathAgent>("Flyer");
    // Half a second is at most 2 units at speed 4, so the flyer is still under way when the goal
    // jumps to the other side.
    f.run(25, 0.02f);
    f.obj("Goal").setPosition({-4, 2, 0});
    for (int i = 0; i < 200 && !agent.reachedEnd(); ++i) f.run(1, 0.02f);
    EXPECT_TRUE(agent.reachedEnd());
    EXPECT_LT((f.obj("Flyer").position().xy() - Vec2{-4, 2}).length(), 0.3f);
}

TEST(PathAgentInScene, WithoutARouteStandsStillAndSaysSoOnce) {
    testing::Fixture f;
    f.load(agentScene(true));
    f.run(60, 0.02f);
    auto& agent = f.comp<PathAgent>("Flyer");
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.desiredVelocity(), Vec2{});
    EXPECT_LT(f.obj("Flyer").position().xy().length(), 0.01f);
    int lines = 0;
    // The comparison adds 0 or 1 per log line. One match after 60 frames shows that the message is
    // not repeated while the route stays blocked.
    for (const auto& l : f.logLines())
        lines += l.find("PathAgent: no route to Goal") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(PathAgentInScene, SwitchedOffItStopsTheBodyAndSteersNoMore) {
    testing::Fixture f;
    f.load(agentScene(false));
    f.run(20, 0.02f);
    auto& agent = f.comp<PathAgent>("Flyer");
    // The flyer must be moving first, or standing still afterwards would prove nothing.
    ASSERT_GT(f.obj("Flyer").body()->velocity().length(), 1.0f);
    agent.canMove = false;
    f.run(1, 0.02f);
    const Vec2 stoppedAt = f.obj("Flyer").position().xy();
    // At speed 4 these 0.6 s would carry it 2.4 units, far beyond the 0.05 allowed below.
    f.run(30, 0.02f);
    EXPECT_EQ(agent.desiredVelocity(), Vec2{});
    EXPECT_LT(f.obj("Flyer").body()->velocity().length(), 0.01f);
    EXPECT_LT((f.obj("Flyer").position().xy() - stoppedAt).length(), 0.05f);
}

}  // namespace
}  // namespace tf
