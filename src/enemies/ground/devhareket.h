#pragma once
/// The giant, twin of `MonsterScript`, but driven by frame calls: walks right and left
/// on a 3 s timer at 400 × frame time (so its speed follows the frame rate, about
/// 6.7 units/s at 60 frames/s), keeping its vertical velocity; shows its attack
/// animation while the hero is inside its zone (`devinalanikodu` on `devinalani`);
/// loses a heart per fire hit and dies at the last one.

#include "enemies/hearted_enemy.h"
#include "host/animator.h"
#include "host/body.h"

namespace tf {

class devinalanikodu;

class devhareket : public HeartedEnemy {
    TF_COMPONENT(devhareket)

public:
    Ref<Animator> playerAnimController;
    /// Velocity multiplier; 0 while dying.
    int stop = 1;
    /// +1 right, −1 left.
    int yon = 1;
    bool deadingtrueornot = false;
    /// Scene data; while true neither walking nor attacking is shown.
    bool isHurting = false;
    bool isWalking = false;
    bool isDeading = false;
    /// Seconds since the last turn.
    float time = 0;
    Ref<Body> fizik;
    /// The attack zone (scene data).
    Ref<devinalanikodu> devinalani;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    void onHurt() override;
    void onKilled() override;
    void hareketkontrol();
    void updateanimations();
    void deadingfunction();

    bool isAttacking = false;
};

}  // namespace tf
