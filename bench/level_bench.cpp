// Whole-level figures (docs/performance.md): one simulated second of a level (60
// displayed frames, 50 fixed steps, every component call, routine, event and animation)
// beside a bare Box2D world with the same bodies and colliders stepped 50 times; the
// load of a level file and its state dump; on the scenes of bench/scenes/ (bench/make_scenes.py).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "host/body.h"
#include "host/clock.h"
#include "host/collider.h"
#include "host/dump.h"
#include "host/game.h"
#include "host/network.h"
#include "host/object.h"
#include "host/physics_world.h"
#include "host/scene.h"
#include "host/scene_loader.h"
#include "host/store.h"

namespace {

// bench/scenes/ with the game's templates and assets beside them (bench/CMakeLists.txt).
const std::string kBenchData = TF_BENCH_DATA;
const std::string kGameData = TF_DATA_DIR;
// Arguments from here on name a level of the game's own row: kRealLevel + its index.
constexpr long kRealLevel = 100000;

// The level file of each benchmark argument: 0 the dense level, else N patrolling monsters.
const char* sceneName(long arg) {
    switch (arg) {
        case 0:
            return "DenseLevel";
        case 10:
            return "Patrol10";
        case 100:
            return "Patrol100";
        default:
            return "Patrol1000";
    }
}

struct Level {
    explicit Level(long arg) : game(services(arg)) {
        std::string error;
        const SceneEntryPtr e = entry(arg, error);
        if (!e || !game.loadNow(*e, error)) {
            this->error = error.empty() ? "no such scene" : error;
            return;
        }
        // Past the start calls and the first contacts.
        for (int i = 0; i < 60; ++i) game.frame(1.0f / 60);
    }
    using SceneEntryPtr = const tf::SceneEntry*;
    SceneEntryPtr entry(long arg, std::string& error) {
        if (arg >= kRealLevel) {
            if (!game.manifest().load(kGameData + "/scenes/manifest.json", error)) return nullptr;
            return game.manifest().byIndex(static_cast<int>(arg - kRealLevel));
        }
        if (!game.manifest().load(kBenchData + "/scenes/manifest.json", error)) return nullptr;
        return game.manifest().byName(sceneName(arg));
    }
    static tf::Services services(long arg) {
        tf::Services s;
        s.store = std::make_unique<tf::MemoryStore>();
        s.clock = std::make_unique<tf::FakeClock>(0);
        s.network = std::make_unique<tf::FixedNetwork>(true);
        s.dataDir = arg >= kRealLevel ? kGameData : kBenchData;
        s.factory = std::make_unique<tf::SceneLoader>(s.dataDir);
        return s;
    }
    tf::Game game;
    std::string error;
};

// A Box2D world built from a scene's bodies and colliders as they stand: same types,
// places, velocities, gravity scales, shapes, triggers and layer rules; no game logic.
class BareCopy : public b2ContactFilter {
public:
    explicit BareCopy(tf::Game& game) : world_(b2Vec2(0, -9.81f)), layers_(game.layers()) {
        world_.SetAllowSleeping(false);  // as the host runs it
        world_.SetContactFilter(this);
        tf::Scene& s = *game.scene();
        for (const auto& o : s.objects()) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->colliders()) {
                if (!c->enabled()) continue;
                b2Body* b = bodyFor(*o);
                addShape(*b, *o, *c);
            }
        }
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return layers_.collides(static_cast<int>(a->GetUserData().pointer),
                                static_cast<int>(b->GetUserData().pointer));
    }
    void step() { world_.Step(0.02f, 8, 3); }
    int bodies() const { return world_.GetBodyCount(); }
    int contacts() const { return world_.GetContactCount(); }

