#pragma once
/// The path-finding agent: a host component that plans a route for its object through
/// the scene's static solid colliders toward a target object and steers the object's
/// body along it. Game code only reads `desiredVelocity()` and switches `canMove`; how
/// the route is found is this file's business (docs/path-agent.md).
///
/// Planning: A* on a square grid of `cellSize` cells laid over the box spanned by the
/// agent and its target, widened by `searchMargin`. A cell is blocked when a solid
/// collider with a static body (or no body at all) in `obstacleLayers` overlaps the
/// cell grown by `radius` on every side; moving bodies (the hero, enemies, shots) never
/// block. The grid route is then shortened by cutting corners where the grid shows a
/// clear straight line. The agent plans again every `repathInterval` seconds, and sooner
/// (though not before a fifth of that interval) when the target has moved by more than
/// one cell.
///
/// Steering runs in the fixed step: the desired velocity points at the next waypoint
/// with length `speed` (less on the last stretch, so it does not overshoot) and is zero
/// within `stoppingDistance` of the target, without a target or without a route. The
/// agent sets it as the body's velocity (an object without a body is moved directly).
/// Switching `canMove` off stops the body once and then leaves it to the physics, so a
/// dying flyer can sink under its own gravity.

#include <cstdint>
#include <functional>
#include <vector>

#include "host/component.h"

namespace tf {

/// Grid settings of one plan.
struct PathGridSettings {
    float cellSize = 0.5f;     ///< world units per cell side
    float searchMargin = 8;    ///< world units added around the agent–target box
    int maxCells = 512 * 512;  ///< a plan over more cells fails rather than stall a frame
};

/// A* over the grid. `blocked(center)` tells whether the cell with that centre is
/// closed. Returns the waypoints after `from`, ending at `to` (or at the centre of the
/// nearest open cell when `to` itself lies in a closed cell); empty when there is no
/// route. `from` and `to` in one cell give the single waypoint `to`.
std::vector<Vec2> planGridPath(Vec2 from, Vec2 to, const PathGridSettings& grid,
                               const std::function<bool(Vec2 center)>& blocked);

class PathAgent : public Component {
    TF_COMPONENT(PathAgent)

public:
    void describe(Fields& f) override;
    void fixedStep() override;

    // --- scene data -----------------------------------------------------------------
    /// Where to go; without a target the agent stands still.
    Ref<Object> target;
    /// Travel speed, world units per second.
    float speed = 3;
    /// The agent stops once it is this close to the target (world units).
    float stoppingDistance = 0.2f;
    /// Side of one grid cell, world units. Smaller finds narrower gaps, costs more.
    float cellSize = 0.5f;
    /// Clearance the agent keeps from blocking colliders (about its own half size).
    float radius = 0.4f;
    /// Seconds of game time between two plans (a moving target: at least a fifth of it).
    float repathInterval = 0.5f;
    /// How far the grid reaches beyond the box spanned by agent and target.
    float searchMargin = 8;
    /// Bit mask of the physics layers whose static colliders block (−1: all).
    int obstacleLayers = -1;
    /// The movement switch: off, the agent stops its body once and steers no more.
    bool canMove = true;

    // --- queries --------------------------------------------------------------------
    /// The velocity the agent wants this step (world units per second); zero while it
    /// stands, has arrived, has no route or may not move.
    Vec2 desiredVelocity() const;
    /// A route to the target was found by the latest plan.
    bool hasPath() const { return hasPath_; }
    /// Within `stoppingDistance` of the target.
    bool reachedEnd() const { return reachedEnd_; }
    /// The waypoints of the latest plan (world positions, the last one at the target).
    const std::vector<Vec2>& path() const { return path_; }
    /// Plans at once from where the object stands; false when there is no route.
    bool replan();

private:
    bool cellBlocked(Vec2 center) const;
    void steer(float dt);
    void apply(float dt);

    std::vector<Vec2> path_;
    std::size_t next_ = 0;
    Vec2 desired_{};
    Vec2 plannedGoal_{};
    float repathTimer_ = 0;
    bool hasPath_ = false;
    bool reachedEnd_ = false;
    bool stopped_ = false;
    bool failReported_ = false;
};

}  // namespace tf
