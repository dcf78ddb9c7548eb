/*
 * Moves an intro cloud out and back on one repeating clock, taking the direction afresh from the
 * scale's sign in every frame.
 */
#include "story/bulutkontrolbaslangic.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(bulutkontrolbaslangic);

void bulutkontrolbaslangic::describe(Fields& f) {
    f("buluttime", buluttime, FieldUse::State);
    f("hiz", hiz);
}

void bulutkontrolbaslangic::frame() {
    const float dt = deltaTime();
    buluttime += dt;
    const float facing = object().localScale().x > 0 ? 1.0f : -1.0f;
    if (buluttime < 6) {
        object().translate({facing * hiz * dt, 0, 0});
    } else if (buluttime < 12) {
        object().translate({-facing * hiz * dt, 0, 0});
    } else {
        // The time beyond 12 s is dropped, not carried into the next cycle.
        buluttime = 0;
    }
}

}  // namespace tf
