// The darkness layer's cost (docs/performance.md): one drawn frame of a dark level with
// SDL's software renderer at 1280 × 720 (what headless pictures and machines without a
// GPU use), the level with its darkness off (0) and on (1), in the wolf's light, with
// the lamps in view and four fire balls in flight; (2) dark with every light off, for
// what the lights themselves cost.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/draw_list.h"
#include "app/scene_drawer.h"
#include "app/viewport.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/log.h"
#include "host/network.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/scene_loader.h"
#include "host/sprite.h"
#include "host/store.h"

namespace {

const std::string kGameData = TF_DATA_DIR;
constexpr int kDarkLevel = 12;

tf::Services services() {
    tf::Services s;
    s.store = std::make_unique<tf::MemoryStore>();
    s.clock = std::make_unique<tf::FakeClock>(0);
    s.network = std::make_unique<tf::FixedNetwork>(true);
    s.dataDir = kGameData;
    s.factory = std::make_unique<tf::SceneLoader>(s.dataDir);
    return s;
}

void BM_DrawDarkLevelFrame(benchmark::State& state) {
    tf::Game game(services());
    std::string error;
    const tf::SceneEntry* e = game.manifest().load(kGameData + "/scenes/manifest.json", error)
                                  ? game.manifest().byIndex(kDarkLevel)
                                  : nullptr;
    if (!e || !game.loadNow(*e, error)) {
        state.SkipWithError(error.empty() ? "no dark level" : error.c_str());
        return;
    }
    for (int i = 0; i < 8 * 60; ++i) game.frame(1.0f / 60);  // past the camera flight
    tf::Scene& s = *game.scene();
    if (tf::Object* light = s.find("anakarakter/Light").get()) light->setActive(true);
    const tf::Vec2 hero = s.find("anakarakter").get()->position().xy();
    for (int i = 0; i < 4; ++i) {
        tf::Object& fire = s.create("Fire" + std::to_string(i));
        fire.setLocalPosition({hero.x + 2.0f + 2.5f * static_cast<float>(i), hero.y, 0});
        fire.addLight().radius = 2.2f;
    }
    if (state.range(0) == 0) s.find("Main Camera").get()->camera()->darkness = 0;
    if (state.range(0) == 2)
        for (const auto& o : s.objects())
            if (tf::Light* l = o->light()) l->enabled = false;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    {
        tf::Log log;
        tf::SceneDrawer drawer(renderer, kGameData, log);
        const tf::Viewport vp = tf::Viewport::fit(1280, 720);
        tf::DrawList list;
        for (auto _ : state) {
            drawer.collect(s, vp, list);
            drawer.render(list);
            drawer.endFrame();
            benchmark::DoNotOptimize(surface->pixels);
        }
        state.counters["steps"] = static_cast<double>(list.steps.size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawDarkLevelFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
