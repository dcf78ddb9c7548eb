/*
 * Sets a flag on a matching entry; there is no leave handler, so nothing here clears it.
 */
#include "enemies/ground/takipactive.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(takipactive);

void takipactive::describe(Fields& f) {
    f("takip", takip, FieldUse::State);
}

void takipactive::areaEnter(Object& other) {
    if (other.tag == "anakarakter") takip = true;
}

}  // namespace tf
