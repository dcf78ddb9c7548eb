/*
 * Drives a body back and forth by writing its velocity each frame, while a timer flips direction
 * and facing. The scale is written only at a turn, so the object keeps its own until the first
 * one.
 */
#include "enemies/boss_and_air/hayaletkontrolscript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(hayaletkontrolscript);

namespace {
constexpr float kSpeedFactor = 400;
constexpr float kTurnAfter = 3;
constexpr float kScale = 0.6f;
}  // namespace

void hayaletkontrolscript::describe(Fields& f) {
    f("time", time, FieldUse::State);
    f("fizik", fizik, FieldUse::State);
    f("yon", yon, FieldUse::State);
}

void hayaletkontrolscript::start() {
    fizik = self().as<Body>();
    fizik.setLabel("fizik");
}

void hayaletkontrolscript::frame() {
    const float dt = deltaTime();
    time += dt;
    if (time > kTurnAfter) {
        time = 0;
        yon = yon == 1 ? -1 : 1;
        object().setLocalScale({static_cast<float>(yon) * kScale, kScale, 1});
    }
    // At 60 frames per second this gives 400 / 60, about 6.7 units per second; at 120 it gives
    // about 3.3.
    fizik->setVelocity({dt * static_cast<float>(yon) * kSpeedFactor, 0});
}

}  // namespace tf
