// Cost of one fixed physics step of a scene (events and pose write-back included)
// beside a bare Box2D world with the same bodies. The boxes stand in piles on a ground,
// five high, so most of them touch something in every step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "host/body.h"
#include "host/clock.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/network.h"
#include "host/object.h"
#include "host/physics_world.h"
#include "host/scene.h"
#include "host/store.h"

namespace {

// Times the physics step three ways over the same piles: the host's step with its event list, the
// scene's whole fixed step, and plain Box2D as the baseline. Both fixtures place their boxes
// through boxPlace and settle them while being built, so the timed loops begin with piles that
// have had time to land. Step length, ground and box layout have to stay alike on both sides, or
// the difference between the results no longer shows the host's share.
constexpr float kStep = 0.02f;
constexpr int kColumns = 200;  ///< piles of at most five for 1000 boxes
constexpr int kSettle = 100;

// Fills row by row: box 437 is column 37 of row 2, at x 55.5 and y 3.2. With boxes one unit high,
// the lowest row starts exactly on the ground's top at 0.5, and each higher row leaves a gap of
// 0.1 that closes while settling.
tf::Vec2 boxPlace(int i) {
    return {static_cast<float>(i % kColumns) * 1.5f,
            1.0f + static_cast<float>(i / kColumns) * 1.1f};
}

struct HostScene {
    explicit HostScene(int n) : game(services()) {
        auto s = std::make_unique<tf::Scene>(game, -1, "bench");
        // The pointer is taken before the move below; the scene stays at the same address when the
        // game takes it over.
        scene = s.get();
        tf::Object& g = scene->create("Ground");
        g.setPosition({kColumns * 0.75f, 0, 0});
        g.addBody().type = tf::BodyType::Static;
        auto gc = std::make_unique<tf::Collider>();
        gc->size = {kColumns * 1.5f + 2, 1};
        g.addCollider(std::move(gc));
        for (int i = 0; i < n; ++i) {
            tf::Object& o = scene->create("Box");
            const tf::Vec2 p = boxPlace(i);
            o.setPosition({p.x, p.y, 0});
            o.addBody();
            o.addCollider(std::make_unique<tf::Collider>());
        }
        game.replaceScene(std::move(s));
        for (int i = 0; i < kSettle; ++i) step();
    }
    static tf::Services services() {
        tf::Services s;
        s.store = std::make_unique<tf::MemoryStore>();
        s.clock = std::make_unique<tf::FakeClock>(0);
        s.network = std::make_unique<tf::FixedNetwork>(true);
        return s;
    }
    void step() {
        events.clear();
        scene->physics().step(kStep, events);
    }
    tf::Game game;
    tf::Scene* scene = nullptr;
    std::vector<tf::PhysicsEvent> events;
};

struct BareWorld {
    explicit BareWorld(int n) : world(b2Vec2(0, -9.81f)) {
        // A sleeping pile would be left out of the solver and make the baseline look too cheap.
        world.SetAllowSleeping(false);  // as the host runs it
        b2BodyDef gd;
        gd.position.Set(kColumns * 0.75f, 0);
        b2PolygonShape gs;
        // SetAsBox takes half extents: 151 by 0.5 matches the host's ground of 302 by 1.
        gs.SetAsBox((kColumns * 1.5f + 2) / 2, 0.5f);
        world.CreateBody(&gd)->CreateFixture(&gs, 0);
        b2PolygonShape bs;
        bs.SetAsBox(0.5f, 0.5f);
        for (int i = 0; i < n; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            const tf::Vec2 p = boxPlace(i);
            d.position.Set(p.x, p.y);
            b2FixtureDef fd;
            fd.shape = &bs;
            fd.density = 1;
            fd.friction = 0.4f;
            world.CreateBody(&d)->CreateFixture(&fd);
        }
        for (int i = 0; i < kSettle; ++i) world.Step(kStep, 8, 3);
    }
    b2World world;
};

void HostFixedStep(benchmark::State& state) {
    HostScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.step();
        benchmark::DoNotOptimize(s.events.data());
    }
    // Each step clears the list first, so this counts the events of the last step alone, not a
    // total.
    state.counters["events"] = static_cast<double>(s.events.size());
}

void SceneFixedStep(benchmark::State& state) {
    // The whole fixed step of the scene: component calls (none here), physics, delivery.
    HostScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.scene->fixedStep(kStep);
}

void BareBox2DStep(benchmark::State& state) {
    BareWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.world.Step(kStep, 8, 3);
}

BENCHMARK(HostFixedStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneFixedStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2DStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
