/*
 * Keeps one flag from area callbacks: a stay with the matching tag sets it, a matching leave
 * clears it, other tags change nothing.
 */
#include "enemies/ground/sicramakontrolscript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(sicramakontrolscript);

void sicramakontrolscript::describe(Fields& f) {
    f("sicramaactive", sicramaactive, FieldUse::State);
}

void sicramakontrolscript::areaStay(Object& other) {
    if (other.tag == "justcollider") sicramaactive = true;
}

void sicramakontrolscript::areaLeave(Object& other) {
    if (other.tag == "justcollider") sicramaactive = false;
}

}  // namespace tf
