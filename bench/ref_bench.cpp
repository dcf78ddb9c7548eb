// Reading handles as components do many times a frame: an object, a host part on it, a
// component that sits behind others on its object, and a lookup by name.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/body.h"
#include "host/component.h"
#include "host/game.h"
#include "host/lookup.h"
#include "host/scene.h"

namespace {

class Filler : public tf::Component {
    TF_COMPONENT(Filler)
};
class Wanted : public tf::Component {
    TF_COMPONENT(Wanted)
public:
    int value = 1;
};

// A scene of a few hundred named objects; "hero" carries a body and three components,
// the wanted one last.
struct Crowd {
    Crowd() : game(tf::Services{}) {
        game.replaceScene(std::make_unique<tf::Scene>(game, -1, "bench"));
        tf::Scene& s = *game.scene();
        for (int i = 0; i < 300; ++i) s.create("crowd" + std::to_string(i));
        hero = &s.create("hero");
        hero->addBody();
        hero->addComponent(std::make_unique<Filler>());
        hero->addComponent(std::make_unique<Filler>());
        hero->addComponent(std::make_unique<Wanted>());
        for (int i = 0; i < 300; ++i) s.create("later" + std::to_string(i));
    }
    tf::Game game;
    tf::Object* hero = nullptr;
};

void RefReadObject(benchmark::State& state) {
    Crowd c;
    tf::Ref<tf::Object> r;
    r.reset(*c.hero);
    for (auto _ : state) benchmark::DoNotOptimize(r.get());
    state.counters["bytes"] = sizeof(r);
}
BENCHMARK(RefReadObject);

void RefReadHostPart(benchmark::State& state) {
    Crowd c;
    tf::Ref<tf::Body> r;
    r.reset(*c.hero);
    for (auto _ : state) benchmark::DoNotOptimize(r.get());
}
BENCHMARK(RefReadHostPart);

void RefReadComponent(benchmark::State& state) {
    Crowd c;
    tf::Ref<Wanted> r;
    r.reset(*c.hero);
    for (auto _ : state) benchmark::DoNotOptimize(r->value);
}
BENCHMARK(RefReadComponent);

// What a component's frame paid per lookup by name: the name found in the scene's index,
// then its component on the object.
void FindByNameEveryRead(benchmark::State& state) {
    Crowd c;
    const tf::Scene& s = *c.game.scene();
    for (auto _ : state) benchmark::DoNotOptimize(s.find("hero").as<Wanted>()->value);
}
BENCHMARK(FindByNameEveryRead);

// The same read through a lookup the component keeps, while the scene's names stay.
void KeptLookupRead(benchmark::State& state) {
    Crowd c;
    const tf::Scene& s = *c.game.scene();
    const tf::Lookup<Wanted> hero("hero");
    for (auto _ : state) benchmark::DoNotOptimize(hero.in(s)->value);
}
BENCHMARK(KeptLookupRead);

}  // namespace
