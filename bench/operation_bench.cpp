// A widget's press as the game handles it: the bound operation found by name on the
// hero's controller and called (press and release of the right arrow), in level 2.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/clock.h"
#include "host/game.h"
#include "host/network.h"
#include "host/scene.h"
#include "host/scene_loader.h"
#include "host/store.h"

namespace {

void WidgetOperationCall(benchmark::State& state) {
    tf::Services s;
    s.store = std::make_unique<tf::MemoryStore>();
    s.clock = std::make_unique<tf::FakeClock>(0);
    s.network = std::make_unique<tf::FixedNetwork>(true);
    s.dataDir = TF_DATA_DIR;
    s.factory = std::make_unique<tf::SceneLoader>(s.dataDir);
    tf::Game game(std::move(s));
    std::string error;
    const tf::SceneEntry* e = nullptr;
    if (game.manifest().load(std::string(TF_DATA_DIR) + "/scenes/manifest.json", error))
        e = game.manifest().byIndex(2);
    if (!e || !game.loadNow(*e, error)) {
        state.SkipWithError(error.empty() ? "no level 2" : error.c_str());
        return;
    }
    game.frame(1.0f / 60);
    tf::Object* hero = game.scene()->byPath("anakarakter");
    if (!hero) {
        state.SkipWithError("level 2 has no anakarakter");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.callOperation(*hero, "anakarakterkontrol", "SagClick", 0));
        benchmark::DoNotOptimize(
            game.callOperation(*hero, "anakarakterkontrol", "SagClickBirak", 0));
    }
}
BENCHMARK(WidgetOperationCall);

}  // namespace
