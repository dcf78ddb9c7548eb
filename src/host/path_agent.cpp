#include "host/path_agent.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

#include "host/body.h"
#include "host/log.h"
#include "host/registry.h"
#include "host/scene.h"

namespace tf {

TF_REGISTER_COMPONENT(PathAgent);

namespace {

constexpr float kDiagonal = 1.41421356f;
// How many rings of cells around a closed start or goal cell are searched for an open
// one (an agent pressed against a wall, a target standing on the ground).
constexpr int kNearestOpenRings = 3;
// Share of `repathInterval` that must pass before a moved target forces a new plan.
constexpr float kSoonestReplanShare = 0.2f;

struct Grid {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    float cs = 1;
    bool contains(int ix, int iy) const {
        return ix >= x0 && iy >= y0 && ix < x0 + w && iy < y0 + h;
    }
    int index(int ix, int iy) const { return (iy - y0) * w + (ix - x0); }
    int ix(int i) const { return x0 + i % w; }
    int iy(int i) const { return y0 + i / w; }
    Vec2 center(int i) const {
        return {(static_cast<float>(ix(i)) + 0.5f) * cs, (static_cast<float>(iy(i)) + 0.5f) * cs};
    }
    int cellOf(float v) const { return static_cast<int>(std::floor(v / cs)); }
};

// Blocked state per cell, asked of the predicate only when the search reaches the cell.
class CellCache {
public:
    CellCache(const Grid& g, const std::function<bool(Vec2)>& blocked)
        : g_(g), blocked_(blocked), state_(static_cast<std::size_t>(g.w) * g.h, 0) {}
    bool closed(int ix, int iy) {
        if (!g_.contains(ix, iy)) return true;
        const int i = g_.index(ix, iy);
        std::uint8_t& s = state_[i];
        if (s == 0) s = blocked_(g_.center(i)) ? 2 : 1;
        return s == 2;
    }

private:
    const Grid& g_;
    const std::function<bool(Vec2)>& blocked_;
    std::vector<std::uint8_t> state_;
};

// The open cell nearest to (ix, iy) within a few rings, or −1.
int nearestOpen(const Grid& g, CellCache& cells, int ix, int iy) {
    if (!cells.closed(ix, iy)) return g.index(ix, iy);
    for (int r = 1; r <= kNearestOpenRings; ++r) {
        int best = -1;
        float bestD = std::numeric_limits<float>::max();
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                if (cells.closed(ix + dx, iy + dy)) continue;
                const float d = static_cast<float>(dx * dx + dy * dy);
                if (d < bestD) {
                    bestD = d;
                    best = g.index(ix + dx, iy + dy);
                }
            }
        if (best >= 0) return best;
    }
    return -1;
}

// Every grid cell that the segment a–b passes over is open (sampled at a quarter cell).
bool clearLine(const Grid& g, CellCache& cells, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float len = d.length();
    const int n = std::max(1, static_cast<int>(std::ceil(len / (g.cs * 0.25f))));
    for (int k = 0; k <= n; ++k) {
        const Vec2 p = a + d * (static_cast<float>(k) / static_cast<float>(n));
        if (cells.closed(g.cellOf(p.x), g.cellOf(p.y))) return false;
    }
    return true;
}

float octile(int ax, int ay, int bx, int by) {
    const float dx = static_cast<float>(std::abs(ax - bx));
    const float dy = static_cast<float>(std::abs(ay - by));
    return std::max(dx, dy) + (kDiagonal - 1) * std::min(dx, dy);
}

}  // namespace

std::vector<Vec2> planGridPath(Vec2 from, Vec2 to, const PathGridSettings& settings,
                               const std::function<bool(Vec2 center)>& blocked) {
    assert(settings.cellSize > 0);
    if (!(settings.cellSize > 0)) return {};
    Grid g;
    g.cs = settings.cellSize;
    const float margin = std::max(0.0f, settings.searchMargin) + settings.cellSize;
    g.x0 = g.cellOf(std::min(from.x, to.x) - margin);
    g.y0 = g.cellOf(std::min(from.y, to.y) - margin);
    const long long w = g.cellOf(std::max(from.x, to.x) + margin) - g.x0 + 1;
    const long long h = g.cellOf(std::max(from.y, to.y) + margin) - g.y0 + 1;
    if (w <= 0 || h <= 0 || w * h > settings.maxCells) return {};
    g.w = static_cast<int>(w);
    g.h = static_cast<int>(h);

    CellCache cells(g, blocked);
    const int startCell = nearestOpen(g, cells, g.cellOf(from.x), g.cellOf(from.y));
    const int goalCell = nearestOpen(g, cells, g.cellOf(to.x), g.cellOf(to.y));
    if (startCell < 0 || goalCell < 0) return {};
    const bool goalMoved = goalCell != g.index(g.cellOf(to.x), g.cellOf(to.y));
    const bool startMoved = startCell != g.index(g.cellOf(from.x), g.cellOf(from.y));
    const Vec2 goal = goalMoved ? g.center(goalCell) : to;
    if (startCell == goalCell) return {goal};

    // A* with 8 neighbours; a diagonal step needs both side cells open, so the route
    // never squeezes between two corners.
    const std::size_t n = static_cast<std::size_t>(g.w) * g.h;
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> parent(n, -1);
    std::vector<bool> done(n, false);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int gx = g.ix(goalCell), gy = g.iy(goalCell);
    cost[startCell] = 0;
    open.push({octile(g.ix(startCell), g.iy(startCell), gx, gy), startCell});
    bool found = false;
    while (!open.empty()) {
        const int cur = open.top().second;
        open.pop();
        if (done[cur]) continue;
        done[cur] = true;
        if (cur == goalCell) {
            found = true;
            break;
        }
        const int cx = g.ix(cur), cy = g.iy(cur);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const int nx = cx + dx, ny = cy + dy;
                if (cells.closed(nx, ny)) continue;
                if (dx != 0 && dy != 0 && (cells.closed(cx + dx, cy) || cells.closed(cx, cy + dy)))
                    continue;
                const int ni = g.index(nx, ny);
                if (done[ni]) continue;
                const float c = cost[cur] + ((dx != 0 && dy != 0) ? kDiagonal : 1.0f);
                if (c < cost[ni]) {
                    cost[ni] = c;
                    parent[ni] = cur;
                    open.push({c + octile(nx, ny, gx, gy), ni});
                }
            }
    }
    if (!found) return {};

    std::vector<Vec2> route;
    for (int c = goalCell; c != startCell; c = parent[c]) route.push_back(g.center(c));
    std::reverse(route.begin(), route.end());
    route.back() = goal;

    // Shortcut: from each anchor go straight on along the route for as long as a straight
    // line stays over open cells. An agent whose own cell is closed first steps out into
    // the open start cell.
    std::vector<Vec2> out;
    Vec2 anchor = from;
    if (startMoved) {
        anchor = g.center(startCell);
        out.push_back(anchor);
    }
    std::size_t i = 0;
    while (i < route.size()) {
        std::size_t far = i;
        while (far + 1 < route.size() && clearLine(g, cells, anchor, route[far + 1])) ++far;
        out.push_back(route[far]);
        anchor = route[far];
        i = far + 1;
    }
    return out;
}

