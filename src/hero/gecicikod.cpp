/*
 * Registers a component and lists its three fields by name, adding no behaviour.
 */
#include "hero/gecicikod.h"

#include "host/body.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(gecicikod);

void gecicikod::describe(Fields& f) {
    f("sabitmesafe", sabitmesafe);
    f("fizik", fizik, FieldUse::State);
    f("ayriy", ayriy);
}

}  // namespace tf
