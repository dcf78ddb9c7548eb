// The time trials' ghost (docs/time-trials.md): one simulated second of a shipped level
// as the player plays it (60 frames), alone and with the ghost of the level's recorded run
// keeping pace in its own world. The difference is what the ghost costs a frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ghost_race.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/network.h"
#include "host/scene_loader.h"
#include "host/store.h"

namespace {

const std::string kGameData = TF_DATA_DIR;

std::string recordedRun(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "/tests/playthrough/level%02d.txt", level);
    std::ifstream f(kGameData + name);
    std::stringstream text;
    text << "# Three Forms run\n# run level=" << level << " frames=100000 seed=5489\n" << f.rdbuf();
    return text.str();
}

struct Played {
    explicit Played(int level) : game(services()) {
        std::string error;
        game.manifest().load(kGameData + "/scenes/manifest.json", error);
        if (const tf::SceneEntry* e = game.manifest().byIndex(level)) game.loadNow(*e, error);
    }
    static tf::Services services() {
        tf::Services s;
        s.store = std::make_unique<tf::MemoryStore>();
        s.clock = std::make_unique<tf::FakeClock>(0);
        s.network = std::make_unique<tf::FixedNetwork>(true);
        s.dataDir = kGameData;
        s.factory = std::make_unique<tf::SceneLoader>(s.dataDir);
        s.reseedEachScene = true;
        return s;
    }
    tf::Game game;
};

void GhostRaceSecond(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool withGhost = state.range(1) != 0;
    Played p(level);
    std::unique_ptr<tf::GhostRace> ghost;
    if (withGhost) {
        std::string error;
        ghost = tf::GhostRace::start(recordedRun(level), kGameData, p.game.manifest(), error);
        if (!ghost) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    // Seconds into the level, where the ghost runs through it (the player stands).
    for (int i = 0; i < 60 * 8; ++i) {
        p.game.frame(1.0f / 60);
        if (ghost) ghost->follow(p.game.sceneSteps());
    }
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            p.game.frame(1.0f / 60);
            if (ghost) ghost->follow(p.game.sceneSteps());
        }
    }
}
BENCHMARK(GhostRaceSecond)
    ->ArgNames({"level", "ghost"})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({15, 0})
    ->Args({15, 1})
    // Twenty seconds of play: the ghost is still on its way through the level.
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
