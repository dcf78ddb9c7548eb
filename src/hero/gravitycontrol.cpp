/*
 * Treats the contact as a state, not a count: each contactStay sets the flag again and a single
 * contactEnd clears it.
 */
#include "hero/gravitycontrol.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(gravitycontrol);

void gravitycontrol::describe(Fields& f) {
    f("thereisgravity", thereisgravity, FieldUse::State);
}

void gravitycontrol::contactStay(Object& other) {
    if (other.tag == "anakarakter") thereisgravity = true;
}

void gravitycontrol::contactEnd(Object& other) {
    if (other.tag == "anakarakter") thereisgravity = false;
}

}  // namespace tf
