/*
 * Only registers the component type; no method is defined here.
 */
#include "hero/ziplaactivescript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(ziplaactivescript);

}  // namespace tf
