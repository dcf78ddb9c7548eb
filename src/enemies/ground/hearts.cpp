/*
 * Takes hearts from the end of the list and reports the outcome to the caller.
 */
#include "enemies/ground/hearts.h"

#include "host/scene.h"

namespace tf {

// With 3 hearts, hits remove indexes 2, 1 and 0; the count goes 3, 2, 1, −1, and later hits return
// None.
HeartLoss loseHeart(const std::vector<Ref<Object>>& canlar, int& cansayisi) {
    if (cansayisi < 1) return HeartLoss::None;
    Object& heart = *canlar.at(cansayisi - 1);
    heart.scene().destroy(heart);
    --cansayisi;
    if (cansayisi > 0) return HeartLoss::Hurt;
    cansayisi = -1;
    return HeartLoss::Killed;
}

}  // namespace tf
