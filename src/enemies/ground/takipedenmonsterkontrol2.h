#pragma once
/// The jumping follower: stands until the hero first enters its activation zone
/// (`takipactive` on `devtakipobject`), then follows the hero for the rest of the level
/// at 400 × 1.2 × step (9.6 units/s at 0.02 s). When the hero is within 1 unit
/// horizontally and lower, it walks on in its facing direction for 1 s at 400 × step
/// instead of standing over the hero. While its jump sensor (`sicrama`) overlaps a jump
/// marker it is given an upward velocity of 1200 × step in every fixed step. Loses a
/// heart per fire hit and dies at the last one.

#include "enemies/ground/following_monster.h"

namespace tf {

class devinalanikodu;
class takipactive;
class sicramakontrolscript;

class takipedenmonsterkontrol2 : public FollowingMonster {
    TF_COMPONENT(takipedenmonsterkontrol2)

public:
    /// The attack zone (scene data).
    Ref<devinalanikodu> devinalani;
    /// The activation zone (scene data).
    Ref<takipactive> devtakipobject;
    /// The jump sensor's reading in the latest step while alive; kept while dying.
    bool sicramakontrol2 = false;
    /// Touches a body tagged "yer"; for the animation only.
    bool grounded = false;
    bool jump = false;
    bool fall = false;
    /// The jump sensor (scene data).
    Ref<sicramakontrolscript> sicrama;
    /// The 1 s walk-on is running.
    bool geciciactive = false;
    /// Seconds spent in the walk-on.
    float time2 = 0;

    void describe(Fields& f) override;
    void start() override;
    void fixedStep() override;
    void contactStay(Object& other) override;
    void contactEnd(Object& other) override;

private:
    void clearFlags() override;
    void showFlags() override;
    void followingFunction();
    void animationBool();
};

}  // namespace tf
