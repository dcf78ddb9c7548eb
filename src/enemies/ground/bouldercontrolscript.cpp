/*
 * Turns the hero's first entry into a lasting flag; leaving is not handled and later entries
 * change nothing.
 */
#include "enemies/ground/bouldercontrolscript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(bouldercontrolscript);

void bouldercontrolscript::describe(Fields& f) {
    f("active", active, FieldUse::State);
}

void bouldercontrolscript::areaEnter(Object& other) {
    if (other.tag == "anakarakter") active = true;
}

}  // namespace tf
