/*
 * Latches a flag on the hero's entry; the zombie polls it in frame calls before rising.
 */
#include "enemies/ground/zombiemakeactive.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(zombiemakeactive);

void zombiemakeactive::describe(Fields& f) {
    f("zombieactive", zombieactive, FieldUse::State);
}

void zombiemakeactive::areaEnter(Object& other) {
    if (other.tag == "anakarakter") zombieactive = true;
}

}  // namespace tf
