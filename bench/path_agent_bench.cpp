// What one plan of the path-finding agent costs: the grid search alone over a maze of
// walls, and a full plan in a scene whose static colliders are asked through the physics.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host/game.h"
#include "host/path_agent.h"
#include "host/scene.h"
#include "host/scene_loader.h"

namespace {

// Vertical walls every 4 units with a gap alternately at the top and the bottom, so the
// route snakes through the whole width.
bool mazeCell(tf::Vec2 c) {
    const int column = static_cast<int>(std::floor(c.x / 4));
    const float inColumn = c.x - static_cast<float>(column) * 4;
    if (inColumn < 1.5f || inColumn > 2.5f || column < 0 || column > 9) return false;
    const bool gapAtTop = column % 2 == 0;
    return gapAtTop ? c.y < 6 : c.y > -6;
}

void PathGridSearchMaze(benchmark::State& state) {
    tf::PathGridSettings grid;
    grid.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    std::size_t points = 0;
    for (auto _ : state) {
        const auto route = tf::planGridPath({-2, 0}, {42, 0}, grid, mazeCell);
        points = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["waypoints"] = static_cast<double>(points);
}
BENCHMARK(PathGridSearchMaze)->Arg(50)->Arg(25)->Unit(benchmark::kMicrosecond);

// The same maze as static colliders in a scene; the agent plans through the physics.
void PathAgentPlanInScene(benchmark::State& state) {
    nlohmann::json doc;
    doc["objects"] = nlohmann::json::array();
    doc["objects"].push_back({{"name", "Goal"}, {"position", {42, 0, 0}}});
    doc["objects"].push_back(
        {{"name", "Flyer"},
         {"position", {-2, 0, 0}},
         {"body", {{"type", "dynamic"}, {"gravityScale", 0}}},
         {"components", {{{"type", "PathAgent"}, {"target", "Goal"}, {"cellSize", 0.5}}}}});
    for (int column = 0; column <= 9; ++column) {
        const bool gapAtTop = column % 2 == 0;
        const float y = gapAtTop ? -4.5f : 4.5f;  // walls 21 units tall
        doc["objects"].push_back({{"name", "Wall" + std::to_string(column)},
                                  {"position", {column * 4 + 2, y, 0}},
                                  {"colliders", {{{"shape", "box"}, {"size", {1, 21}}}}}});
    }
    tf::Services services;
    auto loader = std::make_unique<tf::SceneLoader>(TF_DATA_DIR);
    tf::SceneLoader* raw = loader.get();
    services.factory = std::move(loader);
    tf::Game game(std::move(services));
    auto scene = std::make_unique<tf::Scene>(game, -1, "bench");
    std::string error;
    if (!raw->buildFromJson(*scene, doc, "bench", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.replaceScene(std::move(scene));
    game.frame(0.02f);  // starts and one physics step
    tf::Object* flyer = game.scene()->byPath("Flyer");
    auto* agent = flyer ? flyer->get<tf::PathAgent>() : nullptr;
    if (!agent) {
        state.SkipWithError("no agent");
        return;
    }
    bool found = false;
    for (auto _ : state) found = agent->replan();
    state.counters["found"] = found ? 1 : 0;
    state.counters["waypoints"] = static_cast<double>(agent->path().size());
}
BENCHMARK(PathAgentPlanInScene)->Unit(benchmark::kMicrosecond);

}  // namespace
