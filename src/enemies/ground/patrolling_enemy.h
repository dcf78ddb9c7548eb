#pragma once
/// The base of the two patrolling walkers, `MonsterScript` and `devhareket`: the fields
/// they share (listed first, under the same flat names and in the same order, by
/// `describeWalker`), the walk and attack animation bools, the hurt trigger
/// "isHurting" and the halt at death. How each walks (its timer, its speed, fixed steps
/// or frames), its attack zone and what else its death does stay with each walker.

#include "enemies/hearted_enemy.h"
#include "host/animator.h"
#include "host/body.h"

namespace tf {

class PatrollingEnemy : public HeartedEnemy {
public:
    /// The walker's own animator.
    Ref<Animator> playerAnimController;
    /// Velocity multiplier; 0 while dying.
    int stop = 1;
    /// +1 right, −1 left.
    int yon = 1;
    bool isAttacking = false;
    bool deadingtrueornot = false;
    /// Scene data; while true neither walking nor attacking is shown. Only ever cleared
    /// at death.
    bool isHurting = false;
    bool isWalking = false;
    bool isDeading = false;
    /// Seconds since the last turn.
    float time = 0;
    /// The walker's own body.
    Ref<Body> fizik;

protected:
    /// Lists "playerAnimController" … "time", the holder, the hearts and "fizik"; the
    /// walker lists its zone and `hearts.describeCount` after them.
    void describeWalker(Fields& f);
    /// Takes the animator and the body of the walker's own object.
    void bindSelf();
    /// "isAttacking" and "isWalking" as the flags stand.
    void updateanimations();
    /// At death: stops walking and attacking and shows it; the walker then schedules its
    /// removal (`removeSoon`).
    void halt();

    void onHurt() override;
};

}  // namespace tf
