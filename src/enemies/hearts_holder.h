#pragma once
/// The hearts an enemy shows its health with: a holder object (`canyeri`) with one heart
/// object per health point (`canlar`; entry i stands for point i + 1) and the count
/// (`cansayisi`: the number of hearts at the start, −1 from the killing hit on, so it
/// never rests at 0). A hit takes the heart at index `cansayisi` − 1 out of the scene.
///
/// The holder is a part of its enemy, not a component: the enemy lists the three fields
/// in its own field list, under these flat names, and owns the routine that hides the
/// holder again.

#include <vector>

#include "host/fields.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/routine.h"

namespace tf {

class Component;

/// What one hit did to an enemy's health.
enum class HeartLoss {
    None,    ///< no heart was left to take: dying already, or given none
    Hurt,    ///< a heart went and at least one is left
    Killed,  ///< the last heart went; `cansayisi` is now −1
};

class HeartsHolder {
public:
    /// How long the holder shows after the latest hit (seconds of game time).
    static constexpr double kShowSeconds = 3;

    /// The holder object (scene data).
    Ref<Object> canyeri;
    /// Heart objects; entry i stands for health point i + 1 (scene data).
    std::vector<Ref<Object>> canlar;
    /// Health count; −1 once dead.
    int cansayisi = 0;

    /// Lists "canyeri", "canlar" and "cansayisi", in that order.
    void describe(Fields& f);
    /// The three fields one by one, for enemies that list them among others.
    void describeHolder(Fields& f);
    void describeHearts(Fields& f);
    void describeCount(Fields& f, FieldUse use = FieldUse::State);

    /// Health from the number of hearts; called by the enemy's start.
    void countHearts() { cansayisi = static_cast<int>(canlar.size()); }

    /// Shows the holder now and hides it `kShowSeconds` after the latest call; the
    /// hiding routine belongs to `owner`.
    void show(Component& owner);
    /// Hides the holder `kShowSeconds` from now, as it is until then; a later `show`
    /// replaces this hiding.
    void hideLater(Component& owner);

    /// Takes one heart for a hit: asks for the removal of `canlar[cansayisi − 1]` (at the
    /// end of the frame) and lowers `cansayisi`, setting it to −1 when it reaches 0.
    /// Below 1 it changes nothing. A heart object that is already gone throws
    /// `MissingReference` before the count changes, as reading any empty reference does.
    HeartLoss loseHeart();

private:
    Routine hideAfter(double seconds);

    RoutineHandle hiding_;
};

}  // namespace tf