private:
    // The body of the object or of its nearest ancestor with one; a static one for
    // colliders that have none.
    b2Body* bodyFor(tf::Object& o) {
        tf::Object* owner = &o;
        while (owner && !owner->body()) owner = owner->parent();
        tf::Object* key = owner ? owner : &o;
        if (auto it = made_.find(key); it != made_.end()) return it->second;
        b2BodyDef d;
        const tf::Vec3 p = key->position();
        d.position.Set(p.x, p.y);
        d.angle = key->rotation() * b2_pi / 180;
        if (owner) {
            const tf::Body& body = *owner->body();
            d.type = body.type == tf::BodyType::Dynamic     ? b2_dynamicBody
                     : body.type == tf::BodyType::Kinematic ? b2_kinematicBody
                                                            : b2_staticBody;
            const tf::Vec2 v = body.velocity();
            d.linearVelocity.Set(v.x, v.y);
            d.gravityScale = body.gravityScale();
            d.fixedRotation = body.fixedRotation;
            d.bullet = body.bullet;
        }
        b2Body* b = world_.CreateBody(&d);
        made_[key] = b;
        return b;
    }
    void addShape(b2Body& b, tf::Object& o, const tf::Collider& c) {
        const tf::Vec2 sc = o.lossyScale();
        const float sx = std::fabs(sc.x), sy = std::fabs(sc.y);
        // The collider's centre in the body's frame.
        const tf::Vec3 wp = o.position();
        const b2Vec2 centre =
            b.GetLocalPoint(b2Vec2(wp.x + c.offset().x * sx, wp.y + c.offset().y * sy));
        b2FixtureDef fd;
        fd.isSensor = c.isTrigger;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.userData.pointer = static_cast<uintptr_t>(o.layer);
        auto box = [&](float w, float h, b2Vec2 at) {
            b2PolygonShape s;
            s.SetAsBox(std::max(w, 0.01f) / 2, std::max(h, 0.01f) / 2, at, 0);
            fd.shape = &s;
            b.CreateFixture(&fd);
        };
        auto circle = [&](float r, b2Vec2 at) {
            b2CircleShape s;
            s.m_radius = std::max(r, 0.01f);
            s.m_p = at;
            fd.shape = &s;
            b.CreateFixture(&fd);
        };
        switch (c.shape) {
            case tf::ShapeKind::Box:
                box(c.size.x * sx, c.size.y * sy, centre);
                break;
            case tf::ShapeKind::Circle:
                circle(c.radius * std::max(sx, sy), centre);
                break;
            case tf::ShapeKind::Capsule: {
                const float w = c.size.x * sx, h = c.size.y * sy, r = std::min(w, h) / 2;
                const bool upright = h >= w;
                box(upright ? w : w - 2 * r, upright ? h - 2 * r : h, centre);
                const b2Vec2 d = upright ? b2Vec2(0, h / 2 - r) : b2Vec2(w / 2 - r, 0);
                circle(r, centre + d);
                circle(r, centre - d);
                break;
            }
            case tf::ShapeKind::Polygon: {
                if (c.points.size() < 3 || c.points.size() > b2_maxPolygonVertices) {
                    box(1, 1, centre);
                    break;
                }
                b2Vec2 pts[b2_maxPolygonVertices];
                for (std::size_t i = 0; i < c.points.size(); ++i)
                    pts[i] = centre + b2Vec2(c.points[i].x * sx, c.points[i].y * sy);
                b2PolygonShape s;
                s.Set(pts, static_cast<int>(c.points.size()));
                fd.shape = &s;
                b.CreateFixture(&fd);
                break;
            }
        }
    }

    b2World world_;
    const tf::LayerRules& layers_;
    std::unordered_map<tf::Object*, b2Body*> made_;
};

