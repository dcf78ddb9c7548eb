// Cost of a scene coming in with many colliders: the scene is handed to the game and
// its first frame runs, which puts every body and collider into the physics world.
// Three layouts: each collider on an object of its own without a body (each gets a
// static body), all of them on children of one dynamic body (one compound body), and
// all of them on one object with a dynamic body. The colliders lie apart, so that the
// cost is the bookkeeping rather than contacts.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/body.h"
#include "host/clock.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/network.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/store.h"

namespace {

enum Layout { kOwnObjects = 0, kChildrenOfOneBody = 1, kOneObject = 2 };

tf::Services services() {
    tf::Services s;
    s.store = std::make_unique<tf::MemoryStore>();
    s.clock = std::make_unique<tf::FakeClock>(0);
    s.network = std::make_unique<tf::FixedNetwork>(true);
    return s;
}

std::unique_ptr<tf::Collider> box(float x) {
    auto c = std::make_unique<tf::Collider>();
    c->size = {0.5f, 0.5f};
    c->setOffset({x, 0});
    return c;
}

std::unique_ptr<tf::Scene> makeScene(tf::Game& game, int n, Layout layout) {
    auto s = std::make_unique<tf::Scene>(game, -1, "bench");
    tf::Object* holder = nullptr;
    if (layout != kOwnObjects) {
        holder = &s->create("Holder");
        holder->addBody();
    }
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i);
        if (layout == kOneObject) {
            holder->addCollider(box(x));
            continue;
        }
        tf::Object& o = s->create("Part", holder);
        o.addCollider(box(0));
        o.setLocalPosition({x, 0, 0});
    }
    return s;
}

void ColliderLoad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto layout = static_cast<Layout>(state.range(1));
    std::unique_ptr<tf::Game> game;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();
        game = std::make_unique<tf::Game>(services());
        auto scene = makeScene(*game, n, layout);
        state.ResumeTiming();
        game->replaceScene(std::move(scene));
        game->frame(1.0f / 60);
    }
    state.counters["colliders"] = n;
}

BENCHMARK(ColliderLoad)
    ->ArgsProduct({{1000, 10000, 100000}, {kOwnObjects, kChildrenOfOneBody, kOneObject}})
    ->ArgNames({"colliders", "layout"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
