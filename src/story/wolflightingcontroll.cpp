/*
 * Registers a component type that adds no fields or callbacks.
 */
#include "story/wolflightingcontroll.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(wolflightingcontroll);

}  // namespace tf
