/*
 * Only registers the component type, which overrides no callbacks.
 */
#include "story/vurmabaltasiscript.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(vurmabaltasiscript);

}  // namespace tf
