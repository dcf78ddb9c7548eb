// The physics as the game's components see it: scenes built in code, frames of 0.02 s
// (one fixed step each), events recorded by a small component.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/body.h"
#include "host/clock.h"
#include "host/collider.h"
#include "host/component.h"
#include "host/game.h"
#include "host/network.h"
#include "host/object.h"
#include "host/physics_world.h"
#include "host/scene.h"
#include "host/store.h"

namespace tf {
namespace {

/// Writes down every contact and area event with the frame it came in.
class PhysicsRecorder : public Component {
    TF_COMPONENT(PhysicsRecorder)
public:
    struct Entry {
        std::string kind;
        std::string other;
        long long frame;
    };
    // Entries stand in the order the events arrived; first() and the tests that read log.back()
    // depend on that.
    std::vector<Entry> log;
    /// Runs inside every event, after it was written down.
    std::function<void(PhysicsRecorder&, const std::string& kind, Object& other)> onEvent;

    void contactBegin(Object& o) override { note("begin", o); }
    void contactStay(Object& o) override { note("stay", o); }
    void contactEnd(Object& o) override { note("end", o); }
    void areaEnter(Object& o) override { note("enter", o); }
    void areaStay(Object& o) override { note("astay", o); }
    void areaLeave(Object& o) override { note("leave", o); }

    // An empty other matches every partner, so count("end") sums over all objects.
    int count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (const auto& e : log)
            if (e.kind == kind && (other.empty() || e.other == other)) ++n;
        return n;
    }
    /// Frame of the first event of this kind (with this other object), or −1.
    long long first(const std::string& kind, const std::string& other = "") const {
        // The log is in order of arrival, so the first match is also the earliest frame.
        for (const auto& e : log)
            if (e.kind == kind && (other.empty() || e.other == other)) return e.frame;
        return -1;
    }
    void clear() { log.clear(); }

private:
    // Stores the other object's name instead of a pointer, so entries stay readable after that
    // object is removed. The entry is written before onEvent runs because the hook may destroy
    // this component's own object; nothing here touches the component after the hook returns.
    void note(const std::string& kind, Object& o) {
        log.push_back({kind, o.name, game().time().frameCount});
        if (onEvent) onEvent(*this, kind, o);
    }
};

// Components that hear some of the calls, to see who is called.
class Deaf : public Component {
    // Overrides no event, so its mask of heard events is expected to be 0.
    TF_COMPONENT(Deaf)
};
class HearsEnter : public Component {
    TF_COMPONENT(HearsEnter)
public:
    void areaEnter(Object&) override {}
};
// Adds contact stay to the area enter of its base; the expected mask holds both bits.
class HearsEnterAndStay : public HearsEnter {
    TF_COMPONENT(HearsEnterAndStay)
public:
    void contactStay(Object&) override {}
};
// Derived without a TF_COMPONENT line of its own: nothing is known of it, so it hears all.
class DeafButNotSaid : public Deaf {
public:
    const char* typeName() const override { return "DeafButNotSaid"; }
    void areaStay(Object&) override {}
};

// GoogleTest builds a fresh fixture for each test, so every test gets its own store, clock and
// network and nothing saved carries over.
Services testServices() {
    Services s;
    s.store = std::make_unique<MemoryStore>();
    s.clock = std::make_unique<FakeClock>(1798020000);
    s.network = std::make_unique<FixedNetwork>(true);
    return s;
}

// Owns a game and its current scene. Tests build objects through make, attach recorders with
// record and advance time with frames; objects added between frames are taken up by the world in a
// later step or query.
class Physics : public ::testing::Test {
public:
    Physics() : game(testServices()) {
        // Everything collides at the start of each test; the rule outlives scenes.
        scene = &game.replaceScene(std::make_unique<Scene>(game, -1, "test"));
    }

    // Builds an object with one collider and, if a type is given, a body. Without a type the
    // collider stands alone, or becomes part of the body of its parent. The returned reference
    // belongs to the scene and is not valid once the object is destroyed or the scene replaced.
    Object& make(const std::string& name, Vec2 pos, std::optional<BodyType> type, ShapeKind shape,
                 Vec2 size, bool trigger = false, Object* parent = nullptr) {
        Object& o = scene->create(name, parent);
        o.setLocalPosition({pos.x, pos.y, 0});  // relative to the parent, if any
        // Fixed rotation keeps boxes upright, so the resting heights the tests expect follow from
        // half the height alone.
        if (type) {
            Body& b = o.addBody();
            b.type = *type;
            b.fixedRotation = true;
        }
        auto c = std::make_unique<Collider>();
        c->shape = shape;
        c->size = size;
        // Size is read as a diameter for round shapes: a circle of {0.5, 0.5} gets the radius
        // 0.25.
        c->radius = size.x / 2;
        c->isTrigger = trigger;
        o.addCollider(std::move(c));
        return o;
    }
    // With the default values the top lies at y = 0.5, so a unit box rests with its centre at y =
    // 1.
    Object& ground(Vec2 pos = {0, 0}, Vec2 size = {40, 1}) {
        return make("Ground", pos, BodyType::Static, ShapeKind::Box, size);
    }
    // The cast is sound because the component handed over was created as a PhysicsRecorder in the
    // same expression.
    PhysicsRecorder& record(Object& o) {
        return static_cast<PhysicsRecorder&>(o.addComponent(std::make_unique<PhysicsRecorder>()));
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) game.frame(dt);
    }
    // Events carry the count of the frame they came in, so what the next frame reports is stamped
    // frame() + 1.
    long long frame() const { return game.time().frameCount; }

    Game game;
    // Not owned. A test that replaces the scene must set this again before calling make, which
    // creates through it.
    Scene* scene = nullptr;
};

