#include "hero/Anakarakterkontrol2.h"

#include <string>

#include "hero/gravitycontrol.h"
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
constexpr const char* kGroundNames[12] = {"yer",  "yer2", "yer3", "yer4",  "yer5",  "yer6",
                                          "yer7", "yer8", "yer9", "yer10", "yer11", "yer12"};
constexpr const char* kGroundFields[12] = {"gravityetkin",   "gravityetkin2",  "gravityetkin3",
                                           "gravityetkin4",  "gravityetkin5",  "gravityetkin6",
                                           "gravityetkin7",  "gravityetkin8",  "gravityetkin9",
                                           "gravityetkin10", "gravityetkin11", "gravityetkin12"};
constexpr float kJumpForce = 600;
constexpr float kTurnSpeed = 0.001f;
constexpr float kCameraShare = 0.08f;

}  // namespace

void Anakarakterkontrol2::describe(Fields& f) {
    f("horizontal", horizontal, FieldUse::State);
    f("characterNo", characterNo, FieldUse::State);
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
    f("fizik", fizik, FieldUse::State);
    f("playerAnimController", playerAnimController, FieldUse::State);
    f("kamera", kamera, FieldUse::State);
    abilities.describe(f);
    for (int i = 0; i < 12; ++i) f(kGroundFields[i], gravityetkin[i], FieldUse::State);
    f("attackedcode1before", attackedcode1before, FieldUse::State);
    f("attackedcode1after", attackedcode1after, FieldUse::State);
    f("attackedcode4before", attackedcode4before, FieldUse::State);
    f("attackedcode4after", attackedcode4after, FieldUse::State);
    f("kameraSonPos", kameraSonPos, FieldUse::State);
    f("kameraIlkPos", kameraIlkPos, FieldUse::State);
    f("karakteryonu", karakteryonu, FieldUse::State);

    f.looksUp("Main Camera").looksUp("kod4").looksUp("fireplace");
    for (const char* g : kGroundNames) f.looksUp(g);
}

void Anakarakterkontrol2::start() {
    karakteryonu = 1;
    kamera = find("Main Camera");
    kameraIlkPos = kamera->position() - object().position();
    attackedcode4before = attackedcode4after = find("kod4").as<tf::kod4>()->attacked;
    abilities.fireplace = find("fireplace");
    copyGroundFlags();
    fizik = self().as<Body>();
    fizik.setLabel("fizik");
    playerAnimController = self().as<Animator>();
    playerAnimController.setLabel("playerAnimController");
    horizontal = input().axis("Horizontal");
}

void Anakarakterkontrol2::frame() {
    controls_.read(input(), time().frameCount);
    copyGroundFlags();
    fizik = self().as<Body>();
    fizik.setLabel("fizik");
    attackedcode4before = attackedcode4after = find("kod4").as<tf::kod4>()->attacked;

    jump();
    run();
    changeForm();
    staff();
    groundingAndAnimation();
    facingValueFromVelocity();
    shoot();
    howl();

    log().write("bul" + shortestText(fizik->gravityScale()));
}

void Anakarakterkontrol2::lateFrame() {
    kameraSonPos = kameraIlkPos + object().position();
    kamera->setPosition(lerp(kamera->position(), kameraSonPos, kCameraShare));
}

void Anakarakterkontrol2::copyGroundFlags() {
    for (int i = 0; i < 12; ++i)
        gravityetkin[i] = find(kGroundNames[i]).as<gravitycontrol>()->thereisgravity;
}

bool Anakarakterkontrol2::anyGround() const {
    for (bool g : gravityetkin)
        if (g) return true;
    return false;
}

void Anakarakterkontrol2::jump() {
    if (!controls_.jump.pressed || abilities.wolfhareketiptal) return;
    jumpWith(*fizik, kJumpForce);
}

void Anakarakterkontrol2::run() {
    if (abilities.wolfhareketiptal) return;
    horizontal = input().axis("Horizontal");
    const Vec2 v = fizik->velocity();
    fizik->setVelocity({horizontal * 12.0f * time().fixedStep * 100.0f, v.y});
}

void Anakarakterkontrol2::changeForm() {
    if (!controls_.form.pressed || abilities.wolfhareketiptal) return;
    characterNo = (characterNo + 1) % 3;
    playerAnimController->setInt("characterNo", characterNo);
    playerAnimController->setTrigger("changeCharacter");
    abilities.showLight(characterNo);
}

void Anakarakterkontrol2::staff() {
    abilities.fireplace->setActive(characterNo == 0);
}

void Anakarakterkontrol2::groundingAndAnimation() {
    newGrounded = anyGround();
    fizik->setGravityScale(newGrounded ? 20.0f : 1.0f);
    const Vec2 v = fizik->velocity();
    turnToVelocity(object(), v.x, kTurnSpeed);
    showRunAnimation(*playerAnimController, v);
    playerAnimController->setBool("isGrounded", newGrounded);
}

void Anakarakterkontrol2::facingValueFromVelocity() {
    facingFromSign(fizik->velocity().x, karakteryonu);
}

void Anakarakterkontrol2::shoot() {
    if (controls_.fire.pressed) abilities.shoot(*this, *playerAnimController, characterNo, 0.4);
}

void Anakarakterkontrol2::howl() {
    if (!controls_.howl.pressed || characterNo != 2) return;
    const Vec2 v = fizik->velocity();
    if (!(v.x < kTurnSpeed && v.y < kTurnSpeed)) return;
    playerAnimController->setTrigger("isHowling");
    abilities.wolfhareketiptal = !abilities.wolfhareketiptal;
}

}  // namespace tf
