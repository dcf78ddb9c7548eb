/*
 * Moves and poses the knight by time windows of the intro clock, which is read afresh each frame.
 * Walking is applied per frame, whereas the pose, once set, holds until a later window changes it.
 */
#include "story/knightkontol.h"

#include "host/animator.h"
#include "host/registry.h"
#include "story/baslangiclevelkontrol.h"

namespace tf {

TF_REGISTER_COMPONENT(knightkontol);

namespace {
constexpr float kWalkSpeed = 15;  // units per second
}  // namespace

void knightkontol::describe(Fields& f) {
    f("knightTime", knightTime, FieldUse::State);
    f("animator", animator, FieldUse::State);
    f("konusma1", konusma1, FieldUse::Required);
    f("i", i, FieldUse::State);
    f.looksUp("baslangiclevel");
}

float knightkontol::readClock() const {
    return find(intro_)->baslangicleveltime;
}

void knightkontol::start() {
    knightTime = readClock();
    animator = self().as<Animator>();
    animator.setLabel("animator");
}

void knightkontol::frame() {
    knightTime = readClock();
    const float t = knightTime;
    if (t > 3 && t < 6) {
        // Scaled by frame time, so the distance hardly depends on the frame rate: about 15 × 3 =
        // 45 units over the whole window.
        object().translate({kWalkSpeed * deltaTime(), 0, 0});
    } else if (t > 6 && t <= 8) {
        animator->setBool("idle"_param, true);
    } else if (t > 8 && t <= 11) {
        konusma1->setActive(true);
    } else if (t > 11 && t < 14) {
        konusma1->setActive(false);
    } else if (t > 24.5f && t <= 28) {
        // The negative x scale mirrors the knight to face the way it now walks.
        object().setLocalScale({-1, 1, 1});
        object().translate({-kWalkSpeed * deltaTime(), 0, 0});
        animator->setBool("idle"_param, false);
    } else if (t > 32 && t <= 36 && i == 1) {
        // Cleared first, so that a further frame in this window cannot ask for the removal again.
        i = 0;
        destroy(object());
    }
}

}  // namespace tf
