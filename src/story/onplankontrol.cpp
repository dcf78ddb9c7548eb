/*
 * Watches two hero flags each frame and starts the closing animation from either. Death is tested
 * first, so its delayed path wins when both are set.
 */
#include "story/onplankontrol.h"

#include "hero/anakarakterkontrol.h"
#include "host/animator.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(onplankontrol);

void onplankontrol::describe(Fields& f) {
    f("anakarakter", anakarakter, FieldUse::Required);
}

void onplankontrol::frame() {
    if (anakarakter->health.finish)
        startRoutine(bitis());
    else if (anakarakter->stars.finishplace)
        self().as<Animator>()->setTrigger("oyunbitisanim"_param);
}

Routine onplankontrol::bitis() {
    // Only this routine waits; frame() keeps running meanwhile.
    co_await wait(2);
    self().as<Animator>()->setTrigger("oyunbitisanim"_param);
}

}  // namespace tf
