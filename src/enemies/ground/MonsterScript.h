#pragma once
/// The patrolling monster: walks right and left on a 5 s timer in fixed steps
/// (400 × step, 8 units/s at 0.02 s, vertical velocity held at 0), shows its attack
/// animation while the hero is inside its zone (`monsteralanikodu` on
/// `flyingmonsteralani`) without halting, loses a heart per fire hit and dies at the
/// last one. It never hurts the hero itself; its tags do.

#include "enemies/ground/patrolling_enemy.h"

namespace tf {

class monsteralanikodu;

class MonsterScript : public PatrollingEnemy {
    TF_COMPONENT(MonsterScript)

public:
    /// The attack zone (scene data).
    Ref<monsteralanikodu> flyingmonsteralani;

    void describe(Fields& f) override;
    void start() override;
    void fixedStep() override;
    void contactBegin(Object& other) override;

private:
    void onKilled() override;
    void hareketkontrol();
    void deadingfunction();
    Routine isActive2();
};

}  // namespace tf
