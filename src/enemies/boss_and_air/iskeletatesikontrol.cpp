#include "enemies/boss_and_air/iskeletatesikontrol.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(iskeletatesikontrol);

namespace {
// Per fixed step the fire covers its unit direction divided by this.
constexpr float kStepDivisor = 2.5f;
}  // namespace

void iskeletatesikontrol::describe(Fields& f) {
    f.looksUp("anakarakter");
    f("anakarakter", anakarakter, FieldUse::State);
    f("vector", vector, FieldUse::State);
}

void iskeletatesikontrol::start() {
    anakarakter = find("anakarakter");
    // Vec3::normalized gives zero at a length of 0.00001 or less.
    vector = (anakarakter->position() - object().position()).normalized();
    startRoutine(yoket());
}

void iskeletatesikontrol::fixedStep() {
    // Copies are made with the identity orientation, so own axes are world axes.
    object().translate(vector * (1.0f / kStepDivisor));
}

Routine iskeletatesikontrol::yoket() {
    co_await wait(10);
    destroy(object());
}

}  // namespace tf
