#pragma once
// Reads and writes a component's fields by name through its field list, as the dump and
// the debugger do: most of the story components keep their clocks and once-only flags
// private.

#include <gtest/gtest.h>

#include <string>

#include "host/component.h"
#include "host/fields.h"

namespace tf::testing {

template <class T>
class StoryField : public FieldVisitorBase {
public:
    explicit StoryField(std::string name) : name_(std::move(name)) {}
    void field(const char* n, bool& v, FieldUse) override { take(n, v); }
    void field(const char* n, int& v, FieldUse) override { take(n, v); }
    void field(const char* n, float& v, FieldUse) override { take(n, v); }
    T* target = nullptr;

private:
    template <class U>
    void take(const char* n, U& v) {
        if constexpr (std::is_same_v<T, U>)
            if (!target && name_ == n) target = &v;
    }
    std::string name_;
};

/// The field `name` of type T on `c`; a test failure (and a throw) when there is none.
template <class T>
T& field(Component& c, const std::string& name) {
    StoryField<T> v(name);
    Fields f(v);
    c.describe(f);
    if (!v.target) {
        ADD_FAILURE() << c.typeName() << " lists no field " << name;
        throw std::runtime_error("no field " + name);
    }
    return *v.target;
}

}  // namespace tf::testing
