#include "hero/contact_sensor.h"

#include <memory>

#include "host/registry.h"

namespace tf {

namespace {
constexpr const char* kNames[] = {"kod2", "kod3"};

[[maybe_unused]] const bool registered = [] {
    for (const char* name : kNames)
        ComponentRegistry::instance().add(name,
                                          [name] { return std::make_unique<ContactSensor>(name); });
    return true;
}();
}  // namespace

void ContactSensor::describe(Fields& f) {
    f("grounded", grounded, FieldUse::State);
    f("die", die, FieldUse::State);
}

void ContactSensor::contactBegin(Object& other) {
    if (other.tag == "yer") grounded = true;
    if (other.tag == "enemy") die = true;
}

void ContactSensor::contactEnd(Object& other) {
    if (other.tag == "yer") grounded = false;
}

}  // namespace tf
