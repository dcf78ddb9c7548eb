/*
 * Drives the final-scene hero by joining shared hero parts (form, abilities, hearts, body,
 * grounds) to the keyboard and two hit sensors. The frame call reads keys and sensors, settles
 * hits, then runs the actions and the death pose; the fixed step handles running, facing and the
 * run animation. The two sides share the howl freeze and the finish flag, which stop movement and
 * actions. Hits are found by comparing each sensor's flag with the value last dealt with, so the
 * start call must copy both flags first.
 */
#include "story/sonanakarakterkontrol.h"

#include "hero/hero_motion.h"
#include "hero/hero_poses.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/input.h"
#include "host/registry.h"
#include "host/time.h"
#include "story/sonkod1.h"
#include "story/sonkod4.h"

namespace tf {

TF_REGISTER_COMPONENT(sonanakarakterkontrol);

namespace {
constexpr float kRunFactor = 12;   // × fixed step × 50: units per second at a 0.02 s step
constexpr float kJumpForce = 600;  // newtons, upward
constexpr float kTurnSpeed = 0.001f;
}  // namespace

void sonanakarakterkontrol::describe(Fields& f) {
    f("horizontal", horizontal, FieldUse::State);
    form.describe(f, FieldUse::State);
    abilities.describeHowling(f);
    f("attackedcode1before", attackedcode1before, FieldUse::State);
    f("attackedcode4before", attackedcode4before, FieldUse::State);
    f("attackedcode1after", attackedcode1after, FieldUse::State);
    f("attackedcode4after", attackedcode4after, FieldUse::State);
    f("newGrounded", newGrounded, FieldUse::State);
    abilities.describeFireReady(f);
    f("finish", finish, FieldUse::State);
    body_.describe(f);
    abilities.describe(f);
    grounds_.describe(f);
    f("karakteryonu", karakteryonu, FieldUse::State);
    hearts.describe(f);
    abilities.describePoses(f);

    f.op("sicramakontrol", [this] { sicramakontrol(); });
    f.op("wizardattackkontrol", [this] { wizardattackkontrol(); });
    f.op("firecontrollingfunction", [this] { firecontrollingfunction(); });

    f.looksUp("kod1").looksUp("kod4").looksUp("fireplace");
    grounds_.looksUp(f);
}

// --- call moments ---------------------------------------------------------------------

void sonanakarakterkontrol::start() {
    karakteryonu = 1;
    // Both copies start equal, so a flag that is already set when the scene begins does not count
    // as a hit.
    attackedcode1before = attackedcode1after = find(sensor1_)->attacked;
    attackedcode4before = attackedcode4after = find(sensor4_)->attacked;
    abilities.fireplace = find("fireplace");
    grounds_.copy(scene());
    body_.bind(self());
    horizontal = input().axis("Horizontal");
}

void sonanakarakterkontrol::fixedStep() {
    // After death the velocity is no longer written here, so the body keeps whatever motion it
    // has.
    if (finish) return;
    hareketkontrol();
    updateanimations();
}

void sonanakarakterkontrol::frame() {
    controls_.read(input(), time().frameCount);
    grounds_.copy(scene());
    groundedControllFunc();
    body_.bindBody(self());
    // Must come before hitAndDeath(), which compares these fresh values with the stored ones.
    attackedcode1after = find(sensor1_)->attacked;
    attackedcode4after = find(sensor4_)->attacked;
    hitAndDeath();
    if (!abilities.wolfhareketiptal && !finish) {
        sicramakontrol();
        karakternokontrol();
        firecontrollingfunction();
        wizardattackkontrol();
    }
    // Kept outside the block above: while the wolf howls that block is skipped, and Y must still
    // be able to end the howl.
    if (form.characterNo == 2) wolfhowlingkontrol();
    // Turns the one-frame death mark into the lasting finish flag. This comes after the actions,
    // so they still run in the frame of the death blow.
    if (hearts.onetime) {
        finish = true;
        hearts.onetime = false;
    }
    if (finish) dieanimation();
    // Comes after the form change, so the light matches the new form in the same frame.
    isikkontrol();
}

// --- movement -------------------------------------------------------------------------

void sonanakarakterkontrol::groundedControllFunc() {
    newGrounded = grounds_.any();
    // Gravity is twenty times stronger on the ground than in the air.
    body_.fizik->setGravityScale(newGrounded ? 20.0f : 1.0f);
    body_.playerAnimController->setBool("isGrounded"_param, newGrounded);
}

void sonanakarakterkontrol::hareketkontrol() {
    if (abilities.wolfhareketiptal) return;
    horizontal = input().axis("Horizontal");
    const Vec2 v = body_.fizik->velocity();
    // At full axis and a 0.02 s step: 1 × 12 × 0.02 × 50 = 12 units/s. The vertical part is passed
    // through so that jumps and falls are not cancelled.
    body_.fizik->setVelocity({horizontal * kRunFactor * deltaTime() * 50.0f, v.y});
}

void sonanakarakterkontrol::updateanimations() {
    const Vec2 v = body_.fizik->velocity();
    if (form.characterNo == 0 || form.characterNo == 1 ||
        (form.characterNo == 2 && !abilities.wolfhareketiptal))
        turnToVelocity(object(), v.x, kTurnSpeed);
    if (abilities.wolfhareketiptal) return;
    showRunAnimation(*body_.playerAnimController, v);
}

void sonanakarakterkontrol::sicramakontrol() {
    // Also registered as an operation, so it reads the keys itself and does not rely on frame()
    // having done so.
    controls_.read(input(), time().frameCount);
    if (!controls_.jump.pressed || abilities.wolfhareketiptal) return;
    jumpWith(*body_.fizik, kJumpForce);
}

void sonanakarakterkontrol::karakternokontrol() {
    if (!controls_.form.pressed || abilities.wolfhareketiptal) return;
    form.cycle(*body_.playerAnimController);
}

int sonanakarakterkontrol::firecontrollingfunction() {
    return facingFromSign(input().axis("Horizontal"), karakteryonu);
}

// --- hits and death -------------------------------------------------------------------

void sonanakarakterkontrol::hitAndDeath() {
    // A change in either direction is a hit: after false → true has been dealt with, true → false
    // is the next one.
    const bool kod1Hit = attackedcode1before != attackedcode1after;
    const bool kod4Hit = attackedcode4before != attackedcode4after;
    // If both sensors changed in one frame, only this branch runs and a single heart is lost: 3
    // hearts become 2.
    if (kod1Hit) {
        // A "kod1" hit with no heart left stays pending.
        if (hearts.cansayisi >= 1) hurt();
    } else if (kod4Hit) {
        if (hearts.cansayisi >= 2)
            hurt();
        else if (hearts.cansayisi == 1)
            deathBlow();
    }
}

void sonanakarakterkontrol::hurt() {
    hearts.loseHeart();
    // Both sensors are marked as dealt with, whichever one hit, so a simultaneous hit of the other
    // does not cost a heart in the next frame.
    attackedcode1before = attackedcode1after;
    attackedcode4before = attackedcode4after;
    abilities.hurt(*this, *body_.playerAnimController);
}

void sonanakarakterkontrol::deathBlow() {
    hearts.loseHeart();  // the last one
    // Picked up later in the same frame() call, which then sets finish.
    hearts.onetime = true;
    attackedcode1before = attackedcode1after;
    attackedcode4before = attackedcode4after;
}

void sonanakarakterkontrol::dieanimation() {
    showDeath(*body_.playerAnimController, form.characterNo);
}

// --- abilities ------------------------------------------------------------------------

void sonanakarakterkontrol::wizardattackkontrol() {
    controls_.read(input(), time().frameCount);
    if (controls_.fire.pressed)
        abilities.shoot(*this, *body_.playerAnimController, form.characterNo, 0.4);
}

void sonanakarakterkontrol::wolfhowlingkontrol() {
    // Relies on the key state read at the top of frame().
    if (controls_.howl.pressed)
        abilities.howl(*this, *body_.playerAnimController, form.characterNo,
                       body_.fizik->velocity());
}

void sonanakarakterkontrol::isikkontrol() {
    abilities.showLight(form.characterNo);
}

}  // namespace tf
