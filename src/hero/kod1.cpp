/*
 * Registers the marker component kod1, which overrides no component callback.
 */
#include "hero/kod1.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(kod1);

}  // namespace tf
