#include "enemies/ground/alanfollow.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(alanfollow);

void alanfollow::describe(Fields& f) {
    f("takipedilen", takipedilen, FieldUse::Required);
    f("vector", vector, FieldUse::State);
}

void alanfollow::start() {
    vector = takipedilen->position() - object().position();
}

void alanfollow::frame() {
    // A followed enemy that has died and gone leaves this object where it last was.
    if (!takipedilen) return;
    object().setPosition(takipedilen->position() - vector);
}

}  // namespace tf
