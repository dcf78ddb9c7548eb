/*
 * Registers the axe marker as a component and does nothing else.
 */
#include "story/baltascript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(baltascript);

}  // namespace tf
