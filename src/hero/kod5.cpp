/*
 * Keeps one flag that follows the begin and end of contact with objects tagged as ground.
 */
#include "hero/kod5.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(kod5);

void kod5::describe(Fields& f) {
    f("grounded", grounded, FieldUse::State);
}

void kod5::contactBegin(Object& other) {
    if (other.tag == "yer") grounded = true;
}

void kod5::contactEnd(Object& other) {
    if (other.tag == "yer") grounded = false;
}

}  // namespace tf
