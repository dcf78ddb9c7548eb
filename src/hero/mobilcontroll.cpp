/*
 * Only registers the component type; no method is defined here.
 */
#include "hero/mobilcontroll.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(mobilcontroll);

}  // namespace tf
