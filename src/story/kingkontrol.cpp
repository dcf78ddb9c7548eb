/*
 * Steers the king's bubbles, the letters and one animation from the intro clock, which belongs to
 * another object and is only read here. Each frame copies the clock and runs at most one branch of
 * the chain. The shown or hidden state lives in the scene objects, so it holds through the gaps
 * between windows.
 */
#include "story/kingkontrol.h"

#include "host/animator.h"
#include "host/registry.h"
#include "story/baslangiclevelkontrol.h"

namespace tf {

TF_REGISTER_COMPONENT(kingkontrol);

void kingkontrol::describe(Fields& f) {
    f("kingtime", kingtime, FieldUse::State);
    f("konusma2", konusma2, FieldUse::Required);
    f("konusma3", konusma3, FieldUse::Required);
    f("konusma4", konusma4, FieldUse::Required);
    f("zarf1", zarf1, FieldUse::Required);
    f("zarf2", zarf2, FieldUse::Required);
    f("zarf3", zarf3, FieldUse::Required);
    f("animator", animator, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
    f.looksUp("baslangiclevel");
}

float kingkontrol::readClock() const {
    return find(intro_)->baslangicleveltime;
}

void kingkontrol::start() {
    kingtime = readClock();
    animator = self().as<Animator>();
    animator.setLabel("animator");
}

void kingkontrol::frame() {
    kingtime = readClock();
    const float t = kingtime;
    if (t > 15 && t <= 17.5f) {
        // At t = 17.8 no branch matches, so this bubble stays up until the clock passes 18.
        konusma2->setActive(true);
    } else if (t > 18 && t <= 22) {
        konusma2->setActive(false);
        konusma3->setActive(true);
    } else if (t > 22 && t <= 24) {
        konusma3->setActive(false);
    } else if (t > 32 && t <= 34) {
        zarf1->setActive(true);
        zarf2->setActive(true);
        zarf3->setActive(true);
    } else if (t > 42 && t <= 44) {
        konusma3->setActive(false);
        // The window spans many frames; the flag keeps the trigger from being set again in each of
        // them.
        if (onetime) {
            animator->setTrigger("zarfiver"_param);
            konusma4->setActive(true);
            onetime = false;
        }
    } else if (t > 45 && t <= 47) {
        konusma4->setActive(false);
    }
}

}  // namespace tf
