/*
 * Follows marker overlap through enter and leave events alone, so between them the flag simply
 * holds its last value for readers.
 */
#include "enemies/ground/sinirkontrolscript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(sinirkontrolscript);

void sinirkontrolscript::describe(Fields& f) {
    f("sinirkontrol", sinirkontrol, FieldUse::State);
}

void sinirkontrolscript::areaEnter(Object& other) {
    if (other.tag == "sinir") sinirkontrol = true;
}

void sinirkontrolscript::areaLeave(Object& other) {
    if (other.tag == "sinir") sinirkontrol = false;
}

}  // namespace tf
