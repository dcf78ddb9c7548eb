/*
 * Flies the butterfly in `frame()` while a chain of routines turns it. Each routine waits once,
 * calls `Switch()` and ends, and `Switch()` starts the next, so one turn is pending at a time.
 */
#include "story/butterflycontroll.h"

#include "host/animator.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(butterflycontroll);

void butterflycontroll::describe(Fields& f) {
    f("speed", speed);
    f("turnDelay", turnDelay);
}

void butterflycontroll::start() {
    startRoutine(SwitchDirections());
}

void butterflycontroll::frame() {
    // speed / 5 × 2 units per second, counted in floats so that small speeds still fly.
    object().translate({static_cast<float>(speed) / 5.0f * 2.0f * deltaTime(), 0, 0});
}

Routine butterflycontroll::SwitchDirections() {
    co_await wait(turnDelay);
    Switch();
}

void butterflycontroll::Switch() {
    Vec3 s = object().localScale();
    s.x = -s.x;
    object().setLocalScale(s);
    // Flipped together with the picture, so that it faces its flight. Speed 5 gives 2 units per
    // second, then -5 gives 2 the other way.
    speed = -speed;
    startRoutine(SwitchDirections());
}

void butterflycontroll::becameVisible() {
    self().as<Animator>()->enabled = true;
}

void butterflycontroll::becameInvisible() {
    self().as<Animator>()->enabled = false;
}

}  // namespace tf
