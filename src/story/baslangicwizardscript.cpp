/*
 * Plays the wizard's part by comparing the intro clock with fixed windows. No state records which
 * steps are done, so a clock that jumps over a window leaves that step out: a skip to 51 s before
 * 47 s means the bubble is not shown.
 */
#include "story/baslangicwizardscript.h"

#include "host/animator.h"
#include "host/registry.h"
#include "story/baslangiclevelkontrol.h"

namespace tf {

TF_REGISTER_COMPONENT(baslangicwizardscript);

namespace {
constexpr float kWalkSpeed = 15;  // units per second
}  // namespace

void baslangicwizardscript::describe(Fields& f) {
    f("animator", animator, FieldUse::State);
    f("wizardtime", wizardtime, FieldUse::State);
    f("konusma", konusma, FieldUse::Required);
    f.looksUp("baslangiclevel");
}

void baslangicwizardscript::start() {
    animator = self().as<Animator>();
    animator.setLabel("animator");
}

void baslangicwizardscript::frame() {
    wizardtime = find(intro_)->baslangicleveltime;
    const float t = wizardtime;
    if (t > 36 && t < 39) {
        // Scaled by the frame time, so the walk covers about 45 units in its 3 s at any frame
        // rate.
        object().translate({kWalkSpeed * deltaTime(), 0, 0});
    } else if (t >= 39 && t < 42) {
        animator->setTrigger("wizardol"_param);
    } else if (t >= 47 && t < 50) {
        konusma->setActive(true);
    }
}

}  // namespace tf
