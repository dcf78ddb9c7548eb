/*
 * Checks how the hero stands, jumps, runs, changes form, grips the ground and sounds its steps.
 * Most tests hold it in the air without gravity and write the ground and area flags directly; the
 * hero reads them in the next frame and derives its gravity scale and jump force from them. Button
 * presses take effect after the physics steps of their frame, so a resulting force shows in the
 * velocity one frame later. The last test uses real ground and gravity.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hero/anakarakterkontrol.h"
#include "hero/gravitycontrol.h"
#include "hero/othergravitycontroll.h"
#include "hero_scene.h"
#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/widgets.h"

namespace tf::testing {
namespace {

// Expected speeds depend on this step: a force of 600 on the hero gives 600 × 0.02 = 12.
constexpr float kStep = 0.02f;

// The hero floats high above everything with the world's gravity off, so the tests set
// the ground and area flags themselves and read velocities without gravity in them.
struct Floating {
    Fixture f;
    explicit Floating(int form = 0, int soundon = 1) {
        auto doc = heroScene();
        heroObject(doc)["position"] = {0, 50, 0};
        heroComponent(doc)["characterNo"] = form;
        // The sound setting goes into the store before the load, so the hero finds it when its
        // scene starts.
        f.store().setInt("soundon", soundon);
        load(f, doc);
        f.scene().physics().setGravity({0, 0});
    }
    anakarakterkontrol& hero() { return f.comp<anakarakterkontrol>("anakarakter"); }
    Body& body() { return *f.obj("anakarakter").body(); }
    Animator& anim() { return *f.obj("anakarakter").animator(); }
    AudioSource& audio() { return *f.obj("anakarakter").audio(); }
    // `yer` is the ground sensor's flag and `area` that of the special area. Both stay as written
    // because nothing up here touches the sensors; the hero acts on them in the next frame.
    void ground(bool yer, bool area) {
        f.comp<gravitycontrol>("yer").thereisgravity = yer;
        f.comp<othergravitycontroll>("othergravitycontroll").gravity = area;
    }
    int sounds(const std::string& clip) {
        const auto& s = audio().oneShots();
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
};

// On plain ground the hero gets gravity scale 20 and the large jump; with the area as well it gets
// scale 1 and the small one, 250 × 0.02 = 5. The area without ground changes nothing. In the air
// only form 1, the crow, may jump.
TEST(HeroGrounding, TableOfGroundAreaAndForm) {
    const struct {
        bool yer, area;
        int form;
        bool jumpAllowed, grounded;
        float gravityScale;
        bool x1, x2;
        float jumpSpeed;  // vertical speed one step after a jump: force / mass × step
    } cases[] = {
        {true, false, 0, true, true, 20, false, true, 600 * kStep},
        {true, true, 0, true, true, 1, true, false, 250 * kStep},
        {true, true, 1, true, true, 1, true, false, 250 * kStep},
        {false, false, 0, false, false, 1, false, false, 0},
        {false, true, 2, false, false, 1, false, false, 0},
        {false, false, 1, true, false, 1, false, true, 600 * kStep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "yer " << c.yer << " area " << c.area << " form " << c.form);
        Floating w(c.form);
        w.ground(c.yer, c.area);
        w.f.run(1, kStep);
        EXPECT_EQ(w.hero().motion.sicramaactive, c.jumpAllowed);
        EXPECT_EQ(w.hero().motion.newGrounded, c.grounded);
        EXPECT_EQ(w.body().gravityScale(), c.gravityScale);
        EXPECT_EQ(w.hero().motion.x1, c.x1);
        EXPECT_EQ(w.hero().motion.x2, c.x2);
        EXPECT_EQ(w.anim().getBool("isGrounded"), c.grounded);

        w.f.click("Canvas/jump");
        w.f.run(1, kStep);  // the press arrives after this frame's steps
        // A jump puts the scale back to 1, so the 20 of plain ground does not last into the
        // flight. A refused jump leaves it as it was.
        EXPECT_EQ(w.body().gravityScale(), c.jumpAllowed ? 1.0f : c.gravityScale);
        EXPECT_EQ(w.sounds("sfx/jump"), c.jumpAllowed ? 1 : 0);
        w.f.run(1, kStep);  // the force acts over the next physics step
        EXPECT_NEAR(w.body().velocity().y, c.jumpSpeed, 1e-3);
    }
}

// Each press adds its force to the speed already there instead of replacing it: 12, 24, then 36.
TEST(HeroGrounding, CrowJumpsAgainAndAgainInTheAir) {
    Floating w(1);
    w.f.run(1, kStep);
    for (int i = 1; i <= 3; ++i) {
        w.f.click("Canvas/jump");
        w.f.run(2, kStep);
        EXPECT_NEAR(w.body().velocity().y, i * 600 * kStep, 1e-3);
    }
}

// The sound setting must decide only about the clip; the force is the same 600 × 0.02 = 12.
TEST(HeroGrounding, JumpWithSoundOffStillJumps) {
    Floating w(0, 0);
    w.ground(true, false);
    w.f.run(1, kStep);
    w.f.click("Canvas/jump");
    w.f.run(2, kStep);
    EXPECT_NEAR(w.body().velocity().y, 12, 1e-3);
    EXPECT_TRUE(w.audio().oneShots().empty());
}

TEST(HeroRunning, ArrowsDriveTheBodyAndTheFacing) {
    Floating w;
    w.f.down("Canvas/right");
    w.f.run(2, kStep);
    EXPECT_EQ(w.hero().motion.horizontal, 1);
    EXPECT_NEAR(w.body().velocity().x, 12, 1e-4);  // 1 × 12 × 0.02 × 50
    EXPECT_EQ(w.f.obj("anakarakter").localScale().x, 1);
    // The animator gets the speed without its sign: it is 12 here and also 12 when the hero runs
    // left at -12.
    EXPECT_NEAR(w.anim().getFloat("velocityx"), 12, 1e-4);

    // Holding right, pressing and releasing left stops the hero.
    w.f.down("Canvas/left");
    w.f.run(2, kStep);
    EXPECT_EQ(w.hero().motion.horizontal, -1);
    EXPECT_NEAR(w.body().velocity().x, -12, 1e-4);
    EXPECT_EQ(w.f.obj("anakarakter").localScale().x, -1);
    EXPECT_NEAR(w.anim().getFloat("velocityx"), 12, 1e-4);
    // Letting go of left sets the direction to 0 even though right is still held; the hero does
    // not fall back to the older key.
    w.f.up("Canvas/left");
    w.f.run(2, kStep);
    EXPECT_EQ(w.f.obj("Canvas/right").button()->pressed, 1);
    EXPECT_EQ(w.hero().motion.horizontal, 0);
    EXPECT_EQ(w.body().velocity().x, 0);
    EXPECT_EQ(w.f.obj("anakarakter").localScale().x, -1);  // no speed: the facing stays
    // The fire direction follows the facing, so it is still -1 with the hero at rest.
    EXPECT_EQ(w.hero().firecontrollingfunction(), -1);
}

// Death freezes the input state rather than clearing it: the direction stays 1 and the body keeps
// gliding at 12, as nothing slows it here.
TEST(HeroRunning, DeadHeroIgnoresArrowsAndKeepsItsVelocity) {
    Floating w;
    w.f.down("Canvas/right");
    w.f.run(2, kStep);
    w.hero().health.finish = true;
    w.f.up("Canvas/right");
    w.f.down("Canvas/left");
    w.f.run(3, kStep);
    EXPECT_EQ(w.hero().motion.horizontal, 1);
    EXPECT_NEAR(w.body().velocity().x, 12, 1e-4);
    EXPECT_EQ(w.f.obj("anakarakter").localScale().x, 1);
}

// Forms are 0 wizard, 1 crow and 2 wolf. The crow hides the action button and only the wolf has
// the light. The second wolf press checks that repeating a form keeps both as they are.
TEST(HeroForms, ButtonsChangeFormActionButtonAndLight) {
    Floating w;
    w.f.run(1, kStep);
    const struct {
        const char* button;
        int form;
        bool attackShown, lightOn;
    } cases[] = {
        {"Canvas/crow", 1, false, false}, {"Canvas/wolf", 2, true, true},
        {"Canvas/wolf", 2, true, true},   {"Canvas/wizard", 0, true, false},
        {"Canvas/crow", 1, false, false},
    };
    int triggers = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        w.f.click(c.button);
        w.f.run(1, kStep);
        EXPECT_EQ(w.hero().forms.characterNo, c.form);
        EXPECT_EQ(w.anim().getInt("characterNo"), c.form);
        // The same form again still fires the trigger.
        EXPECT_EQ(w.anim().triggerCount("changeCharacter"), ++triggers);
        EXPECT_EQ(w.f.obj("Canvas/attack").activeSelf(), c.attackShown);
        EXPECT_EQ(w.f.obj("Light").activeSelf(), c.lightOn);
    }
}

TEST(HeroForms, DeadOrHowlingKeepsTheFormButWizardAndWolfShowTheActionButton) {
    for (const bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "dead" : "howling");
        Floating w(1);
        w.f.run(1, kStep);
        // The button is hidden by hand so that its being visible at the end can only come from the
        // presses below.
        w.f.obj("Canvas/attack").setActive(false);
        if (dead)
            w.hero().health.finish = true;
        else
            w.hero().abilities.wolfhareketiptal = true;
        for (const char* b : {"Canvas/wolf", "Canvas/crow", "Canvas/wizard"}) {
            w.f.click(b);
            w.f.run(1, kStep);
        }
        EXPECT_EQ(w.hero().forms.characterNo, 1);
        EXPECT_EQ(w.anim().triggerCount("changeCharacter"), 0);
        EXPECT_TRUE(w.f.obj("Canvas/attack").activeSelf());
    }
}

// The howl gives full friction even with an arrow held. Otherwise running on the ground gives
// none, standing on it full, and moving in the air small.
TEST(HeroSensor, CapsuleFrictionFollowsTheMotion) {
    // Steps in order on one hero: arrow, ground, howl → the capsule's material.
    const struct {
        float h;
        bool ground, howl;
        const char* material;
    } steps[] = {
        {1, true, false, "noFriction"},      {-1, true, false, "noFriction"},
        {-1, true, true, "fullFriction"},    {0, false, true, "fullFriction"},
        {1, false, false, "smallFriction"},  {0, false, false, "smallFriction"},  // unchanged
        {0, true, false, "fullFriction"},    {0, false, false, "fullFriction"},   // unchanged
        {-1, false, false, "smallFriction"},
    };
    Floating w;
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.h << " " << s.ground << " " << s.howl);
        w.ground(s.ground, false);
        w.hero().motion.horizontal = s.h;
        w.hero().abilities.wolfhareketiptal = s.howl;
        w.f.run(1, kStep);
        EXPECT_EQ(w.f.obj("anakarakter").collider()->material().name, s.material);
    }
}

// The timer must go beyond 0.5 s: four frames reach exactly 0.5, the fifth reaches 0.625 and plays
// a step. Twenty frames therefore give 4 steps.
TEST(HeroRunning, FootstepsEveryHalfSecondOnTheGroundOnlyWithSound) {
    for (const int soundon : {1, 0}) {
        SCOPED_TRACE(soundon);
        Floating w(0, soundon);
        w.ground(true, false);
        w.f.down("Canvas/right");
        w.f.run(2, 0.02f);  // running at 12 units/s from here on
        // Clears what the two start-up frames added, so the count of frames begins at zero.
        w.hero().motion.newtime = 0;
        // Frames of 1/8 s: the timer passes 0.5 s on every fifth frame.
        w.f.run(20, 0.125f);
        EXPECT_EQ(w.sounds("sfx/step"), soundon ? 4 : 0);
        if (soundon) {
            EXPECT_FLOAT_EQ(w.audio().volume(), 0.7f);
        } else {
            // 20 × 0.125 = 2.5: without sound the timer is never reset.
            EXPECT_FLOAT_EQ(w.hero().motion.newtime, 2.5f);  // keeps growing without the sound
        }
    }
}

// Uses the scene as it is, so the sensors must find the ground themselves and contact forces act;
// hence the wide tolerance of 0.2 on the speed.
TEST(HeroRunning, StandsOnRealGroundAndRunsAt12) {
    Fixture f;
    load(f, heroScene());
    f.run(30, kStep);
    auto& hero = f.comp<anakarakterkontrol>("anakarakter");
    EXPECT_TRUE(hero.grounds.gravityetkin[0]);
    EXPECT_TRUE(hero.motion.newGrounded);
    EXPECT_EQ(f.obj("anakarakter").body()->gravityScale(), 20);
    f.down("Canvas/right");
    f.run(30, kStep);
    EXPECT_NEAR(f.obj("anakarakter").body()->velocity().x, 12, 0.2);
    // 30 frames are 0.6 s, which at 12 units/s is at most 7.2 units; the limit of 4 leaves room
    // for getting up to speed.
    EXPECT_GT(f.obj("anakarakter").position().x, 4);
    EXPECT_TRUE(hero.motion.newGrounded);

    // A real jump leaves the ground and lands again.
    f.up("Canvas/right");
    f.click("Canvas/jump");
    f.run(5, kStep);
    EXPECT_FALSE(hero.motion.newGrounded);
    EXPECT_GT(f.obj("anakarakter").position().y, 1.2);
    f.run(150, kStep);
    EXPECT_TRUE(hero.motion.newGrounded);
}

}  // namespace
}  // namespace tf::testing