void LevelSecond(benchmark::State& state) {
    Level l(state.range(0));
    if (!l.error.empty()) {
        state.SkipWithError(l.error.c_str());
        return;
    }
    // The Box2D step inside the game's own frames, timed in the same run: the physics
    // of exactly these bodies as the game moves them (a patrolling monster crosses the
    // broad phase, the hero lands), which a copy left to itself does not reproduce.
    // A level that loads itself again (the hero falls in the boss level) goes on in a
    // new world: the time of the worlds before it is kept.
    std::size_t loads = l.game.loads().size();
    l.game.scene()->physics().setStepTiming(true);
    double earlier = 0, seen = 0;
    // The components' contact and area calls, counted the same way across reloads.
    std::uint64_t callsBefore = 0, callsAtStart = l.game.scene()->eventCalls(), calls = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            l.game.frame(1.0f / 60);
            if (l.game.loads().size() != loads) {
                loads = l.game.loads().size();
                earlier += seen;
                seen = 0;
                l.game.scene()->physics().setStepTiming(true);
                callsBefore += calls;
                calls = 0;
                callsAtStart = l.game.scene()->eventCalls();
            } else {
                seen = l.game.scene()->physics().box2dSeconds();
                calls = l.game.scene()->eventCalls() - callsAtStart;
            }
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double box2d = earlier + seen;
    const double n = static_cast<double>(state.iterations());
    state.counters["box2d_ms"] = box2d / n * 1000;
    state.counters["x_box2d"] = box2d > 0 ? wall / box2d : 0;
    const double steps = n / l.game.time().fixedStep;
    state.counters["event_calls_per_step"] = static_cast<double>(callsBefore + calls) / steps;
    state.counters["objects"] = static_cast<double>(l.game.scene()->objects().size());
    state.counters["sim_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BareBox2DSecond(benchmark::State& state) {
    Level l(state.range(0));
    if (!l.error.empty()) {
        state.SkipWithError(l.error.c_str());
        return;
    }
    BareCopy bare(l.game);
    for (auto _ : state)
        for (int i = 0; i < 50; ++i) bare.step();
    state.counters["bodies"] = bare.bodies();
    state.counters["contacts"] = bare.contacts();
}

void SceneLoad(benchmark::State& state) {
    Level l(state.range(0));
    std::string error;
    if (!l.error.empty()) {
        state.SkipWithError(l.error.c_str());
        return;
    }
    const tf::SceneEntry e = *l.entry(state.range(0), error);
    for (auto _ : state) {
        if (!l.game.loadNow(e, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}

// Who a collider belongs to, for the census of touching pairs; `PairCensus` names its
// counters in this order.
enum class Side { Zone, Monster, Ground, Hero, Fire, Other };

const tf::Object& rootOf(const tf::Object& o) {
    const tf::Object* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

bool holdsEnemy(const tf::Object& o) {
    if (o.tag == "enemy") return true;
    for (const tf::Object* c : o.children())
        if (holdsEnemy(*c)) return true;
    return false;
}

// A zone is a trigger in an enemy's tree (attack, chase and presence zones, boundary
// sensors); a monster is an enemy's solid collider; ground is a solid collider that
// does not move.
Side sideOf(const tf::PairSide& s) {
    const tf::Object& root = rootOf(*s.object);
    if (root.tag == "anakarakter") return Side::Hero;
    if (s.object->tag == "fire" || s.body->tag == "fire") return Side::Fire;
    if (s.trigger) return holdsEnemy(root) ? Side::Zone : Side::Other;
    if (s.object->tag == "enemy" || s.body->tag == "enemy") return Side::Monster;
    const tf::Body* b = s.body->body();
    if (!b || b->type == tf::BodyType::Static) return Side::Ground;
    return Side::Other;
}

// The touching pairs of a level by what meets what, averaged over the moments at the
// end of each simulated second (the level plays on between them, nobody pressing).
void PairCensus(benchmark::State& state) {
    Level l(state.range(0));
    if (!l.error.empty()) {
        state.SkipWithError(l.error.c_str());
        return;
    }
    // What a zone met, by the other side's kind (in the order of `Side`).
    constexpr const char* kZoneAgainst[] = {"zone_zone", "zone_monster", "zone_ground",
                                            "zone_hero", "zone_fire",    "zone_other"};
    double zone[std::size(kZoneAgainst)] = {};
    double other = 0, all = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) l.game.frame(1.0f / 60);
        for (const tf::TouchingPair& p : l.game.scene()->physics().touchingPairs()) {
            Side a = sideOf(p.a), b = sideOf(p.b);
            if (b == Side::Zone) std::swap(a, b);
            ++all;
            if (a == Side::Zone)
                ++zone[static_cast<int>(b)];
            else
                ++other;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pairs"] = all / n;
    for (std::size_t k = 0; k < std::size(kZoneAgainst); ++k)
        state.counters[kZoneAgainst[k]] = zone[k] / n;
    state.counters["other"] = other / n;
}

// The bench scenes, then the game's Level15 (its most crowded level) and the boss level.
void Scenes(benchmark::internal::Benchmark* b) {
    for (long a : {0L, 10L, 100L, 1000L, kRealLevel + 15, kRealLevel + 16}) b->Arg(a);
    b->Unit(benchmark::kMillisecond);
}

// The census of touching pairs: the bench scenes and three crowded levels of the game.
void CensusScenes(benchmark::internal::Benchmark* b) {
    for (long a : {10L, 100L, 1000L, kRealLevel + 6, kRealLevel + 14, kRealLevel + 15}) b->Arg(a);
    b->Unit(benchmark::kMillisecond)->Iterations(5);
}

// The state dump the headless runner writes (every object's parts and component fields), a
// second into the level.
void SceneDump(benchmark::State& state) {
    Level l(state.range(0));
    if (!l.error.empty()) {
        state.SkipWithError(l.error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(tf::dumpGame(l.game));
}

BENCHMARK(LevelSecond)->Apply(Scenes);
BENCHMARK(PairCensus)->Apply(CensusScenes);
BENCHMARK(BareBox2DSecond)->Apply(Scenes);
BENCHMARK(SceneLoad)->Apply(Scenes);
BENCHMARK(SceneDump)->Apply(Scenes);

}  // namespace
