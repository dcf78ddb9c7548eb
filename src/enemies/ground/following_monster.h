#pragma once
/// The base of the two monsters that follow the hero, the guarding monster
/// (`takipedenmonsterkontrol`) and the jumping follower (`takipedenmonsterkontrol2`):
/// the fields they share (listed by each in its own order, through the `describe*`
/// pieces, under the same flat names), the set-up of their start call, the hurt trigger
/// "hurting" and the death: every animation flag cleared, the walk halted, the trigger
/// "die" and the removal 1.5 s later. Each monster says which flags it has and how it
/// shows them (`clearFlags`, `showFlags`); how it moves stays with it.

#include "enemies/hearted_enemy.h"
#include "host/animator.h"
#include "host/body.h"

namespace tf {

class FollowingMonster : public HeartedEnemy {
public:
    /// The monster's own animator.
    Ref<Animator> animator;
    /// The hero, who is followed (scene data).
    Ref<Object> anakarakter;
    /// The monster's own body.
    Ref<Body> fizik;
    /// Velocity multiplier; 0 while dying.
    int stop = 1;
    bool walking = true;
    bool attack = false;
    bool idle = false;
    bool followingFunctionActive = false;
    bool deadingtrueornot = false;
    bool isDeading = false;

protected:
    /// "animator", "anakarakter", "fizik".
    void describeBody(Fields& f);
    /// "stop", "walking", "attack", "idle".
    void describeFlags(Fields& f);
    /// "deadingtrueornot", "isDeading".
    void describeDeath(Fields& f);

    /// The start call's set-up: its body and animator, the health from the hearts, and
    /// the holder hidden 3 s into the level.
    void setUp();

    /// Clears every animation flag the monster has (at death).
    virtual void clearFlags() = 0;
    /// Gives the animator the flags as they stand.
    virtual void showFlags() = 0;

private:
    void onHurt() override;
    void onKilled() override;
};

}  // namespace tf
