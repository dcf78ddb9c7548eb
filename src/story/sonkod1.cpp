/*
 * Runs this sensor's safe period and mirrors the partner's open flag, which partnerOpen() reports
 * to the base class.
 */
#include "story/sonkod1.h"

#include "host/registry.h"
#include "story/sonkod4.h"

namespace tf {

TF_REGISTER_COMPONENT(sonkod1);

void sonkod1::describe(Fields& f) {
    f("attacked", attacked, FieldUse::State);
    describeSafePeriod(f);
    f("kod4bool", kod4bool, FieldUse::State);
    f("kod4", kod4, FieldUse::Required);
}

void sonkod1::start() {
    kod4bool = kod4->activetimeforattacked;
}

void sonkod1::frame() {
    // Copied before the tick, so the tick works with this frame's value.
    kod4bool = kod4->activetimeforattacked;
    tickSafePeriod();
}

}  // namespace tf
