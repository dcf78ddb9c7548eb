/*
 * Adds up frame time and fires two cues from the total. The bubble is switched on again in every
 * frame past 4.5 s, while the trigger needs its flag to be set a single time.
 */
#include "story/finalwizardcontroll.h"

#include "host/animator.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(finalwizardcontroll);

void finalwizardcontroll::describe(Fields& f) {
    f("finalwizardtime", finalwizardtime, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
    f("speakingBuble", speakingBuble, FieldUse::Required);
}

void finalwizardcontroll::frame() {
    finalwizardtime += deltaTime();
    if (finalwizardtime > 4.5f) speakingBuble->setActive(true);
    if (finalwizardtime > 6 && onetime) {
        onetime = false;
        self().as<Animator>()->setTrigger("mektup"_param);
    }
}

}  // namespace tf
