/*
 * Reports the hero's presence from enter and leave events; the zombie polls it through
 * zombiealanifunction once it has finished rising.
 */
#include "enemies/ground/zombiealani.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(zombiealani);

void zombiealani::describe(Fields& f) {
    f("active", active, FieldUse::State);
}

void zombiealani::areaEnter(Object& other) {
    if (other.tag == "anakarakter") active = true;
}

void zombiealani::areaLeave(Object& other) {
    if (other.tag == "anakarakter") active = false;
}

}  // namespace tf
