#pragma once
/// The base of the enemies that lose a heart per hit of the hero's fire (`MonsterScript`,
/// `devhareket`, the two followers and the skeleton boss). A contact with an object
/// tagged "fire" shows the hearts holder for 3 s (see `HeartsHolder`) and takes a heart;
/// the enemy then hears `onHurt` or, for the last heart, `onKilled`. A hit with no heart
/// left only shows the holder. What an enemy does when hurt or killed (its triggers, its
/// flags) stays with it; its death ends with `removeSoon`.

#include "enemies/hearts_holder.h"
#include "host/component.h"

namespace tf {

class HeartedEnemy : public Component {
public:
    /// Seconds from `removeSoon` to the removal of the enemy and its holder.
    static constexpr double kRemovalSeconds = 1.5;

    HeartsHolder hearts;

    void contactBegin(Object& other) override;

protected:
    /// A fire hit took a heart and at least one is left.
    virtual void onHurt() = 0;
    /// A fire hit took the last heart; `hearts.cansayisi` is −1.
    virtual void onKilled() = 0;

    /// Removes this enemy's object and its holder `kRemovalSeconds` from now.
    void removeSoon();

private:
    Routine removeAfter(double seconds);
};

}  // namespace tf
