/*
 * Ties the smoke to the object it follows and to the intro clock. `start()` stores the offset that
 * `frame()` applies, so it has to run first: with the offset still zero the smoke would sit right
 * on the followed object.
 */
#include "story/baslangicduman.h"

#include "host/animator.h"
#include "host/registry.h"
#include "story/baslangiclevelkontrol.h"

namespace tf {

TF_REGISTER_COMPONENT(baslangicduman);

void baslangicduman::describe(Fields& f) {
    f("animator", animator, FieldUse::Required);
    f("dumantime", dumantime, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
    f("takipedilen", takipedilen, FieldUse::Required);
    f("vector", vector, FieldUse::State);
    f.looksUp("baslangiclevel");
}

void baslangicduman::start() {
    vector = takipedilen->position() - object().position();
}

void baslangicduman::frame() {
    // With the followed object at x 10 and the smoke at x 7 the stored offset is 3; when the
    // object reaches 12, the smoke stands at 9.
    object().setPosition(takipedilen->position() - vector);
    dumantime = find(intro_)->baslangicleveltime;
    if (dumantime >= 39 && onetime) {
        onetime = false;
        animator->setTrigger("wizardoldumantrigger"_param);
    }
}

}  // namespace tf