void PathAgent::describe(Fields& f) {
    f("target", target);
    f("speed", speed);
    f("stoppingDistance", stoppingDistance);
    f("cellSize", cellSize);
    f("radius", radius);
    f("repathInterval", repathInterval);
    f("searchMargin", searchMargin);
    f("obstacleLayers", obstacleLayers);
    f("canMove", canMove);
    f("hasPath", hasPath_, FieldUse::State);
    f("reachedEnd", reachedEnd_, FieldUse::State);
    f("desiredVelocity", desired_, FieldUse::State);
}

Vec2 PathAgent::desiredVelocity() const {
    return desired_;
}

namespace {
bool within(const Object* o, const Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}
// Colliders on an object without a body of its own or of an ancestor sit on a static
// body of their own.
bool isStatic(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (const Body* b = p->body()) return b->type == BodyType::Static;
    return true;
}
}  // namespace

bool PathAgent::cellBlocked(Vec2 center) const {
    const float side = cellSize + 2 * std::max(0.0f, radius);
    const auto mask = static_cast<std::uint32_t>(obstacleLayers);
    const Object* goal = target.get();
    for (Object* o : scene().physics().overlapBox(center, {side, side}, mask, false)) {
        if (!o || within(o, &object()) || (goal && within(o, goal))) continue;
        if (isStatic(*o)) return true;
    }
    return false;
}

bool PathAgent::replan() {
    repathTimer_ = repathInterval;
    next_ = 0;
    path_.clear();
    hasPath_ = false;
    const Object* goal = target.get();
    if (!goal || !(cellSize > 0)) return false;
    plannedGoal_ = goal->position().xy();
    PathGridSettings grid;
    grid.cellSize = cellSize;
    grid.searchMargin = searchMargin;
    path_ = planGridPath(object().position().xy(), plannedGoal_, grid,
                         [this](Vec2 c) { return cellBlocked(c); });
    hasPath_ = !path_.empty();
    if (hasPath_) {
        failReported_ = false;
    } else if (!failReported_) {
        // One line per loss of the route, not one per plan.
        failReported_ = true;
        log().write(scene().name() + ": " + object().path() + ": PathAgent: no route to " +
                    goal->path());
    }
    return hasPath_;
}

void PathAgent::fixedStep() {
    const float dt = deltaTime();
    if (!canMove) {
        desired_ = {};
        if (!stopped_) {
            stopped_ = true;
            if (Body* b = object().body()) b->setVelocity({});
        }
        return;
    }
    stopped_ = false;
    const Object* goal = target.get();
    repathTimer_ -= dt;
    // A target on the move is followed sooner than the interval, but a hero running past
    // does not make the agent plan in every step.
    const bool targetMoved = goal && (goal->position().xy() - plannedGoal_).length() > cellSize &&
                             repathTimer_ <= repathInterval * (1 - kSoonestReplanShare);
    if (repathTimer_ <= 0 || targetMoved || (!goal && hasPath_)) replan();
    steer(dt);
    apply(dt);
}

void PathAgent::steer(float dt) {
    desired_ = {};
    reachedEnd_ = false;
    if (path_.empty() || !target) return;
    const Vec2 pos = object().position().xy();
    if ((path_.back() - pos).length() <= stoppingDistance) {
        reachedEnd_ = true;
        return;
    }
    const float reach = std::max(cellSize * 0.5f, speed * dt);
    while (next_ + 1 < path_.size() && (path_[next_] - pos).length() <= reach) ++next_;
    const Vec2 to = path_[next_] - pos;
    const float dist = to.length();
    float s = speed;
    // The last stretch ends on the target instead of overshooting it.
    if (next_ + 1 == path_.size() && dt > 0) s = std::min(speed, dist / dt);
    desired_ = to.normalized() * s;
}

void PathAgent::apply(float dt) {
    if (Body* b = object().body()) {
        b->setVelocity(desired_);
        return;
    }
    const Vec3 p = object().position();
    object().setPosition({p.x + desired_.x * dt, p.y + desired_.y * dt, p.z});
}

}  // namespace tf
