/*
 * Polls the shared intro clock each frame and turns four separate time windows into animator
 * triggers. Each window has its own flag, because two of them set the same trigger name.
 */
#include "story/isikkontrolscript.h"

#include "host/animator.h"
#include "host/registry.h"
#include "story/baslangiclevelkontrol.h"

namespace tf {

TF_REGISTER_COMPONENT(isikkontrolscript);

void isikkontrolscript::describe(Fields& f) {
    f("animator", animator, FieldUse::State);
    f("onetime1", onetime1, FieldUse::State);
    f("onetime2", onetime2, FieldUse::State);
    f("onetime3", onetime3, FieldUse::State);
    f("onetime4", onetime4, FieldUse::State);
    f.looksUp("baslangiclevel");
}

void isikkontrolscript::start() {
    animator = self().as<Animator>();
    animator.setLabel("animator");
}

void isikkontrolscript::frame() {
    const float t = find(intro_)->baslangicleveltime;
    // The flag comes in by reference, so clearing it lasts beyond this frame: at t = 29 onetime2
    // is cleared and the trigger set, at t = 29.5 the call returns at once.
    auto once = [this](bool& flag, AnimatorParamId trigger) {
        if (!flag) return;
        flag = false;
        animator->setTrigger(trigger);
    };
    if (t > 1 && t < 4)
        once(onetime1, "isiktrigger"_param);
    else if (t > 28 && t <= 30)
        once(onetime2, "isiktrigger2"_param);
    else if (t > 34 && t <= 38)
        once(onetime3, "isiktrigger"_param);
    else if (t > 50 && t <= 52)
        once(onetime4, "isiktrigger2"_param);
}

}  // namespace tf
