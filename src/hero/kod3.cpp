/*
 * Sets and clears a ground flag as contacts begin and end, and latches a second flag at the first
 * enemy contact.
 */
#include "hero/kod3.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(kod3);

void kod3::describe(Fields& f) {
    f("grounded", grounded, FieldUse::State);
    f("die", die, FieldUse::State);
}

void kod3::contactBegin(Object& other) {
    if (other.tag == "yer") grounded = true;
    if (other.tag == "enemy") die = true;
}

void kod3::contactEnd(Object& other) {
    if (other.tag == "yer") grounded = false;
}

}  // namespace tf
