/*
 * Registers a component without behaviour, so that scenes can name it.
 */
#include "hero/cameraalancontrol.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(cameraalancontrol);

}  // namespace tf
