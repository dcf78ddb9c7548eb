/*
 * Sends a light its two animation triggers from a clock of its own, each guarded by a flag.
 */
#include "story/finalisikkontrolscript.h"

#include "host/animator.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(finalisikkontrolscript);

void finalisikkontrolscript::describe(Fields& f) {
    f("finaltime", finaltime, FieldUse::State);
    f("onetime1", onetime1, FieldUse::State);
    f("onetime2", onetime2, FieldUse::State);
}

void finalisikkontrolscript::frame() {
    finaltime += deltaTime();
    // The upper bound matters after a long frame: a clock that jumps from 1 s or less to 8 s or
    // more sets only "isikkapa".
    if (finaltime > 1 && finaltime < 8 && onetime1) {
        onetime1 = false;
        self().as<Animator>()->setTrigger("isikac"_param);
    } else if (finaltime >= 8 && onetime2) {
        onetime2 = false;
        self().as<Animator>()->setTrigger("isikkapa"_param);
    }
}

}  // namespace tf
