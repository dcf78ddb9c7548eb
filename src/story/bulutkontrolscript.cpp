#include "story/bulutkontrolscript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(bulutkontrolscript);

void bulutkontrolscript::describe(Fields& f) {
    f("buluttime", buluttime, FieldUse::State);
}

void bulutkontrolscript::frame() {
    const float dt = deltaTime();
    buluttime += dt;
    const float facing = object().localScale().x > 0 ? 1.0f : -1.0f;
    if (buluttime < 6) {
        object().translate({facing * dt, 0, 0});
    } else if (buluttime < 12) {
        object().translate({-facing * dt, 0, 0});
    } else {
        buluttime = 0;
    }
}

}  // namespace tf
