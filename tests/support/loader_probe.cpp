/*
 * Registers the probe component from a static initializer, compiled in this one file.
 */
#include "support/loader_probe.h"

#include "support/test_component.h"

namespace tf {
TF_TEST_COMPONENT(loaderprobe);
}  // namespace tf
