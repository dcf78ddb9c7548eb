// The main menu runs the life refresh and count in every fixed step and reads the store
// afresh each time; one displayed frame of the menu (with a life lost, so the countdown
// texts change) should stay far below a frame's budget.
#include <benchmark/benchmark.h>

#include "host/ad_service.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/scene_loader.h"
#include "host/sqlite_store.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    tf::ScriptedAdService ads;
    tf::Services s;
    auto store = tf::SqliteStore::open(":memory:");
    const tf::UtcSeconds now = *tf::parseDateTime("2026-12-23 10:00:00");
    store->setText("canbir", tf::formatDateTime(now - 65));
    store->setText("caniki", "var");
    store->setInt("kacincilevel", 16);
    s.store = std::move(store);
    s.clock = std::make_unique<tf::FakeClock>(now);
    s.dataDir = TF_DATA_DIR;
    s.factory = std::make_unique<tf::SceneLoader>(s.dataDir);
    s.ads = &ads;
    tf::Game game(std::move(s));
    std::string error;
    if (!game.manifest().load(std::string(TF_DATA_DIR) + "/scenes/manifest.json", error) ||
        !game.loadNow(*game.manifest().byName("AnaMenu"), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) game.frame(1.0f / 60);
}
BENCHMARK(BM_MenuFrame);

}  // namespace
