// A body keeps the weight its scene data gives it whatever happens to it between steps:
// moves by code, shapes rebuilt by a scale change, rotation locked or freed by code, a
// child's collider taken away. The weight is read back from the push of a force.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/body.h"
#include "host/clock.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/network.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/store.h"

namespace tf {
namespace {

Services weightServices() {
    Services s;
    s.store = std::make_unique<MemoryStore>();
    s.clock = std::make_unique<FakeClock>(1798020000);
    s.network = std::make_unique<FixedNetwork>(true);
    return s;
}

Collider& box(Object& o, Vec2 size) {
    auto c = std::make_unique<Collider>();
    c->shape = ShapeKind::Box;
    c->size = size;
    return o.addCollider(std::move(c));
}

struct WeightCase {
    const char* name;
    /// Done to the hero (and its part, a child with its own collider) before the push.
    std::function<void(Object& hero, Object& part, Scene& scene)> change;
};

// Names the case in failure lines instead of dumping its bytes.
void PrintTo(const WeightCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(PhysicsWeight, AForceMovesTheBodyByItsSceneMass) {
    Game game(weightServices());
    Scene& scene = game.replaceScene(std::make_unique<Scene>(game, -1, "test"));
    Object& hero = scene.create("Hero", nullptr);
    hero.setLocalPosition({0, 10, 0});
    Body& b = hero.addBody();
    b.type = BodyType::Dynamic;
    b.fixedRotation = true;
    b.setGravityScale(0);
    b.mass = 2.5f;
    box(hero, {1, 2});
    Object& part = scene.create("Part", &hero);
    part.setLocalPosition({0, 1.5f, 0});
    box(part, {0.5f, 0.5f});
    game.frame(0.02f);

    GetParam().change(hero, part, scene);
    game.frame(0.02f);
    const float before = b.velocity().x;
    b.addForce({600, 0});
    game.frame(0.02f);
    EXPECT_NEAR(b.velocity().x - before, 600 / 2.5f * 0.02f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsWeight,
    ::testing::Values(
        WeightCase{"Nothing", [](Object&, Object&, Scene&) {}},
        WeightCase{"MovedByCodeEveryStep",
                   [](Object& h, Object&, Scene& s) {
                       for (int i = 0; i < 3; ++i) {
                           h.translate({0.5f, 0, 0});
                           s.game().frame(0.02f);
                       }
                   }},
        WeightCase{"ScaledSoItsShapesAreRebuilt",
                   [](Object& h, Object&, Scene&) {
                       h.setLocalScale({2, 1, 1});
                   }},
        WeightCase{"RotationFreedByCode",
                   [](Object& h, Object&, Scene&) { h.body()->fixedRotation = false; }},
        WeightCase{"PartTakenAway", [](Object&, Object& p, Scene&) { p.setParent(nullptr); }},
        WeightCase{"PartSwitchedOff",
                   [](Object&, Object& p, Scene&) { p.collider()->setEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
