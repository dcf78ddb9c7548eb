/*
 * Registers the marker under its name; it handles no events.
 */
#include "enemies/ground/alantakip.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(alantakip);

}  // namespace tf
