/*
 * Passes the hero's entry and exit straight on to `aktif`; entries are not counted, so a single
 * leave switches it off.
 */
#include "enemies/ground/aktifyap.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(aktifyap);

void aktifyap::describe(Fields& f) {
    f("aktif", aktif, FieldUse::Required);
}

void aktifyap::areaEnter(Object& other) {
    if (other.tag == "anakarakter") aktif->setActive(true);
}

void aktifyap::areaLeave(Object& other) {
    if (other.tag == "anakarakter") aktif->setActive(false);
}

}  // namespace tf
