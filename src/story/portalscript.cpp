/*
 * Teleports the hero on entry and plays the portal's animation, using the animator fetched at the
 * start call.
 */
#include "story/portalscript.h"

#include "host/animator.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(portalscript);

void portalscript::describe(Fields& f) {
    f("istenenyer", istenenyer, FieldUse::Required);
    f("animator", animator, FieldUse::State);
}

void portalscript::start() {
    animator = self().as<Animator>();
    animator.setLabel("animator");
}

void portalscript::areaEnter(Object& other) {
    if (other.tag != "anakarakter") return;
    animator->setTrigger("isinla"_param);
    // The destination is read at each entry, so moving that object moves the exit.
    other.setPosition(istenenyer->position());
}

}  // namespace tf
