/*
 * Lists the leg's three settings as fields; no event handler here reads them.
 */
#include "enemies/ground/devbacakkontrolscript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(devbacakkontrolscript);

void devbacakkontrolscript::describe(Fields& f) {
    f("friction", friction);
    f("notFriction", notFriction);
    f("capsule2D", capsule2D);
}

}  // namespace tf
