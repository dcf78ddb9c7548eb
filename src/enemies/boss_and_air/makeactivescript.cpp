/*
 * Sets a flag when the object tagged "anakarakter" enters; smallflyingmonsterscript polls it every
 * frame, and no handler here clears it.
 */
#include "enemies/boss_and_air/makeactivescript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(makeactivescript);

void makeactivescript::describe(Fields& f) {
    f("smallflyingmonsteractive", smallflyingmonsteractive, FieldUse::State);
}

void makeactivescript::areaEnter(Object& other) {
    if (other.tag == "anakarakter") smallflyingmonsteractive = true;
}

}  // namespace tf
