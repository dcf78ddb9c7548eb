/*
 * Records the offset once in the start call and applies it again in every frame call, so start
 * must run first.
 */
#include "enemies/ground/alanfollow.h"

#include "enemies/ground/follow_offset.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(alanfollow);

void alanfollow::describe(Fields& f) {
    f("takipedilen", takipedilen, FieldUse::Required);
    f("vector", vector, FieldUse::State);
}

void alanfollow::start() {
    vector = offsetToKeep(object(), *takipedilen);
}

void alanfollow::frame() {
    // Passes the reference undereferenced, since the followed object may be gone by now.
    keepOffset(object(), takipedilen, vector);
}

}  // namespace tf
