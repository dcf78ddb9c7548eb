#include <gtest/gtest.h>

#include "hero/anakarakterkontrol.h"
#include "hero/ateshareketi.h"
#include "hero/destroyfire.h"
#include "hero/smokeanimationscript.h"
#include "hero_scene.h"
#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/registry.h"
#include "support/test_component.h"

namespace tf::testing {
namespace {

// A long step on purpose of round counts: 0.45 s is 9 frames and 0.3 s is 6.
constexpr float kDt = 0.05f;

struct World {
    Fixture f;
    // The form and the sound setting are written before the scene loads, so the hero starts with
    // them. `extra` must be a JSON array, whose entries join the scene's objects. The closing
    // frame lets components start before a test touches them.
    explicit World(int form = 0, nlohmann::json extra = nlohmann::json::array()) {
        auto doc = heroScene();
        heroObject(doc)["position"] = {0, 50, 0};
        heroComponent(doc)["characterNo"] = form;
        for (auto& o : extra) objects(doc).push_back(o);
        f.store().setInt("soundon", 1);
        load(f, doc);
        f.scene().physics().setGravity({0, 0});
        f.run(1, kDt);
    }
    anakarakterkontrol& hero() { return f.comp<anakarakterkontrol>("anakarakter"); }
    Body& body() { return *f.obj("anakarakter").body(); }
    Animator& anim() { return *f.obj("anakarakter").animator(); }
    // The scene owns the objects, so a pointer from here is good only until its projectile is
    // destroyed; call this again after running frames.
    std::vector<Object*> fires() {
        std::vector<Object*> out;
        for (const auto& o : f.scene().objects())
            if (o->tag == "fire") out.push_back(o.get());
        return out;
    }
};

TEST(HeroFire, ShotLeavesAfter045AndTheNextPressCountsAfter075) {
    // Seconds between two presses → projectiles made.
    const struct {
        float gap;
        int shots;
    } cases[] = {{0.5f, 1}, {0.7f, 1}, {0.8f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        World w;
        w.f.click("Canvas/attack");
        w.f.run(1, kDt);
        EXPECT_EQ(w.anim().triggerCount("isAttacking"), 1);
        EXPECT_EQ(w.f.obj("anakarakter").audio()->oneShots().at(0), "sfx/attack");
        EXPECT_FALSE(w.hero().abilities.firetimeactive);
        w.f.runSeconds(0.40f, kDt);
        EXPECT_TRUE(w.fires().empty());
        w.f.runSeconds(0.05f, kDt);
        ASSERT_EQ(w.fires().size(), 1u);
        EXPECT_NEAR(w.fires()[0]->position().x, 0.8f, 1e-4);  // at "fireplace"
        EXPECT_NEAR(w.fires()[0]->position().y, 50, 1e-4);
        // One frame and 0.45 s have already passed since the first press, so only the rest of the
        // gap is run: 0 s for 0.5, 0.2 s for 0.7 and 0.3 s for 0.8. The last two gaps lie on
        // either side of the 0.75 s limit.
        w.f.runSeconds(c.gap - 1 * kDt - 0.45f, kDt);
        w.f.click("Canvas/attack");
        // Longer than the 0.45 s a second shot needs to appear. Nothing stands in the way of the
        // first, so it is still there to be counted.
        w.f.runSeconds(1.0f, kDt);
        EXPECT_EQ(static_cast<int>(w.fires().size()), c.shots);
        EXPECT_EQ(w.anim().triggerCount("isAttacking"), c.shots);
    }
}

TEST(HeroFire, OnlyTheWizardShoots) {
    for (const int form : {1, 2}) {
        World w(form);
        // Called directly, so the form check inside the method is what stops the shot, whatever
        // the button would do.
        w.hero().wizardattackkontrol1();
        w.f.runSeconds(1, kDt);
        EXPECT_TRUE(w.fires().empty());
        EXPECT_EQ(w.anim().triggerCount("isAttacking"), 0);
    }
}

TEST(HeroFire, ProjectileTakesTheFacingAtItsStartAndSpins) {
    World w;
    w.f.click("Canvas/attack");
    w.f.run(1, kDt);
    // Turn left after the press: the shot flies the way the hero faces when it appears.
    w.f.down("Canvas/left");
    w.f.runSeconds(0.45f, kDt);
    ASSERT_EQ(w.fires().size(), 1u);
    Object& fire = *w.fires()[0];
    w.f.run(1, kDt);  // the copy starts in the frame after the one that made it
    EXPECT_EQ(fire.get<ateshareketi>()->karakteryonu, -1);
    const float x0 = fire.position().x;
    const float r0 = fire.rotation();
    // Ten frames are 0.5 s, so the projectile should cover about −10 and turn by 250°.
    w.f.run(10, kDt);
    EXPECT_NEAR(fire.body()->velocity().x, -20, 1e-3);
    EXPECT_NEAR(fire.position().x - x0, -20 * 10 * kDt, 0.5f);
    // 500°/s, counter-clockwise when flying left.
    EXPECT_NEAR(fire.rotation() - r0, 500 * 10 * kDt, 1e-2);
}

TEST(HeroFire, ProjectileBurstsOnItsFirstContactAndGoesAfter03) {
    nlohmann::json wall = {{"name", "Wall"},
                           {"position", {6, 50, 0}},
                           {"body", {{"type", "static"}}},
                           {"colliders", {{{"shape", "box"}, {"size", {1, 5}}}}}};
    World w(0, nlohmann::json::array({wall}));
    w.f.click("Canvas/attack");
    // Ten frames: one for the press and nine for the 0.45 s delay, so the projectile has just
    // appeared.
    w.f.runSeconds(0.5f, kDt);
    ASSERT_EQ(w.fires().size(), 1u);
    // A weak pointer lets the end of the projectile be seen without delaying it. A shared pointer
    // kept here would hold the object alive, and `expired()` would stay false.
    const std::weak_ptr<Object> fire = w.fires()[0]->weak_from_this();

    // Its own hero does not burst it.
    fire.lock()->get<ateshareketi>()->contactBegin(w.f.obj("anakarakter"));
    EXPECT_EQ(fire.lock()->animator()->triggerCount("fireattacking"), 0);

    // The wall's centre is 5.2 from the start of the shot, about 0.26 s at a speed of 20, so 40
    // frames (2 s) are ample and only keep a miss from looping forever.
    int frames = 0;
    while (fire.lock()->animator()->triggerCount("fireattacking") == 0 && frames < 40) {
        w.f.run(1, kDt);
        ++frames;
    }
    ASSERT_LT(frames, 40) << "the projectile never reached the wall";
    EXPECT_FALSE(fire.lock()->colliders().at(0)->enabled());
    // 0.25 s after the contact the projectile must still exist; 0.1 s more passes the 0.3 s mark
    // and it must be gone.
    w.f.runSeconds(0.25f, kDt);
    ASSERT_FALSE(fire.expired());
    EXPECT_NEAR(fire.lock()->body()->velocity().x, 20, 1e-3);  // flies on, touching nothing
    w.f.runSeconds(0.1f, kDt);
    EXPECT_TRUE(fire.expired());
}

// The sideways speed is compared with its sign, so −5 passes while 0.01 is already too much. The
// vertical speed counts in both directions: 0.005 passes, 0.01 and −0.01 do not. The last two rows
// stand still and fail on the form alone.
TEST(HeroHowl, StartsOnlyStandingOrMovingLeftAndNotInTheAir) {
    const struct {
        Vec2 v;
        int form;
        bool howls;
    } cases[] = {
        {{0, 0}, 2, true},  {{-5, 0}, 2, true},     {{0.009f, 0}, 2, true},  {{0.01f, 0}, 2, false},
        {{5, 0}, 2, false}, {{0, 0.01f}, 2, false}, {{0, -0.01f}, 2, false}, {{0, 0.005f}, 2, true},
        {{0, 0}, 0, false}, {{0, 0}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v.x << ", " << c.v.y << " form " << c.form);
        World w(c.form);
        w.body().setVelocity(c.v);
        w.hero().wolfhowlingkontrol1();
        EXPECT_EQ(w.hero().abilities.wolfhareketiptal, c.howls);
        EXPECT_EQ(w.anim().triggerCount("isHowling"), c.howls ? 1 : 0);
    }
}

TEST(HeroHowl, FreezesTheWolfAndEndsInTwoPhases) {
    World w(2);
    w.f.click("Canvas/attack");  // the wizard's shot ignores the wolf, the howl starts
    w.f.run(1, kDt);
    EXPECT_TRUE(w.hero().abilities.wolfhareketiptal);
    EXPECT_TRUE(w.hero().abilities.isHowlingBool);
    EXPECT_TRUE(w.anim().getBool("isHowlingBool"));
    EXPECT_FALSE(w.anim().getBool("isHowlingBool2"));
    EXPECT_TRUE(w.fires().empty());

    // Frozen: arrows change the command only; no jump, no form change, no turning.
    w.f.obj("anakarakter").setLocalScale({-1, 1, 1});
    w.f.down("Canvas/right");
    w.f.click("Canvas/jump");
    w.f.click("Canvas/wizard");
    w.f.run(3, kDt);
    EXPECT_EQ(w.hero().motion.horizontal, 1);
    EXPECT_EQ(w.body().velocity().x, 0);
    EXPECT_EQ(w.body().velocity().y, 0);
    EXPECT_EQ(w.hero().forms.characterNo, 2);
    EXPECT_EQ(w.f.obj("anakarakter").localScale().x, -1);
    EXPECT_TRUE(w.f.obj("Canvas/attack").activeSelf());

    w.f.up("Canvas/right");
    w.f.run(1, kDt);
    w.f.click("Canvas/attack");
    w.f.run(1, kDt);
    EXPECT_FALSE(w.hero().abilities.wolfhareketiptal);
    EXPECT_FALSE(w.hero().abilities.isHowlingBool);
    EXPECT_FALSE(w.hero().abilities.isHowlingBool2);
    // The hero's own flags drop at once, while the animator keeps both of its flags up for the
    // closing phase and has them cleared 0.3 s later. Code that needs to know whether the wolf is
    // free must therefore read the hero, not the animator.
    EXPECT_TRUE(w.anim().getBool("isHowlingBool"));
    EXPECT_TRUE(w.anim().getBool("isHowlingBool2"));
    w.f.runSeconds(0.3f, kDt);
    EXPECT_FALSE(w.anim().getBool("isHowlingBool"));
    EXPECT_FALSE(w.anim().getBool("isHowlingBool2"));
    EXPECT_EQ(w.anim().triggerCount("isHowling"), 1);
}

TEST(HeroLight, FollowsTheWolfUnlessDead) {
    World w(2);
    EXPECT_TRUE(w.f.obj("Light").activeSelf());
    // While `finish` is set the light is left as it was, although the form is no longer the
    // wolf's. Once it is cleared, the next frame brings the light in line with form 0.
    w.hero().health.finish = true;
    w.hero().forms.characterNo = 0;
    w.f.run(1, kDt);
    EXPECT_TRUE(w.f.obj("Light").activeSelf());
    w.hero().health.finish = false;
    w.f.run(1, kDt);
    EXPECT_FALSE(w.f.obj("Light").activeSelf());
}

TEST(HeroSmoke, PlaysOnEachRealChangeAndOnTheRKey) {
    nlohmann::json smoke = {{"name", "Smoke"},
                            {"animator", nlohmann::json::object()},
                            {"audio", nlohmann::json::object()},
                            {"components", {{{"type", "smokeanimationscript"}}}}};
    World w(0, nlohmann::json::array({smoke}));
    Animator& a = *w.f.obj("Smoke").animator();
    AudioSource& s = *w.f.obj("Smoke").audio();
    w.f.click("Canvas/wizard");  // the same form: no smoke
    w.f.run(1, kDt);
    EXPECT_EQ(a.triggerCount("smoke"), 0);
    w.f.click("Canvas/wolf");
    w.f.run(1, kDt);
    EXPECT_EQ(a.triggerCount("smoke"), 1);
    EXPECT_EQ(s.playCount(), 1);
    EXPECT_FLOAT_EQ(s.volume(), 0.3f);
    w.f.key(Key::R);
    w.f.run(1, kDt);
    EXPECT_EQ(a.triggerCount("smoke"), 2);
    EXPECT_EQ(s.playCount(), 2);
    // The setting is changed in mid-scene and obeyed at the next change of form: the animation
    // plays a third time, the sound stays at two. That count of three also shows that R did not
    // lead from the wolf to the crow, as a tap on the present form makes no smoke.
    w.f.store().setInt("soundon", 0);
    w.f.click("Canvas/crow");
    w.f.run(1, kDt);
    EXPECT_EQ(a.triggerCount("smoke"), 3);
    EXPECT_EQ(s.playCount(), 2);
}

// The tag decides: "enemy" is removed and "yer" stays. The contacts are reported by hand, so the
// objects need no bodies.
TEST(HeroFire, DestroyfireRemovesEnemiesOnly) {
    nlohmann::json trap = {{"name", "Trap"}, {"components", {{{"type", "destroyfire"}}}}};
    nlohmann::json enemy = {{"name", "Enemy"}, {"tag", "enemy"}};
    nlohmann::json rock = {{"name", "Rock"}, {"tag", "yer"}};
    World w(0, nlohmann::json::array({trap, enemy, rock}));
    auto& d = w.f.comp<destroyfire>("Trap");
    d.contactBegin(w.f.obj("Enemy"));
    d.contactBegin(w.f.obj("Rock"));
    w.f.run(1, kDt);
    EXPECT_EQ(w.f.scene().byPath("Enemy"), nullptr);
    EXPECT_NE(w.f.scene().byPath("Rock"), nullptr);
}

}  // namespace
}  // namespace tf::testing

namespace tf::testing {
namespace {

// Another hero controller that keeps its facing value in "karakteryonu".
class HeroFacingStandIn : public Component {
    TF_COMPONENT(HeroFacingStandIn)

public:
    // The opposite of what the scale of 1 would give, so the test can tell which of the two the
    // projectile followed.
    int karakteryonu = -1;
    // This type is local to the test, so the projectile's code cannot name it; the facing has to
    // be reachable through the field described under this key.
    void describe(Fields& f) override { f("karakteryonu", karakteryonu); }
};
TF_TEST_COMPONENT(HeroFacingStandIn);

TEST(HeroFire, ProjectileTakesTheFacingOfWhicheverHeroControllerIsThere) {
    const struct {
        const char* controller;
        int facing;
    } cases[] = {{"HeroFacingStandIn", -1}, {nullptr, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controller ? c.controller : "none: the scale");
        nlohmann::json hero = {{"name", "anakarakter"}, {"scale", {1, 1, 1}}};
        if (c.controller) hero["components"] = {{{"type", c.controller}}};
        nlohmann::json shot = {{"name", "Shot"},
                               {"body", {{"type", "dynamic"}, {"gravityScale", 0}}},
                               {"colliders", {{{"shape", "circle"}, {"radius", 0.2}}}},
                               {"animator", nlohmann::json::object()},
                               {"components", {{{"type", "ateshareketi"}}}}};
        Fixture f;
        load(f, nlohmann::json{{"objects", {hero, shot}}});
        f.run(2, 0.02f);
        EXPECT_EQ(f.comp<ateshareketi>("Shot").karakteryonu, c.facing);
        EXPECT_NEAR(f.obj("Shot").body()->velocity().x, 20 * c.facing, 1e-4);
    }
}

}  // namespace
}  // namespace tf::testing
