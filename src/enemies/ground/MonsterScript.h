#pragma once
/// The patrolling monster: walks right and left on a 5 s timer in fixed steps
/// (400 × step, 8 units/s at 0.02 s, vertical velocity held at 0), shows its attack
/// animation while the hero is inside its zone (`monsteralanikodu` on
/// `flyingmonsteralani`) without halting, loses a heart per fire hit and dies at the
/// last one. It never hurts the hero itself; its tags do.

#include "enemies/hearted_enemy.h"
#include "host/animator.h"
#include "host/body.h"

namespace tf {

class monsteralanikodu;

class MonsterScript : public HeartedEnemy {
    TF_COMPONENT(MonsterScript)

public:
    Ref<Animator> playerAnimController;
    /// Velocity multiplier; 0 while dying.
    int stop = 1;
    /// +1 right, −1 left.
    int yon = 1;
    bool isAttacking = false;
    bool deadingtrueornot = false;
    /// Scene data; while true neither walking nor attacking is shown. Only ever
    /// cleared here (at death).
    bool isHurting = false;
    bool isWalking = false;
    bool isDeading = false;
    /// Seconds since the last turn.
    float time = 0;
    Ref<Body> fizik;
    /// The attack zone (scene data).
    Ref<monsteralanikodu> flyingmonsteralani;

    void describe(Fields& f) override;
    void start() override;
    void fixedStep() override;
    void contactBegin(Object& other) override;

private:
    void onHurt() override;
    void onKilled() override;
    void hareketkontrol();
    void updateanimations();
    void deadingfunction();
    Routine isActive2();
};

}  // namespace tf
