/*
 * Derives gravity, jump force and run speed from the ground state and the run command, and passes
 * the result to the body and the animator. In each fixed step ground comes first, since
 * landingJump hands the force it selected to the grace tracker. A later press in takeJump then
 * uses either that remembered force or the current flags.
 */
#include "hero/level_motion.h"

#include <cmath>

#include "hero/hero_motion.h"
#include "hero/hero_poses.h"

namespace tf {

void LevelMotion::describeRun(Fields& f) {
    f("horizontal", horizontal, FieldUse::State);
}

void LevelMotion::describeGrounded(Fields& f) {
    f("newGrounded", newGrounded, FieldUse::State);
}

void LevelMotion::describeArea(Fields& f) {
    f("othergravitycontroll", othergravitycontroll, FieldUse::State);
}

void LevelMotion::describeFacing(Fields& f) {
    f("karakteryonu", karakteryonu, FieldUse::State);
}

void LevelMotion::describeJumpForces(Fields& f) {
    f("x1", x1, FieldUse::State);
    f("x2", x2, FieldUse::State);
}

void LevelMotion::describeJumpReady(Fields& f) {
    f("sicramaactive", sicramaactive, FieldUse::State);
}

void LevelMotion::describeFootsteps(Fields& f) {
    f("newtime", newtime, FieldUse::State);
}

void LevelMotion::ground(bool onGround, bool crow, HeroBody& body) {
    if (onGround) {
        sicramaactive = true;
        newGrounded = true;
        body.fizik->setGravityScale(othergravitycontroll ? 1.0f : 20.0f);
        x1 = othergravitycontroll;
        x2 = !othergravitycontroll;
    } else {
        sicramaactive = crow;
        newGrounded = false;
        body.fizik->setGravityScale(1);
        x1 = false;
        x2 = crow;
    }
    body.playerAnimController->setBool("isGrounded"_param, newGrounded);
}

bool LevelMotion::landingJump(bool onGround, float dt, const HeroBody& body) {
    if (!forgivingJumps_) return false;
    // x1 was set by ground in this step, so the tracker remembers 250 inside the special area and
    // 600 elsewhere.
    grace_.step(onGround, dt, body.fizik->velocity().y, x1 ? kSmallJump : kLargeJump);
    return grace_.takeLandingJump();
}

void LevelMotion::run(HeroBody& body, float dt) const {
    const Vec2 v = body.fizik->velocity();
    // At a step of 0.02 s the factors dt and 50 cancel, giving 12 units per second; the vertical
    // speed is kept.
    body.fizik->setVelocity({horizontal * 12.0f * dt * 50.0f, v.y});
}

void LevelMotion::animate(Object& hero, HeroBody& body, bool mayTurn) const {
    const Vec2 v = body.fizik->velocity();
    if (mayTurn) turnToVelocity(hero, v.x, 0.01f);
    showRunAnimation(*body.playerAnimController, v);
}

int LevelMotion::face(float scaleX) {
    return facingFromSign(scaleX, karakteryonu);
}

std::optional<float> LevelMotion::takeJump() {
    // Read before jumped is called, which forgets the ground left behind and would turn this into
    // 0.
    const float late = forgivingJumps_ ? grace_.lateGroundForce() : 0.0f;
    if (late > 0 || sicramaactive) {
        grace_.jumped();
        return late > 0 ? late : (x1 ? kSmallJump : (x2 ? kLargeJump : 0.0f));
    }
    if (forgivingJumps_) grace_.pressRefused();
    return std::nullopt;
}

bool LevelMotion::footstepDue(float dt, const HeroBody& body) {
    // Standing still or being in the air pauses the timer without resetting it.
    if (!newGrounded || std::fabs(body.fizik->velocity().x) <= 0.01f) return false;
    newtime += dt;
    return newtime > 0.5f;
}

}  // namespace tf
