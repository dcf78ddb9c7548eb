/*
 * Sums frame times and checks the total against fixed windows, each with a flag that lets its
 * action run once.
 */
#include "story/yaziyiac.h"

#include "host/animator.h"
#include "host/game.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(yaziyiac);

void yaziyiac::describe(Fields& f) {
    f("finaltime", finaltime, FieldUse::State);
    f("onetime1", onetime1, FieldUse::State);
    f("onetime2", onetime2, FieldUse::State);
    f("onetime3", onetime3, FieldUse::State);
}

void yaziyiac::frame() {
    finaltime += deltaTime();
    const float t = finaltime;
    // A long frame from 8.9 to 12.5 skips the opening and goes straight to the close.
    if (t > 9 && t < 12 && onetime1) {
        onetime1 = false;
        self().as<Animator>()->setTrigger("yaziyiac"_param);
    } else if (t > 12 && t <= 13 && onetime2) {
        onetime2 = false;
        self().as<Animator>()->setTrigger("yaziyikapa"_param);
    } else if (t >= 15 && onetime3) {
        onetime3 = false;
        game().loadScene("AnaMenu");
    }
}

}  // namespace tf
