/*
 * Registers the component with the host; nothing here runs per frame.
 */
#include "story/finalknightcontroll.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(finalknightcontroll);

}  // namespace tf
