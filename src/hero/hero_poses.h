#pragma once
/// Animation parameters every hero sets the same way: running, the wolf's howl, the hurt
/// pose and the death of each form. The hero keeps the flags in its own fields and starts
/// its own timed routines; these functions only set the animator (and the flags they
/// change together with it).

#include "host/math.h"

namespace tf {

class Animator;

/// "velocityx" (the speed, never negative) and "velocityy" from the body's velocity.
void showRunAnimation(Animator& anim, Vec2 velocity);

/// Starts or ends the wolf's howl pose. Starting sets the trigger "isHowling"; ending
/// shows both bools true for a moment and clears the flags. Returns true when the howl
/// ended: the hero then calls `showHowlFlags` 0.3 s later so the state machine goes back.
bool toggleHowlPose(Animator& anim, bool& isHowlingBool, bool& isHowlingBool2);

/// "isHowlingBool" and "isHowlingBool2" as the flags stand now.
void showHowlFlags(Animator& anim, bool isHowlingBool, bool isHowlingBool2);

/// The hurt pose: a hit ends a running howl (`wolfhareketiptal` and both howl flags
/// cleared), sets `hurtingbool` and "hurtingBool" and fires "isHurting". The hero calls
/// `endHurtPose` 0.6 s later.
void showHurtPose(Animator& anim, bool& wolfhareketiptal, bool& isHowlingBool, bool& isHowlingBool2,
                  bool& hurtingbool);

/// Clears `hurtingbool` and "hurtingBool".
void endHurtPose(Animator& anim, bool& hurtingbool);

/// "isFinish" and the death trigger of the form (0 "isWizardDie", 1 "isCrowDie",
/// 2 "isWolfDie"; another form number fires none).
void showDeath(Animator& anim, int characterNo);

}  // namespace tf
