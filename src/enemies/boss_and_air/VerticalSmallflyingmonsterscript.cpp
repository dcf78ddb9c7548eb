/*
 * Moves the monster straight up and down by translating it each frame, then lets it sink after a
 * hit. The factors stop and start switch between the two motions; contactBegin() flips them
 * together and starts the routine that removes the monster.
 */
#include "enemies/boss_and_air/VerticalSmallflyingmonsterscript.h"

#include "host/animator.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(VerticalSmallflyingmonsterscript);

namespace {
constexpr float kSpeed = 6;  // units per second, up, down and sinking
constexpr float kTurnAfter = 3;
}  // namespace

void VerticalSmallflyingmonsterscript::describe(Fields& f) {
    f("time", time, FieldUse::State);
    f("yon", yon);
    f("stop", stop, FieldUse::State);
    f("start", start, FieldUse::State);
}

void VerticalSmallflyingmonsterscript::frame() {
    const float dt = deltaTime();
    time += dt;
    if (time > kTurnAfter) {
        time = 0;
        yon = yon == 1 ? -1 : 1;
    }
    // Counted a second time on purpose: the monster turns every 1.5 s.
    time += dt;
    // Before a hit stop is 1 and start is 0, so the second move adds nothing; after it the roles
    // swap.
    object().translate({0, dt * static_cast<float>(yon) * kSpeed * static_cast<float>(stop), 0});
    object().translate({0, dt * -kSpeed * static_cast<float>(start), 0});
}

void VerticalSmallflyingmonsterscript::contactBegin(Object& other) {
    if (other.tag != "fire") return;
    self().as<Animator>()->setTrigger("dead"_param);
    stop = 0;
    start = 1;
    startRoutine(dead());
}

Routine VerticalSmallflyingmonsterscript::dead() {
    co_await wait(3);
    destroy(object());
}

}  // namespace tf
