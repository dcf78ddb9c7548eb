#pragma once
/// The giant, twin of `MonsterScript`, but driven by frame calls: walks right and left
/// on a 3 s timer at 400 × frame time (so its speed follows the frame rate, about
/// 6.7 units/s at 60 frames/s), keeping its vertical velocity; shows its attack
/// animation while the hero is inside its zone (`devinalanikodu` on `devinalani`);
/// loses a heart per fire hit and dies at the last one.

#include "enemies/ground/patrolling_enemy.h"

namespace tf {

class devinalanikodu;

class devhareket : public PatrollingEnemy {
    TF_COMPONENT(devhareket)

public:
    /// The attack zone (scene data).
    Ref<devinalanikodu> devinalani;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    void onKilled() override;
    void hareketkontrol();
    void deadingfunction();
};

}  // namespace tf
