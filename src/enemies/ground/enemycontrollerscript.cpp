/*
 * Makes the marker known to the registry; it adds no behaviour.
 */
#include "enemies/ground/enemycontrollerscript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(enemycontrollerscript);

}  // namespace tf
