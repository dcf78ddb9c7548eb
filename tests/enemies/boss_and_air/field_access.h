#pragma once
// Reads and writes a component's fields by the names its field list gives, so tests can
// look at (and set up) private state the way the dump shows it.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "host/component.h"
#include "host/fields.h"

namespace tf::testing {

template <class T>
class FieldFinder : public FieldVisitorBase {
public:
    explicit FieldFinder(std::string name) : name_(std::move(name)) {}
    void field(const char* n, bool& v, FieldUse) override { take(n, v); }
    void field(const char* n, int& v, FieldUse) override { take(n, v); }
    void field(const char* n, float& v, FieldUse) override { take(n, v); }
    void field(const char* n, Vec2& v, FieldUse) override { take(n, v); }
    void field(const char* n, Vec3& v, FieldUse) override { take(n, v); }
    T* found = nullptr;

private:
    template <class U>
    void take(const char* n, U& v) {
        if constexpr (std::is_same_v<T, U>)
            if (!found && name_ == n) found = &v;
    }
    std::string name_;
};

/// The field `name` of `c`, of type T (bool, int, float, Vec2, Vec3).
template <class T>
T& fieldOf(Component& c, const std::string& name) {
    FieldFinder<T> finder(name);
    Fields f(finder);
    c.describe(f);
    if (!finder.found) {
        ADD_FAILURE() << c.typeName() << " has no field " << name << " of that type";
        throw std::runtime_error("no such field");
    }
    return *finder.found;
}

}  // namespace tf::testing
