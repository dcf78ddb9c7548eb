/*
 * Measures the offset in the start call, then restores it every frame, so later moves of this
 * object alone are overwritten.
 */
#include "enemies/ground/canyericontrol.h"

#include "enemies/ground/follow_offset.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(canyericontrol);

void canyericontrol::describe(Fields& f) {
    f("takipedilen", takipedilen, FieldUse::Required);
    f("vector", vector, FieldUse::State);
}

void canyericontrol::start() {
    vector = offsetToKeep(object(), *takipedilen);
}

// Start may dereference `takipedilen`; here it can be gone, so the reference itself is handed
// over.
void canyericontrol::frame() {
    keepOffset(object(), takipedilen, vector);
}

}  // namespace tf
