#pragma once
/// The picture of the path-following flyer (a child of its main body `asilvucut`, which
/// carries the body and the `PathAgent`). Each frame it counts hits by changes of the
/// hit receiver's flag, faces the main body the way the agent wants to go (scale ±2)
/// and plays fly or attack depending on whether the hero is in its trigger area. At the
/// last heart it lets the main body sink (gravity scale 0.1, agent stopped) and removes
/// it and the hearts holder 2 s later.

#include <vector>

#include "enemies/boss_and_air/enemytrigger.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/component.h"
#include "host/path_agent.h"

namespace tf {

class EnemyGFX : public Component {
    TF_COMPONENT(EnemyGFX)

public:
    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void areaEnter(Object& other) override;
    void areaLeave(Object& other) override;

    /// The agent on the main body: read for its desired velocity, stopped at death.
    Ref<PathAgent> aiPath;
    /// The main body: faced, sunk and removed.
    Ref<Object> asilvucut;
    /// The hit receiver.
    Ref<tf::enemytrigger> enemytrigger;
    /// Heart objects, one per hit point; the last entry goes first.
    std::vector<Ref<Object>> canlar;
    /// Hit points left; the start call sets it to the number of hearts.
    int can = 0;
    /// The hearts holder, shown at the start and for 3 s after each hit.
    Ref<Object> canyeri;

private:
    void triggercontrollfunction();
    void karakteryonu();
    void animasyonkontrol();
    void showHearts();
    Routine isActive();
    Routine deadingenumarator();

    Ref<Animator> animator;
    bool isAttacking = false;
    bool isFlying = true;
    bool triggerforenemybefore = false;
    bool triggerforenemyafter = false;
    bool death = false;
    Ref<Body> fizik;

    RoutineHandle isActiveHandle;
};

}  // namespace tf
