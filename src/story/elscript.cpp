/*
 * Registers the hand marker as a component and does nothing else.
 */
#include "story/elscript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(elscript);

}  // namespace tf
