#pragma once
/// How the level hero (`anakarakterkontrol`) moves: the run command of the arrows, how
/// heavy the ground makes it and which jump it gives, the facing value, the footstep timer
/// and the "Forgiving jumps" assist. A part of the controller, listed in its field list
/// under these flat names; the controller decides when each runs (not while the wolf
/// howls, not after death) and plays the sounds.

#include <optional>

#include "hero/hero_body.h"
#include "hero/jump_grace.h"
#include "host/fields.h"

namespace tf {

class Object;

class LevelMotion {
public:
    /// Jump forces, newtons: inside the "othergravitycontroll" area, and elsewhere.
    static constexpr float kSmallJump = 250;
    static constexpr float kLargeJump = 600;

    /// Run command from the arrows: −1 left, 0 stop, +1 right. Read by `kod4`.
    float horizontal = 0;
    /// On one of the grounds this step. Read by `kod4`.
    bool newGrounded = false;
    bool othergravitycontroll = false;  ///< inside the area "othergravitycontroll"
    int karakteryonu = 1;               ///< facing value: +1 right, −1 left
    bool x1 = false;                    ///< a jump uses the small force
    bool x2 = false;                    ///< a jump uses the large force
    bool sicramaactive = false;         ///< a jump is allowed now
    float newtime = 0;                  ///< footstep timer, seconds

    /// "horizontal".
    void describeRun(Fields& f);
    /// "newGrounded".
    void describeGrounded(Fields& f);
    /// "othergravitycontroll".
    void describeArea(Fields& f);
    /// "karakteryonu".
    void describeFacing(Fields& f);
    /// "x1", "x2".
    void describeJumpForces(Fields& f);
    /// "sicramaactive".
    void describeJumpReady(Fields& f);
    /// "newtime".
    void describeFootsteps(Fields& f);

    /// The assist, read once at the start call (docs/settings.md). It stays out of the
    /// field list so a run without it dumps exactly as it always did.
    void allowLateJumps(bool on) { forgivingJumps_ = on; }

    /// Each fixed step, after the ground flags: twenty times as heavy on ordinary ground,
    /// normal gravity and the small jump inside the special area; in the air only the crow
    /// may jump (the large jump). Tells the animator "isGrounded".
    void ground(bool onGround, bool crow, HeroBody& body);
    /// With the assist on, each fixed step after `ground`: true when a press made just
    /// before landing goes off now.
    bool landingJump(bool onGround, float dt, const HeroBody& body);
    /// The run command as a speed (`dt` the fixed step, seconds).
    void run(HeroBody& body, float dt) const;
    /// Faces the way the hero moves (when `mayTurn`) and shows the running.
    void animate(Object& hero, HeroBody& body, bool mayTurn) const;
    /// Facing from the sign of `scaleX` (the local scale x), `karakteryonu` when it is 0.
    int face(float scaleX);

    /// A jump press: the force of the jump that goes off, or nothing when the rules refuse
    /// it. Just off a ledge, with the assist, the press is the ground jump it would have
    /// been a moment ago (for the crow too, whose own jump in the air stays).
    std::optional<float> takeJump();
    /// Each frame, walking on a ground: true when the next footstep is due (`dt` the frame
    /// time); the controller resets the timer when it sounds.
    bool footstepDue(float dt, const HeroBody& body);

private:
    bool forgivingJumps_ = false;
    JumpGrace grace_;
};

}  // namespace tf
