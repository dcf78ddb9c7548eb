/*
 * Turns a fire contact into onHurt, onKilled or neither, and ends a death with a timed routine.
 * The holder reference is read only after the wait, so it must still be set then.
 */
#include "enemies/hearted_enemy.h"

namespace tf {

void HeartedEnemy::contactBegin(Object& other) {
    if (other.tag != "fire") return;
    hearts.show(*this);
    switch (hearts.loseHeart()) {
        case HeartLoss::Killed:
            onKilled();
            break;
        case HeartLoss::Hurt:
            onHurt();
            break;
        case HeartLoss::None:  // dying already, or given no hearts
            break;
    }
}

void HeartedEnemy::removeSoon() {
    startRoutine(removeAfter(kRemovalSeconds));
}

Routine HeartedEnemy::removeAfter(double seconds) {
    co_await wait(seconds);
    destroy(object());
    destroy(*hearts.canyeri);
}

}  // namespace tf
