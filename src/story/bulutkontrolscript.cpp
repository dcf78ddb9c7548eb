/*
 * Moves a cloud out and back on one repeating clock, at a speed share that `start()` settles once
 * from the player's settings.
 */
#include "story/bulutkontrolscript.h"

#include "host/registry.h"
#include "host/scene.h"
#include "progress/calm_motion.h"

namespace tf {

TF_REGISTER_COMPONENT(bulutkontrolscript);

void bulutkontrolscript::describe(Fields& f) {
    f("buluttime", buluttime, FieldUse::State);
    f("calm", calm, FieldUse::State);
}

void bulutkontrolscript::start() {
    // Read only here, so a change of the setting takes effect at the next start. Without it `calm`
    // stays 1 and the cloud drifts about 6 units each way.
    if (progress::reduceMotion(store(), log(),
                               scene().name() + ": " + object().path() + ": bulutkontrolscript"))
        calm = progress::kCalmCloudShare;
}

void bulutkontrolscript::frame() {
    const float dt = deltaTime();
    buluttime += dt;
    const float facing = object().localScale().x > 0 ? 1.0f : -1.0f;
    if (buluttime < 6) {
        object().translate({facing * calm * dt, 0, 0});
    } else if (buluttime < 12) {
        object().translate({-facing * calm * dt, 0, 0});
    } else {
        buluttime = 0;
    }
}

}  // namespace tf
