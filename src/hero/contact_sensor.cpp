/*
 * Turns contact begin and end calls into two flags, chosen by the other object's tag, for one
 * class registered under two names.
 */
#include "hero/contact_sensor.h"

#include <memory>

#include "host/registry.h"

namespace tf {

namespace {
constexpr const char* kNames[] = {"kod2", "kod3"};

}  // namespace

void registerContactSensors(ComponentRegistry& r) {
    // The lambda keeps only the pointer; the names are string literals, so they outlive every
    // sensor made.
    for (const char* name : kNames)
        r.add(name, [name] { return std::make_unique<ContactSensor>(name); });
}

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
