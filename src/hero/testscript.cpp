/*
 * Fetches the body once in start(), then frame() overwrites its horizontal velocity.
 */
#include "hero/testscript.h"

#include "host/body.h"
#include "host/input.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(testscript);

void testscript::describe(Fields& f) {
    f("fizik", fizik, FieldUse::State);
    f("horizontal", horizontal, FieldUse::State);
}

void testscript::start() {
    fizik = self().as<Body>();
    fizik.setLabel("fizik");
}

void testscript::frame() {
    horizontal = input().axis("Horizontal");
    const Vec2 v = fizik->velocity();
    // With the axis at 1 and a frame time of 0.02 this gives 10 * 0.02 * 100 = 20.
    fizik->setVelocity({horizontal * 10.0f * deltaTime() * 100.0f, v.y});
}

}  // namespace tf
