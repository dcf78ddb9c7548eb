/*
 * Drives a hero from keys read once at the top of each frame call, then runs the jump, run, form,
 * staff, grounding, facing, fire and howl steps in that order on one body and animator. While
 * `wolfhareketiptal` is set, jumping, running and form changes return early. The run step writes
 * the horizontal velocity before the grounding step reads it back to turn and animate the hero.
 * The steps use the body, animator and fireplace without a test, so start() has to run first.
 */
#include "hero/Anakarakterkontrol2.h"

#include <string>

#include "hero/hero_motion.h"
#include "hero/hero_poses.h"
#include "hero/kod4.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/input.h"
#include "host/log.h"
#include "host/number_text.h"
#include "host/registry.h"
#include "host/time.h"

namespace tf {

TF_REGISTER_COMPONENT(Anakarakterkontrol2);

namespace {
constexpr float kJumpForce = 600;
// Also the speed limit under which howl() takes the wolf as standing.
constexpr float kTurnSpeed = 0.001f;
constexpr float kCameraShare = 0.08f;

}  // namespace

void Anakarakterkontrol2::describe(Fields& f) {
    f("horizontal", horizontal, FieldUse::State);
    form_.describe(f, FieldUse::State);
    f("isGrounded", isGrounded, FieldUse::State);
    f("kod1", kod1, FieldUse::State);
    f("kod4", kod4, FieldUse::State);
    abilities.describeHowling(f);
    f("diecode1", diecode1, FieldUse::State);
    f("diecode4", diecode4, FieldUse::State);
    f("colliderdie", colliderdie, FieldUse::State);
    f("finish", finish, FieldUse::State);
    f("newGrounded", newGrounded, FieldUse::State);
    abilities.describeFireReady(f);
    body_.describe(f);
    camera_.describeCamera(f);
    abilities.describe(f);
    grounds_.describe(f);
    f("attackedcode1before", attackedcode1before, FieldUse::State);
    f("attackedcode1after", attackedcode1after, FieldUse::State);
    f("attackedcode4before", attackedcode4before, FieldUse::State);
    f("attackedcode4after", attackedcode4after, FieldUse::State);
    camera_.describeTargets(f);
    // `ateshareketi` searches the field list for this exact name and type; without the entry its
    // copies would not find the direction kept here.
    f("karakteryonu", karakteryonu, FieldUse::State);

    f.looksUp("Main Camera").looksUp("kod4").looksUp("fireplace");
    grounds_.looksUp(f);
}

void Anakarakterkontrol2::start() {
    karakteryonu = 1;
    camera_.bind(find("Main Camera"), object().position());
    attackedcode4before = attackedcode4after = find(sensor_)->attacked;
    abilities.fireplace = find("fireplace");
    grounds_.copy(scene());
    body_.bind(self());
    horizontal = input().axis("Horizontal");
}

void Anakarakterkontrol2::frame() {
    controls_.read(input(), time().frameCount);
    grounds_.copy(scene());
    body_.bindBody(self());
    attackedcode4before = attackedcode4after = find(sensor_)->attacked;

    jump();
    run();
    changeForm();
    staff();
    groundingAndAnimation();
    facingValueFromVelocity();
    shoot();
    howl();

    log().write("bul" + shortestText(body_.fizik->gravityScale()));
}

void Anakarakterkontrol2::lateFrame() {
    camera_.follow(object().position(), 1, kCameraShare);
}

void Anakarakterkontrol2::jump() {
    if (!controls_.jump.pressed || abilities.wolfhareketiptal) return;
    jumpWith(*body_.fizik, kJumpForce);
}

void Anakarakterkontrol2::run() {
    if (abilities.wolfhareketiptal) return;
    horizontal = input().axis("Horizontal");
    const Vec2 v = body_.fizik->velocity();
    // The axis is scaled, not added up: with a fixed step of 0.02 s the factor is 12 * 0.02 * 100
    // = 24, so an axis of -0.5 gives -12. Keeping v.y leaves a jump or fall undisturbed.
    body_.fizik->setVelocity({horizontal * 12.0f * time().fixedStep * 100.0f, v.y});
}

void Anakarakterkontrol2::changeForm() {
    if (!controls_.form.pressed || abilities.wolfhareketiptal) return;
    form_.cycle(*body_.playerAnimController);
    // Comes after cycle(), so that the light follows the new form and not the one just left.
    abilities.showLight(form_.characterNo);
}

void Anakarakterkontrol2::staff() {
    abilities.fireplace->setActive(form_.characterNo == 0);
}

void Anakarakterkontrol2::groundingAndAnimation() {
    newGrounded = grounds_.any();
    body_.fizik->setGravityScale(newGrounded ? 20.0f : 1.0f);
    const Vec2 v = body_.fizik->velocity();
    turnToVelocity(object(), v.x, kTurnSpeed);
    showRunAnimation(*body_.playerAnimController, v);
    body_.playerAnimController->setBool("isGrounded"_param, newGrounded);
}

void Anakarakterkontrol2::facingValueFromVelocity() {
    facingFromSign(body_.fizik->velocity().x, karakteryonu);
}

void Anakarakterkontrol2::shoot() {
    if (controls_.fire.pressed)
        abilities.shoot(*this, *body_.playerAnimController, form_.characterNo, 0.4);
}

void Anakarakterkontrol2::howl() {
    if (!controls_.howl.pressed || form_.characterNo != 2) return;
    const Vec2 v = body_.fizik->velocity();
    if (!(v.x < kTurnSpeed && v.y < kTurnSpeed)) return;
    body_.playerAnimController->setTrigger("isHowling"_param);
    // One key both starts and ends the howl. The form cannot change while the flag is set, so the
    // wolf test above still passes on the second press.
    abilities.wolfhareketiptal = !abilities.wolfhareketiptal;
}

}  // namespace tf
