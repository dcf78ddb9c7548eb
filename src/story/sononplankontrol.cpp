/*
 * Polls the boss's health each frame and hands the delayed ending to a routine.
 */
#include "story/sononplankontrol.h"

#include "enemies/boss_and_air/iskeletkontrol.h"
#include "host/animator.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(sononplankontrol);

void sononplankontrol::describe(Fields& f) {
    f("canavarolumu", canavarolumu, FieldUse::Required);
    f("onetime", onetime, FieldUse::State);
}

void sononplankontrol::frame() {
    if (!canavarolumu.object()) return;  // the boss's object is gone
    if (canavarolumu->hearts.cansayisi <= 0 && onetime) {
        // Cleared before the routine starts, since the health test can hold again next frame and
        // would start a second one.
        onetime = false;
        startRoutine(olumani());
    }
}

Routine sononplankontrol::olumani() {
    co_await wait(2);
    self().as<Animator>()->setTrigger("oyunbitisanim"_param);
}

}  // namespace tf
