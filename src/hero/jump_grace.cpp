#include "hero/jump_grace.h"

namespace tf {

namespace {
// Steps of 0.02 s add up to 0.1 with a little float noise either way.
constexpr float kSlack = 1e-4f;
}  // namespace

void JumpGrace::step(bool onGround, float dt, float vy, float groundForce) {
    const bool wasOnGround = landed_;
    landed_ = onGround;
    // The push of a jump acts over the physics step after this one: the body is not
    // moving up yet.
    const bool pushing = pushing_;
    pushing_ = false;
    if (onGround) {
        // Still rising from a jump: the sensor may see the ground for a step or two
        // after the push, and that ground is not one to jump from again.
        if (airborne_ != kNone || (vy <= 0 && !pushing)) {
            airborne_ = 0;
            groundForce_ = groundForce;
        }
    } else if (airborne_ != kNone && !wasOnGround) {
        // The first step without ground is the moment the hero left it.
        airborne_ += dt;
    }
    if (waiting_ != kNone) {
        waiting_ += dt;
        if (waiting_ > kWindow + kSlack) waiting_ = kNone;
    }
}

void JumpGrace::jumped() {
    airborne_ = kNone;
    waiting_ = kNone;
    pushing_ = true;
}

float JumpGrace::lateGroundForce() const {
    if (airborne_ == kNone || landed_ || airborne_ > kWindow + kSlack) return 0;
    return groundForce_;
}

bool JumpGrace::takeLandingJump() {
    if (!landed_ || waiting_ == kNone) return false;
    waiting_ = kNone;
    return true;
}

}  // namespace tf