TEST_F(Physics, BodyFallsLandsStaysEveryStepAndEndsWhenItJumpsOff) {
    Object& g = ground();
    Object& box = make("Box", {0, 3}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    auto& rec = record(box);
    auto& grec = record(g);
    // The fall of 2 units takes about 0.64 s, or 32 frames; the rest of the 80 are spent lying on
    // the ground.
    frames(80);
    ASSERT_EQ(rec.count("begin", "Ground"), 1);
    EXPECT_EQ(grec.count("begin", "Box"), 1);
    const long long landed = rec.first("begin");
    // Resting: one stay in every step after the first touch, nothing ends.
    EXPECT_EQ(rec.count("stay", "Ground"), frame() - landed);
    EXPECT_EQ(rec.count("end"), 0);
    EXPECT_NEAR(box.position().y, 1.0f, 0.02f);
    // The object's transform has to follow the simulated body after each frame.
    EXPECT_NEAR(box.body()->position().y, box.position().y, 1e-6f);

    box.body()->setVelocity({0, 8});
    // In 0.2 s a start at 8 rises about 1.6 less 0.2 for gravity, so the box is near y = 2.4, well
    // clear of the ground.
    frames(10);
    EXPECT_EQ(rec.count("end", "Ground"), 1);
    EXPECT_EQ(grec.count("end", "Box"), 1);
    EXPECT_GT(box.position().y, 1.5f);
    const int stays = rec.count("stay");
    frames(3);
    // Once the end was reported, no further stay may come for that contact.
    EXPECT_EQ(rec.count("stay"), stays);
}

TEST_F(Physics, GravityScaleAndForceChangeVelocityByTheStep) {
    Object& a = make("A", {0, 0}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    Object& b = make("B", {10, 0}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    a.body()->setGravityScale(20);
    b.body()->setGravityScale(1);
    // Five steps of 0.02 s are 0.1 s, so the velocities are about −19.62 for scale 20 and −0.981
    // for scale 1.
    frames(5);
    EXPECT_NEAR(a.body()->velocity().y, -9.81f * 20 * 0.1f, 1e-3f);
    EXPECT_NEAR(b.body()->velocity().y, -9.81f * 0.1f, 1e-4f);
    EXPECT_NEAR(scene->physics().gravity().y, -9.81f, 1e-6f);

    // A force acts over the next step only: Δv = F / m × step.
    for (float mass : {1.0f, 1.5f, 10.0f}) {
        SCOPED_TRACE(mass);
        // The mass also spreads the heroes out, at x = 23, 24.5 and 50, so that these
        // one-unit-wide capsules do not touch.
        Object& h = make("Hero" + std::to_string(mass), {20 + mass * 3, 0}, BodyType::Dynamic,
                         ShapeKind::Capsule, {1, 2});
        h.body()->mass = mass;
        h.body()->setGravityScale(0);
        h.body()->addForce({0, 600});  // before the body is in the world: kept for its first step
        frames(1);
        // Expected speeds are 12 for mass 1, 8 for mass 1.5 and 1.2 for mass 10.
        EXPECT_NEAR(h.body()->velocity().y, 600 / mass * 0.02f, 1e-3f);
        h.body()->addForce({0, 600});
        frames(1);
        EXPECT_NEAR(h.body()->velocity().y, 2 * 600 / mass * 0.02f, 1e-3f);
        frames(2);
        // Two frames without a new force leave the speed unchanged, so the force was cleared after
        // its step.
        EXPECT_NEAR(h.body()->velocity().y, 2 * 600 / mass * 0.02f, 1e-3f);
    }
}

TEST_F(Physics, AreasSeeEnterStayLeave) {
    // Each case differs in which side has a body and in who moves, while the checks after the
    // loop's 60 frames are the same for all of them. Every mover must pass completely through, or
    // the single leave would be missing.
    struct Case {
        const char* name;
        // Builds the area and the mover; returns {area, mover}.
        std::function<std::pair<Object*, Object*>(Physics&)> build;
        // Moves things once per frame.
        std::function<void(Object& area, Object& mover)> perFrame;
    };
    const Case cases[] = {
        {"static area, dynamic body falling through",
         [](Physics& t) {
             // There is no ground below, so the mover falls out of the zone's lower edge and a
             // leave follows.
             Object& z = t.make("Zone", {0, 0}, BodyType::Static, ShapeKind::Box, {4, 1}, true);
             Object& m =
                 t.make("Mover", {0, 2}, BodyType::Dynamic, ShapeKind::Circle, {0.5f, 0.5f});
             return std::pair{&z, &m};
         },
         [](Object&, Object&) {}},
        {"body-less area moved each frame past a resting hero",
         [](Physics& t) {
             Object& z = t.make("Zone", {-4, 0}, std::nullopt, ShapeKind::Box, {1, 1}, true);
             Object& m = t.make("Mover", {0, 0}, BodyType::Dynamic, ShapeKind::Capsule, {1, 2});
             m.body()->setGravityScale(0);
             return std::pair{&z, &m};
         },
         [](Object& z, Object&) {
             // 0.25 per frame over 60 frames takes the area from x = −4 to 11. It overlaps the
             // one-unit-wide hero between about −1 and 1.
             z.setPosition(z.position() + Vec3{0.25f, 0, 0});
         }},
        {"kinematic area flying into the hero's child sensor",
         [](Physics& t) {
             Object& z = t.make("Zone", {-4, 0}, BodyType::Kinematic, ShapeKind::Circle,
                                {0.5f, 0.5f}, true);
             // Speed 10 is 0.2 per frame, so the area goes from x = −4 to 8 and passes the sensor
             // near 0.
             z.body()->setVelocity({10, 0});
             Object& hero = t.make("Hero", {0, 0}, BodyType::Dynamic, ShapeKind::Capsule, {1, 2});
             hero.body()->setGravityScale(0);
             Object& kod4 =
                 t.make("kod4", {0, 0}, std::nullopt, ShapeKind::Box, {0.5f, 0.5f}, true, &hero);
             hero.layer = 8;
             // The child is returned as the mover, so the events must name the sensor's own
             // object; both colliders of this pair are areas.
             return std::pair{&z, &kod4};
         },
         [](Object&, Object&) {}},
        {"body-less area passed by a transform-moved kinematic body",
         [](Physics& t) {
             Object& z = t.make("Zone", {0, 0}, std::nullopt, ShapeKind::Box, {1, 1}, true);
             Object& m =
                 t.make("Mover", {-4, 0}, BodyType::Kinematic, ShapeKind::Box, {0.5f, 0.5f});
             return std::pair{&z, &m};
         },
         [](Object&, Object& m) {
             // Moves the transform and sets no velocity, so the world has to pick up the new
             // position by itself.
             m.translate({0.25f, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.replaceScene(std::make_unique<Scene>(game, -1, "test"));
        // Replacing the scene leaves the old pointer stale; build reaches the scene through make,
        // so this has to come first.
        scene = game.scene();
        auto [area, mover] = c.build(*this);
        auto& arec = record(*area);
        auto& mrec = record(*mover);
        for (int i = 0; i < 60; ++i) {
            // The move comes before the frame, so that frame's step already sees the new position.
            c.perFrame(*area, *mover);
            frames(1);
        }
        EXPECT_EQ(arec.count("enter", mover->name), 1);
        EXPECT_EQ(mrec.count("enter", area->name), 1);
        EXPECT_GT(arec.count("astay", mover->name), 0);
        // Both sides of an overlap hear it equally often.
        EXPECT_EQ(mrec.count("astay", area->name), arec.count("astay", mover->name));
        EXPECT_EQ(arec.count("leave", mover->name), 1);
        EXPECT_EQ(mrec.count("leave", area->name), 1);
        // A pair with an area in it must not report solid contacts.
        EXPECT_EQ(arec.count("begin") + mrec.count("begin"), 0);
        // Stay in every step between enter and leave.
        const long long in = arec.first("enter", mover->name),
                        out = arec.first("leave", mover->name);
        // Enter and leave have frames of their own: entering in frame 10 and leaving in frame 15
        // gives stays in 11 to 14, which is 15 − 10 − 1 = 4.
        EXPECT_EQ(arec.count("astay", mover->name), out - in - 1);
    }
}

TEST_F(Physics, CompoundCollidersTellBothObjectsAndNameTheBody) {
    ground();
    Object& hero = make("Hero", {0, 3}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    // A body-less child with a solid collider: part of the hero's body.
    Object& feet =
        make("Feet", {0, -0.6f}, std::nullopt, ShapeKind::Box, {0.8f, 0.2f}, false, &hero);
    // The wall's near face is at 3 − 0.25 = 2.75, so the hero, half a unit wide from its centre,
    // stops at x = 2.25.
    Object& wall = make("Wall", {3, 2}, std::nullopt, ShapeKind::Box, {0.5f, 6});
    auto& hrec = record(hero);
    auto& frec = record(feet);
    auto& grec = record(*scene->byPath("Ground"));
    auto& wrec = record(wall);
    frames(60);
    EXPECT_EQ(frec.count("begin", "Ground"), 1);
    // The hero's own box hangs 0.2 above the ground, so this begin comes from the feet: an event
    // of a child collider goes to the child's object and to the body's object.
    EXPECT_EQ(hrec.count("begin", "Ground"), 1);
    // The ground names the other body's object, not the child collider's.
    EXPECT_EQ(grec.count("begin", "Hero"), 1);
    EXPECT_EQ(grec.count("begin", "Feet"), 0);
    // The feet end 0.6 + 0.1 = 0.7 below the hero's centre, and 0.5 + 0.7 = 1.2.
    EXPECT_NEAR(hero.position().y, 1.2f, 0.03f);  // stands on its feet
    // A body-less collider has no body: contacts name its own object.
    hero.body()->setVelocity({10, 0});
    // Unhindered, 20 frames at speed 10 would carry it 4 units, past the wall.
    frames(20);
    EXPECT_GE(hrec.count("begin", "Wall"), 1);
    EXPECT_GE(wrec.count("begin", "Hero"), 1);
    EXPECT_LT(hero.position().x, 3 - 0.25f - 0.5f + 0.02f);
}

TEST_F(Physics, TouchingPairsNameEachSidesObjectBodyAndTrigger) {
    ground();
    Object& hero = make("Hero", {0, 3}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    // A body-less child area, part of the hero's body, reaching down into the ground.
    make("Zone", {0, -0.5f}, std::nullopt, ShapeKind::Box, {2, 1.5f}, true, &hero);
    // At rest the hero's centre is at y = 1, so the zone reaches down to −0.25, which is 0.75 into
    // the ground. The box and the ground touch at the same time.
    frames(60);
    struct Side {
        std::string object, body;
        bool trigger;
        // Gives the sides a fixed order by object, then body, then trigger flag, for sorting
        // within a pair and across pairs.
        bool operator<(const Side& o) const {
            return std::tie(object, body, trigger) < std::tie(o.object, o.body, o.trigger);
        }
        // EXPECT_EQ on the vectors compares the sides with this.
        bool operator==(const Side& o) const = default;
    };
    std::vector<std::pair<Side, Side>> seen;
    for (const TouchingPair& p : scene->physics().touchingPairs()) {
        Side a{p.a.object->name, p.a.body->name, p.a.trigger};
        Side b{p.b.object->name, p.b.body->name, p.b.trigger};
        // The test does not rely on which side the world lists first: the smaller one is put in
        // front, and the list is sorted afterwards.
        if (b < a) std::swap(a, b);
        seen.emplace_back(a, b);
    }
    std::sort(seen.begin(), seen.end());
    // The zone also overlaps the hero's box, but both belong to the same body, so that pair is not
    // expected. The zone's side names Zone as object and Hero as body.
    const std::vector<std::pair<Side, Side>> expected = {
        {{"Ground", "Ground", false}, {"Hero", "Hero", false}},
        {{"Ground", "Ground", false}, {"Zone", "Hero", true}},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(Physics, LayerRuleSwitchedOffEndsContactsAndOnRestoresThem) {
    // With height 4 the top is at y = 2, so the box rests at 2.5. The thickness gives it room to
    // sink in while the rule is off and still be pushed out upwards.
    Object& g = ground({0, 0}, {40, 4});
    g.layer = 10;
    Object& box = make("Box", {0, 2.6f}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    box.layer = 8;
    Object& zone = make("Zone", {10, 2.5f}, BodyType::Static, ShapeKind::Box, {2, 2}, true);
    zone.layer = 10;
    Object& walker = make("Walker", {10, 2.5f}, BodyType::Dynamic, ShapeKind::Box, {0.5f, 0.5f});
    walker.layer = 8;
    // Without gravity the walker hovers inside the zone, so its enter and leave come from the rule
    // alone.
    walker.body()->setGravityScale(0);
    auto& rec = record(box);
    auto& wrec = record(walker);
    frames(30);
    ASSERT_EQ(rec.count("begin", "Ground"), 1);
    ASSERT_EQ(wrec.count("enter", "Zone"), 1);

    // Set here as (10, 8) and below as (8, 10): the rule has to hold for both orders of the
    // layers.
    game.layers().set(10, 8, false);
    const long long off = frame() + 1;
    frames(1);
    EXPECT_EQ(rec.count("end", "Ground"), 1);
    // The end is the last entry, in the very next frame; no stay follows it.
    EXPECT_EQ(rec.log.back().frame, off);
    EXPECT_EQ(wrec.count("leave", "Zone"), 1);
    // Eleven steps of free fall are about 0.26 units, from 2.5 to roughly 2.24.
    frames(10);  // sinks into the ground, nothing reported
    EXPECT_LT(box.position().y, 2.4f);
    EXPECT_EQ(rec.count("begin"), 1);
    EXPECT_EQ(wrec.count("enter"), 1);

    game.layers().set(8, 10, true);
    const long long on = frame() + 1;
    frames(1);
    EXPECT_EQ(rec.count("begin", "Ground"), 2);
    EXPECT_EQ(rec.log.back().frame, on);
    // The walker has not moved, so switching the rule back on must report a fresh enter for an
    // overlap that already exists.
    EXPECT_EQ(wrec.count("enter", "Zone"), 2);
    frames(30);  // pushed back out
    EXPECT_NEAR(box.position().y, 2.5f, 0.05f);
    EXPECT_TRUE(game.layers().collides(8, 10));
}

TEST_F(Physics, FrictionSwitchedMidSlideActsAtOnce) {
    Object& g = ground();
    Object& box = make("Box", {0, 1}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    FrictionMaterial rough{"rough", 0.4f, 0};
    g.collider()->setMaterial(rough);
    // Both sides get the same friction, so the expected loss does not depend on how two different
    // values are combined.
    box.collider()->setMaterial(rough);
    frames(10);  // settle
    box.body()->setVelocity({6, 0});
    // Three frames make this a slide already under way when the loss of a single step is measured.
    frames(3);
    const float v0 = box.body()->velocity().x;
    frames(1);
    const float roughLoss = v0 - box.body()->velocity().x;
    // Friction slows by 0.4 × 9.81 per second, which is about 0.078 in one step of 0.02 s.
    EXPECT_NEAR(roughLoss, 0.4f * 9.81f * 0.02f, 0.01f);

    box.collider()->setMaterial({"ice", 0, 0});
    const float v1 = box.body()->velocity().x;
    frames(1);
    // The ground still has friction 0.4; the 0 on the box alone must bring the pair's friction to
    // zero, and within one step for a contact that already exists.
    EXPECT_NEAR(v1 - box.body()->velocity().x, 0, 1e-4f);
    frames(5);
    EXPECT_NEAR(box.body()->velocity().x, v1, 1e-3f);
    EXPECT_EQ(box.collider()->material().name, "ice");
}

TEST_F(Physics, FastBodiesDoNotTunnel) {
    struct Case {
        const char* name;
        float speed;
        float frameTime;
        BodyType wall;
    };
    // The walls are 0.05 thick and the fire 0.2 across. A step of 0.02 s covers 0.4 units at speed
    // 20 and 1.8 at speed 90, so testing only the positions at step ends could miss the wall.
    const Case cases[] = {
        {"fire at 20 into a thin wall", 20, 0.02f, BodyType::Static},
        {"fire at 20 into a thin enemy", 20, 0.02f, BodyType::Dynamic},
        {"flyer at 27 into a thin enemy", 27, 0.02f, BodyType::Dynamic},
        {"a 1/3 s frame at 90 into a thin enemy", 90, 1.0f / 3, BodyType::Dynamic},
        {"a 1/3 s frame at 90 into a thin wall", 90, 1.0f / 3, BodyType::Static},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.replaceScene(std::make_unique<Scene>(game, -1, "test"));
        scene = game.scene();
        Object& wall = make("Wall", {3, 0}, c.wall, ShapeKind::Box, {0.05f, 3});
        // Without gravity a dynamic wall stays in the path of the fire instead of falling away.
        wall.body()->setGravityScale(0);
        wall.tag = "enemy";
        Object& fire = make("Fire", {0, 0}, BodyType::Dynamic, ShapeKind::Circle, {0.2f, 0.2f});
        fire.tag = "fire";
        fire.body()->setGravityScale(0);
        fire.body()->setVelocity({c.speed, 0});
        auto& rec = record(fire);
        auto& wrec = record(wall);
        for (int i = 0; i < 10; ++i) game.frame(c.frameTime);
        EXPECT_GE(rec.count("begin", "Wall"), 1);
        EXPECT_GE(wrec.count("begin", "Fire"), 1);
        // Compared with the wall's present position, because a dynamic wall may be pushed along by
        // the hit.
        EXPECT_LT(fire.position().x, wall.position().x);
    }
}

TEST_F(Physics, RemovingAndCreatingInsideEventsIsSafe) {
    Object& g = ground();
    auto& grec = record(g);
    Object& box = make("Box", {0, 2}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    auto& rec = record(box);
    // The destroyed object owns the recorder, so without this shared pointer rec would dangle in
    // the checks below.
    const std::shared_ptr<Object> keep = scene->shared(box);  // the recorder is read after removal
    int made = 0;
    rec.onEvent = [&](PhysicsRecorder& self, const std::string& kind, Object&) {
        // The recorder also calls this for stay and end; acting on those would destroy the object
        // again and make more bodies.
        if (kind != "begin") return;
        // Removes its own object and drops a new body in its place, inside the event.
        self.scene().destroy(self.object());
        // Creates an object, body and collider while the events of a step are still being handed
        // out. The captured fixture supplies the scene.
        Object& n =
            make("New" + std::to_string(made++), {5, 2}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
        n.body()->setVelocity({0, -1});
    };
    frames(60);
    EXPECT_EQ(grec.count("begin", "Box"), 1);
    EXPECT_EQ(grec.count("end", "Box"), 1);
    EXPECT_EQ(rec.count("end", "Ground"), 1);  // the removed object hears the end too
    // The handler ran once: the new box has no recorder with a hook, so it does not replace itself
    // when it lands.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(grec.count("begin", "New0"), 1);
    EXPECT_EQ(scene->physics().bodyCount(), 2);  // the ground and the new one
    EXPECT_EQ(scene->byPath("Box"), nullptr);
}

TEST_F(Physics, SwitchingOffDeactivatingAndTeleportingEndContacts) {
    ground();
    Object& ledge = make("Ledge", {20, 5}, BodyType::Static, ShapeKind::Box, {4, 1});
    Object& box = make("Box", {0, 1}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    auto& rec = record(box);
    frames(10);
    ASSERT_EQ(rec.count("begin", "Ground"), 1);

    box.collider()->setEnabled(false);
    // The box falls freely for this one frame, since its disabled collider no longer rests on
    // anything.
    frames(1);
    EXPECT_EQ(rec.count("end", "Ground"), 1);
    // Put back at its resting height with no speed, so that enabling the collider gives a touch in
    // the next step.
    box.setPosition({0, 1, 0});
    box.body()->setVelocity({0, 0});
    box.collider()->setEnabled(true);
    frames(1);
    EXPECT_EQ(rec.count("begin", "Ground"), 2);

    // Teleport onto the ledge: the ground ends, the ledge begins, in one step.
    box.setPosition({20, 6, 0});
    const long long t = frame() + 1;
    frames(1);
    EXPECT_EQ(rec.count("end", "Ground"), 2);
    EXPECT_EQ(rec.count("begin", "Ledge"), 1);
    EXPECT_EQ(rec.first("begin", "Ledge"), t);
    EXPECT_EQ(rec.first("end", "Ground") > 0, true);
    frames(5);
    // The ledge's top is at 5.5, so a unit box stays at y = 6 where it was placed.
    EXPECT_NEAR(box.position().y, 6, 0.03f);
    EXPECT_NEAR(box.position().x, 20, 1e-4f);

    ledge.setActive(false);
    // One frame without the ledge drops the box by only about 0.004, so it touches again as soon
    // as the ledge returns.
    frames(1);
    EXPECT_EQ(rec.count("end", "Ledge"), 1);
    ledge.setActive(true);
    frames(1);
    EXPECT_EQ(rec.count("begin", "Ledge"), 2);
}

TEST_F(Physics, TriggerFlagAndScaleChangedByCode) {
    ground();
    Object& box = make("Box", {0, 1}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    auto& rec = record(box);
    frames(10);
    ASSERT_EQ(rec.count("begin", "Ground"), 1);
    // Made an area by setting the field: the contact becomes an overlap.
    box.collider()->isTrigger = true;
    frames(1);
    EXPECT_EQ(rec.count("end", "Ground"), 1);
    // The end of the contact and the enter of the overlap must come in the same step; neither
    // waits for the other.
    EXPECT_EQ(rec.count("enter", "Ground"), 1);
    box.collider()->setTrigger(false);
    // Lifted clear before it becomes solid again, because as an area it no longer rested on the
    // ground.
    box.setPosition({0, 3, 0});
    box.body()->setVelocity({});
    frames(40);
    // Scale doubles the collider: it rests one unit up.
    box.setLocalScale({-2, 2, 1});
    // Raised again because the doubled box would otherwise start inside the ground: its half
    // height is now 1, and 0.5 + 1 = 1.5. The negative x only mirrors it.
    box.setPosition({0, 3, 0});
    frames(40);
    EXPECT_NEAR(box.position().y, 1.5f, 0.03f);
}

TEST_F(Physics, Queries) {
    ground();
    Object& zone = make("Zone", {5, 3}, std::nullopt, ShapeKind::Box, {2, 2}, true);
    zone.layer = 4;
    Object& ball = make("Ball", {-5, 3}, BodyType::Static, ShapeKind::Circle, {1, 1});
    (void)ball;
    // No frame is run in this test, so the queries themselves must bring the new objects into the
    // world.
    auto& ph = scene->physics();
    EXPECT_EQ(ph.overlapPoint({0, 0}).size(), 1u);
    EXPECT_EQ(ph.overlapPoint({0, 0}).front()->name, "Ground");
    EXPECT_EQ(ph.overlapPoint({5, 3}).front()->name, "Zone");
    // The mask has a bit per layer; clearing bit 4 leaves out the zone and nothing else is at this
    // point.
    EXPECT_TRUE(ph.overlapPoint({5, 3}, ~(1u << 4)).empty());
    EXPECT_TRUE(ph.overlapPoint({0, 3}).empty());
    // overlapBox passes over areas unless its last argument is true, whereas overlapPoint above
    // finds them.
    EXPECT_TRUE(ph.overlapBox({5, 3}, {1, 1}).empty());
    EXPECT_EQ(ph.overlapBox({5, 3}, {1, 1}, 0xFFFFFFFFu, true).size(), 1u);
    // The ball has radius 0.5, so its top at y = 3.5 reaches into this box.
    EXPECT_EQ(ph.overlapBox({-5, 3.6f}, {0.4f, 0.4f}).size(), 1u);
    // The box's corner nearest the ball's centre is 0.4 away on each axis, about 0.57 in all,
    // which is more than the radius 0.5.
    EXPECT_TRUE(ph.overlapBox({-5.45f, 3.45f}, {0.1f, 0.1f})
                    .empty());  // inside the box, outside the circle

    const auto hit = ph.rayCast({5, 10}, {5, -10});  // passes through the area, hits the ground
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name, "Ground");
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    // The segment ends at y = 2, above the ground's top at 0.5.
    EXPECT_FALSE(ph.rayCast({0, 10}, {0, 2}).has_value());
    // A mask of 0 matches no layer.
    EXPECT_FALSE(ph.rayCast({5, 10}, {5, -10}, 0).has_value());
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

TEST_F(Physics, PartsAddedOrMovedAfterTheSceneStarted) {
    ground();
    Object& a = make("A", {0, 1}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    Object& b = make("B", {6, 1}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    // The 3 by 3 area encloses B, which rests at (6, 1); A at x = 0 is well outside.
    Object& zone = make("Zone", {6, 1}, std::nullopt, ShapeKind::Box, {3, 3}, true);
    auto& zrec = record(zone);
    frames(5);
    EXPECT_EQ(zrec.count("enter", "B"), 1);

    // A sensor child made while the game runs belongs to A's body and tells A too.
    Object& sensor =
        make("Sensor", {0, 0}, std::nullopt, ShapeKind::Circle, {0.4f, 0.4f}, true, &a);
    auto& srec = record(sensor);
    auto& arec = record(a);
    frames(1);
    // The sensor lies wholly inside A's box, and colliders of one body do not report each other.
    EXPECT_EQ(srec.count("enter"), 0);
    // Moved over to B: from then on it is part of B's body, inside the zone.
    sensor.setParent(&b, false);
    // Passing false keeps the local position, so at (0, 0) under B the sensor lands at B's own
    // place, x = 6.
    frames(2);
    EXPECT_EQ(srec.count("enter", "Zone"), 1);
    EXPECT_EQ(zrec.count("enter", "Sensor"), 1);
    // A was the sensor's parent before the move, yet it must hear nothing of the zone.
    EXPECT_EQ(arec.count("enter"), 0);
    EXPECT_NEAR(sensor.position().x, 6, 1e-4f);

    // A body-less area that gets a dynamic body starts to fall with it.
    Object& crate = make("Crate", {-6, 4}, std::nullopt, ShapeKind::Box, {1, 1});
    auto& crec = record(crate);
    frames(2);
    // Without a body it stays where it was put, although its collider is solid.
    EXPECT_NEAR(crate.position().y, 4, 1e-6f);
    crate.addBody().type = BodyType::Dynamic;
    // Falling from 4 to 1 takes about 0.78 s, or 39 frames, so 60 leave time to settle.
    frames(60);
    EXPECT_NEAR(crate.position().y, 1, 0.03f);
    EXPECT_EQ(crec.count("begin", "Ground"), 1);
}

TEST_F(Physics, InactiveObjectsTakeNoPartUntilActivated) {
    ground();
    Object& box = make("Box", {0, 3}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    // Switched off before the first frame, so the body must not enter the world until it is
    // activated.
    box.setActive(false);
    Object& zone = make("Zone", {0, 1}, std::nullopt, ShapeKind::Box, {2, 2}, true);
    Object& inner = make("Inner", {0, 0}, std::nullopt, ShapeKind::Box, {1, 1}, true, &zone);
    inner.setActive(false);
    auto& zrec = record(zone);
    auto& irec = record(inner);
    frames(20);
    EXPECT_NEAR(box.position().y, 3, 1e-6f);
    // No speed may build up meanwhile, or the box would shoot off when activated.
    EXPECT_NEAR(box.body()->velocity().y, 0, 1e-6f);
    box.setActive(true);
    frames(40);
    EXPECT_NEAR(box.position().y, 1, 0.03f);
    EXPECT_EQ(zrec.count("enter", "Box"), 1);
    // An inactive child hears nothing, even though its parent is active and reports the box.
    EXPECT_EQ(irec.count("enter"), 0);
    inner.setActive(true);
    frames(1);
    // The box already rests inside it, so activation alone must bring the enter in the next step.
    EXPECT_EQ(irec.count("enter", "Box"), 1);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

TEST_F(Physics, KinematicChildBodyIsCarriedByItsParent) {
    Object& enemy = make("Enemy", {0, 5}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    enemy.body()->setGravityScale(0);
    enemy.body()->setVelocity({5, 0});
    // The eye has a body of its own and no velocity, so it can only keep up if the parent's
    // movement carries it. At world height 6 it meets the post, while the enemy's top at 5.5
    // passes under it.
    Object& eye =
        make("Eye", {0, 1}, BodyType::Kinematic, ShapeKind::Circle, {0.5f, 0.5f}, true, &enemy);
    Object& post = make("Post", {3, 6}, std::nullopt, ShapeKind::Box, {0.2f, 0.2f});
    auto& erec = record(eye);
    frames(50);  // the enemy moves 5 units; its eye with it, past the post
    EXPECT_NEAR(enemy.position().x, 5, 0.01f);
    EXPECT_NEAR(eye.position().x, 5, 0.01f);
    // A changing local x would mean that the parent's movement was applied twice or missed.
    EXPECT_NEAR(eye.localPosition().x, 0, 1e-4f);
    EXPECT_EQ(erec.count("enter", "Post"), 1);
    EXPECT_EQ(erec.count("leave", "Post"), 1);
    (void)post;
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// Each resting height is the ground top 0.5 plus the distance from the object's origin to the
// shape's lowest point, so the table checks size, offset and scale together. Offset is scaled too:
// size 1, offset −0.5 and y scale 2 give 2 × (0.5 + 0.5) = 2, hence 2.5.
TEST_F(Physics, ShapesRestWhereTheirOutlineSays) {
    struct Case {
        const char* name;
        ShapeKind shape;
        Vec2 size;
        Vec2 offset;
        Vec3 scale;
        std::vector<Vec2> points;
        float restY;  ///< ground top is 0.5
    };
    const Case cases[] = {
        {"box", ShapeKind::Box, {1, 1}, {}, {1, 1, 1}, {}, 1.0f},
        {"circle", ShapeKind::Circle, {1, 1}, {}, {1, 1, 1}, {}, 1.0f},
        {"upright capsule", ShapeKind::Capsule, {1, 2}, {}, {1, 1, 1}, {}, 1.5f},
        {"lying capsule", ShapeKind::Capsule, {2, 0.6f}, {}, {1, 1, 1}, {}, 0.8f},
        {"triangle",
         ShapeKind::Polygon,
         {},
         {},
         {1, 1, 1},
         {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}},
         1.0f},
        {"box with offset", ShapeKind::Box, {1, 1}, {0, -0.5f}, {1, 1, 1}, {}, 1.5f},
        {"scaled box", ShapeKind::Box, {1, 1}, {}, {-1, 2, 1}, {}, 1.5f},
        {"scaled box with offset", ShapeKind::Box, {1, 1}, {0, -0.5f}, {1, 2, 1}, {}, 2.5f},
        {"scaled capsule", ShapeKind::Capsule, {1, 2}, {}, {2, 2, 1}, {}, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.replaceScene(std::make_unique<Scene>(game, -1, "test"));
        scene = game.scene();
        ground();
        Object& o = make("Thing", {0, 4}, BodyType::Dynamic, c.shape, c.size);
        o.collider()->setOffset(c.offset);
        // Set for every shape, with an empty list for all but the triangle, and before the first
        // frame builds the shape.
        o.collider()->points = c.points;
        o.setLocalScale(c.scale);
        frames(100);
        EXPECT_NEAR(o.position().y, c.restY, 0.03f);
        EXPECT_NEAR(o.position().x, 0, 0.01f);
    }
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// Bodies and colliders added, re-parented, switched, re-layered and removed in every
// order, also from inside events: the world keeps up and nothing dangles.
TEST_F(Physics, ChurnOfPartsAndObjects) {
    ground();
    std::vector<Object*> live;
    int made = 0;
    // Remainders of the running number pick parent, body, shape and trigger flag, so the mix is
    // varied but repeats exactly on each run.
    auto spawn = [&](int i) {
        const bool body = i % 3 != 0;
        Object* parent = (i % 4 == 0 && !live.empty())
                             ? live[static_cast<std::size_t>(i) % live.size()]
                             : nullptr;
        Object& o = make(
            "O" + std::to_string(made++),
            {static_cast<float>(i % 7) - 3, 2 + static_cast<float>(i % 5)},
            body ? std::optional<BodyType>(i % 5 == 0 ? BodyType::Kinematic : BodyType::Dynamic)
                 : std::nullopt,
            static_cast<ShapeKind>(i % 3), {0.6f, 0.8f}, i % 2 == 0, parent);
        auto& r = record(o);
        // Captures i by value because the handler outlives this call. The kinds exclude each
        // other, so after destroying its own object it runs no branch that would use self again.
        r.onEvent = [i](PhysicsRecorder& self, const std::string& kind, Object& other) {
            if (kind == "begin" && i % 6 == 1) self.scene().destroy(self.object());
            if (kind == "enter" && i % 5 == 2) self.object().collider()->setEnabled(false);
            if (kind == "stay" && i % 7 == 3) other.layer = (other.layer + 1) % 3;
        };
        live.push_back(&o);
    };
    for (int f = 0; f < 200; ++f) {
        spawn(f);
        if (f % 9 == 4 && live.size() > 2) live[1]->setParent(live.back(), true);
        if (f % 11 == 5 && !live.empty()) live.front()->setActive(!live.front()->activeSelf());
        if (f % 13 == 6 && live.size() > 3 && !live[2]->body()) live[2]->addBody();
        if (f % 10 == 7 && live.size() > 4) {
            // Only asks the scene to remove it; the pointer left in live is taken out by the
            // erase_if at the end of the same round.
            scene->destroy(*live[3]);
        }
        if (f % 17 == 8) game.layers().set(0, 1, f % 2 == 0);
        // Every 23rd frame lasts 1/3 s, which holds many fixed steps, so several rounds of events
        // run before the list is cleaned.
        frames(1, f % 23 == 0 ? 1.0f / 3 : 0.02f);
        // Handlers may have removed objects during the frame, so live can hold dangling pointers.
        // They are only compared by address with the scene's objects, not followed, and dropped
        // when absent.
        std::erase_if(live, [&](Object* o) {
            for (const auto& sp : scene->objects())
                if (sp.get() == o) return false;
            return true;
        });
    }
    EXPECT_GT(scene->physics().bodyCount(), 1);
    // Each object has at most one body here, so a larger count would mean that bodies of removed
    // objects were left in the world.
    EXPECT_LE(scene->physics().bodyCount(), static_cast<int>(scene->objects().size()));
    game.layers().set(0, 1, true);
}

/// Runs a piece of test code once, as a frame call (after the frame's fixed steps).
class FrameHook : public Component {
    TF_COMPONENT(FrameHook)
public:
    std::function<void()> once;
    void frame() override {
        if (!once) return;
        // Moved out and cleared before the call, so the code runs once even if it sets a new hook.
        // A moved-from std::function has no specified content, which is why it is set to null
        // explicitly.
        auto f = std::move(once);
        once = nullptr;
        f();
    }
};

// A collider that leaves its body after the frame's steps (a query flushes the change)
// ends its contacts in the next step; when its objects are removed before that step,
// those held-back events must reach nobody, and the body's own contact ends once.
TEST_F(Physics, HeldBackEndEventsForgetObjectsRemovedBeforeTheNextStep) {
    Object& g = ground();
    Object& p = make("P", {0, 1.5f}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    // The solid child sits beside P at the same height and belongs to its body, so both boxes
    // touch the ground as parts of P.
    Object& c = make("C", {1, 0}, std::nullopt, ShapeKind::Box, {1, 1}, false, &p);
    auto& grec = record(g);
    auto& hook = static_cast<FrameHook&>(g.addComponent(std::make_unique<FrameHook>()));
    frames(60);
    ASSERT_GE(grec.count("stay", "P"), 1);
    // Leaves only what is heard from the hook's frame onwards.
    grec.clear();
    // The order matters: C leaves the body, the query makes the world take that in, and only then
    // are both objects destroyed, while the ends are still waiting.
    hook.once = [&] {
        c.setParent(nullptr);
        scene->physics().overlapPoint({0, 0});
        scene->destroy(p);
        scene->destroy(c);
    };
    frames(1);
    EXPECT_EQ(grec.count("end", "P"), 1);
    const auto heard = grec.log.size();
    // Further steps would deliver an end that was still held back; the log must not grow.
    frames(3);
    EXPECT_EQ(grec.log.size(), heard);
    EXPECT_EQ(grec.count("end", "C"), 0);
}

TEST(EventsHeard, AClassHearsTheCallsItOrABaseOverrides) {
    constexpr std::uint8_t stay = 2, enter = 8;  // contact stay, area enter
    struct Case {
        const char* name;
        std::unique_ptr<Component> component;
        std::uint8_t heard;
    };
    Case cases[] = {
        {"every call", std::make_unique<PhysicsRecorder>(), Component::kAllEvents},
        {"none", std::make_unique<Deaf>(), 0},
        {"area enter", std::make_unique<HearsEnter>(), enter},
        {"a base's and its own", std::make_unique<HearsEnterAndStay>(), enter | stay},
        {"no line of its own", std::make_unique<DeafButNotSaid>(), Component::kAllEvents},
    };
    // The masks are bit sums: area enter 8 and contact stay 2 give 10. The class without its own
    // TF_COMPONENT line gets the full mask although its base's mask is 0.
    for (const Case& c : cases) EXPECT_EQ(c.component->eventsHeard(), c.heard) << c.name;
}

TEST_F(Physics, OnlyComponentsThatHearACallGetIt) {
    Object& zone = make("Zone", {0, 0}, BodyType::Static, ShapeKind::Box, {4, 4}, true);
    // It lies inside the zone from the start, so the enter is followed by stays and, as nothing
    // moves, no leave.
    Object& box = make("Box", {0, 0}, BodyType::Kinematic, ShapeKind::Box, {1, 1});
    box.addComponent(std::make_unique<Deaf>());
    zone.addComponent(std::make_unique<Deaf>());
    auto& rec = record(zone);
    zone.addComponent(std::make_unique<HearsEnter>());
    frames(10);
    ASSERT_EQ(rec.count("enter", "Box"), 1);
    ASSERT_GT(rec.count("astay", "Box"), 0);
    // The recorder's calls and one enter for HearsEnter; nothing for the deaf ones.
    EXPECT_EQ(scene->eventCalls(), rec.log.size() + 1);
}

TEST_F(Physics, AComponentJoiningDuringATouchGetsTheStaysFromThen) {
    Object& g = ground();
    Object& box = make("Box", {0, 0.99f}, BodyType::Dynamic, ShapeKind::Box, {1, 1});
    // The ground starts with a component that hears nothing, so its side of the contact has no
    // listener when the touch begins.
    g.addComponent(std::make_unique<Deaf>());
    auto& rec = record(box);
    frames(5);
    ASSERT_GT(rec.count("stay", "Ground"), 0) << "the box rests on the ground";
    auto& grec = record(g);
    frames(3);
    // One stay for each of the three frames since it joined.
    EXPECT_EQ(grec.count("stay", "Box"), 3);
    // The contact began before this recorder existed, and joining late must not report it as new.
    EXPECT_EQ(grec.count("begin"), 0);
}

}  // namespace
}  // namespace tf
