/*
 * Turns a contact callback into a one-way flag: deadornot starts false, and contactBegin can only
 * raise it.
 */
#include "hero/deadingfromcollider.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(deadingfromcollider);

void deadingfromcollider::describe(Fields& f) {
    f("deadornot", deadornot, FieldUse::State);
}

void deadingfromcollider::contactBegin(Object& other) {
    if (other.tag == "fire") deadornot = true;
}

}  // namespace tf
