#pragma once
/// The skeleton boss of the final level. It stands still and runs one 25.5 s cycle of
/// fixed-step time: a fire phase (shield up, fire shot at the hero), a lane phase (one
/// safe lane marked, every other lane struck by lightning) and a rest phase (shield
/// down). Each hit of the hero's fire costs one of eight health points and, unless it
/// kills, restarts the cycle at the fire phase. The final chapter reads `cansayisi`.
///
/// Cycle times (`time`): [0, 7.5) fire, [7.5, 20.5) lanes, [20.5, 25.5) rest, then 0.
/// The timer starts at 21, so the level opens with 4.5 s of rest.

#include <vector>

#include "enemies/hearted_enemy.h"
#include "host/animator.h"
#include "host/template.h"

namespace tf {

class iskeletkontrol : public HeartedEnemy {
    TF_COMPONENT(iskeletkontrol)

public:
    iskeletkontrol() { hearts.cansayisi = 8; }

    void describe(Fields& f) override;
    void start() override;
    void fixedStep() override;
    void contactBegin(Object& other) override;

    /// The shield: shown in the fire phase, hidden in the rest phase.
    Ref<Object> iskeletkalkani;
    /// The fire template; its copies carry `iskeletatesikontrol`.
    Template fire;
    /// Where each fire copy is created.
    Ref<Object> fireplace;
    /// Lightning per lane; lanes 0 to 4 are used.
    std::vector<Ref<Object>> yildirimlar;
    /// Safe-lane ticks per lane; entries 0 to 3 are used.
    std::vector<Ref<Object>> onaylar;
    /// Danger crosses per lane; lanes 0 to 4 are used.
    std::vector<Ref<Object>> carpilar;
    // Its hearts: at least 8 heart objects; health is 8 until the start call sets it to
    // 8 again, then down to 1, then −1 on the killing hit (never 0).

private:
    void onHurt() override;
    void onKilled() override;
    void timekarar();
    void hareketkontrol();
    void attack1function();
    void attack2function();
    void idlefunction();
    void deadingfunction();

    Routine fireolustur();

    float time = 21;
    bool attack1 = false;
    bool attack2 = false;
    bool idle = false;
    float attack1time = 0;
    float attack2time = 0;
    Ref<Animator> animator;
    /// 1: lane markers not shown yet; 2: markers shown (and later the lightning).
    int attack2sira = 1;
    /// The safe lane of the running lane attack, 0 to 3.
    int random = 0;
    bool boolattac2trigger = true;
    bool isDeading = false;
    /// A shot has been fired in this fire phase (or an earlier one since the last rest).
    bool attack1active = false;
    /// Seconds between a shot's start and the creation of its fire.
    float zaman = 0.1f;
};

}  // namespace tf
