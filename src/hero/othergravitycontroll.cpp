/*
 * Latches a flag from the area callbacks; objects with another tag leave it untouched, so they can
 * neither set nor clear it.
 */
#include "hero/othergravitycontroll.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(othergravitycontroll);

void othergravitycontroll::describe(Fields& f) {
    f("gravity", gravity, FieldUse::State);
}

void othergravitycontroll::areaStay(Object& other) {
    if (other.tag == "anakarakter") gravity = true;
}

void othergravitycontroll::areaLeave(Object& other) {
    if (other.tag == "anakarakter") gravity = false;
}

}  // namespace tf
