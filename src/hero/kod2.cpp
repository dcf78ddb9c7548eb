/*
 * Tracks ground contact in one flag that follows begin and end, and enemy contact in another that
 * nothing here clears.
 */
#include "hero/kod2.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(kod2);

void kod2::describe(Fields& f) {
    f("grounded", grounded, FieldUse::State);
    f("die", die, FieldUse::State);
}

void kod2::contactBegin(Object& other) {
    if (other.tag == "yer") grounded = true;
    if (other.tag == "enemy") die = true;
}

void kod2::contactEnd(Object& other) {
    if (other.tag == "yer") grounded = false;
}

}  // namespace tf
