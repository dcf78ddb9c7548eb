#pragma once
/// The guarding monster: walks guard duty wherever it stands, chases the hero once its
/// chase zone (`devtakipkontrol` on `devtakipobject`) is set, and after the chase walks
/// back to within 8 units of its post (`nobetyeri`) before guarding again. Modes are
/// chosen in frame calls and carried out in fixed steps. Loses a heart per fire hit
/// and dies at the last one; it never hurts the hero itself (its tags do).
///
/// Speeds are per fixed step: 400 × step (8 units/s at 0.02 s) on guard and return,
/// 420 × step on the chase. Guard duty turns when its timer exceeds 3 s.

#include "enemies/ground/following_monster.h"

namespace tf {

class devtakipkontrol;

class takipedenmonsterkontrol : public FollowingMonster {
    TF_COMPONENT(takipedenmonsterkontrol)

public:
    /// The guard post; only its x is used (scene data).
    Ref<Object> nobetyeri;
    /// The chase zone (scene data); its `devfollow` is copied into
    /// `followingFunctionActive` in every frame call. `attack` is written only by the
    /// attack zone (`devinalanikodu`).
    Ref<devtakipkontrol> devtakipobject;
    /// Seconds of guard duty since the last turn.
    float time = 0;
    int yon = 1;
    bool nobetFunctionActive = true;
    bool goToNobetYeriFunctionActive = false;
    /// Has chased since it last reached its post.
    bool onetime = false;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void fixedStep() override;

private:
    void clearFlags() override;
    void showFlags() override;
    void nobetFunction();
    void followingFunction();
    void goToNobetYeriFunction();
    void animationBool();
};

}  // namespace tf
