#pragma once
/// The "Forgiving jumps" assist of the level hero: a jump pressed a moment after the hero
/// walked off a ledge still goes off as a ground jump, and one pressed a moment before
/// landing goes off on landing. The hero owns one, feeds it every fixed step after its
/// grounding and asks it when a press is refused; with the assist off the hero never
/// asks, so it plays as it always has.

namespace tf {

class JumpGrace {
public:
    /// How late after leaving the ground, or how early before landing, a press still
    /// counts, seconds of game time.
    static constexpr float kWindow = 0.1f;

    /// Each fixed step, after the hero decided whether it stands on a ground. `dt` is the
    /// step, `vy` the body's vertical speed (units per second), `groundForce` the jump
    /// force the ground would give this step (newtons; read only on the ground).
    void step(bool onGround, float dt, float vy, float groundForce);
    /// A jump went off (from the ground, late, buffered or the crow's in the air): the
    /// ground left behind is no longer one to jump from, and no press is waiting.
    void jumped();
    /// The hero's rules refused a press in the air: it waits for a landing.
    void pressRefused() { waiting_ = 0; }

    /// The force of a late ground jump, when the hero walked (or fell) off the ground at
    /// most `kWindow` ago without jumping; 0 otherwise.
    float lateGroundForce() const;
    /// True once, on the step the hero lands within `kWindow` of a refused press.
    bool takeLandingJump();

private:
    static constexpr float kNone = -1;
    /// Seconds in the air since the last grounded step; `kNone` when that ground may not
    /// be jumped from late (the hero jumped, or never stood on one).
    float airborne_ = kNone;
    float groundForce_ = 0;
    /// Seconds since a refused press; `kNone` when none waits.
    float waiting_ = kNone;
    bool landed_ = false;   ///< this step found the ground
    bool pushing_ = false;  ///< a jump went off since the last step
};

}  // namespace tf
