/*
 * Plays a two-bubble speech on a clock that waits for the hero and then hands over to the fairy by
 * enabling its component.
 */
#include "story/firstspeakingplace.h"

#include "host/registry.h"
#include "story/pericontrol.h"

namespace tf {

TF_REGISTER_COMPONENT(firstspeakingplace);

void firstspeakingplace::describe(Fields& f) {
    f("time", time, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
    f("timeisactive", timeisactive, FieldUse::State);
    f("firstbubble", firstbubble, FieldUse::Required);
    f("secondbubble", secondbubble, FieldUse::Required);
    f("fairy", fairy, FieldUse::Required);
    f("redArrow", redArrow, FieldUse::Required);
}

void firstspeakingplace::areaEnter(Object& other) {
    if (other.tag == "anakarakter") timeisactive = true;
}

void firstspeakingplace::frame() {
    // Leaving the area does not pause the speech, since nothing clears timeisactive. Once onetime
    // is false the clock stops, so entering again replays nothing.
    if (!timeisactive || !onetime || time >= 7) return;
    time += deltaTime();
    if (time < 3) {
        redArrow->setActive(false);
        firstbubble->setActive(true);
    } else if (time < 6) {
        firstbubble->setActive(false);
        secondbubble->setActive(true);
    } else {
        secondbubble->setActive(false);
        fairy->setEnabled(true);
        onetime = false;
    }
}

}  // namespace tf
