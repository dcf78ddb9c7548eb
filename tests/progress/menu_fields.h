#pragma once
// Reads a component's fields by name through its field list, as the dump does: the
// menu's private counters are part of what the player sees.

#include <string>

#include "host/component.h"
#include "host/fields.h"

namespace tf::testing {

class FieldReader : public FieldVisitorBase {
public:
    explicit FieldReader(std::string name) : name_(std::move(name)) {}
    void field(const char* n, bool& v, FieldUse) override {
        if (name_ == n) b = v, found = true;
    }
    void field(const char* n, int& v, FieldUse) override {
        if (name_ == n) i = v, found = true;
    }
    void field(const char* n, float& v, FieldUse) override {
        if (name_ == n) f = v, found = true;
    }
    bool found = false;
    bool b = false;
    int i = 0;
    float f = 0;

private:
    std::string name_;
};

inline FieldReader readField(Component& c, const std::string& name) {
    FieldReader r(name);
    Fields f(r);
    c.describe(f);
    EXPECT_TRUE(r.found) << c.typeName() << " lists no field " << name;
    return r;
}

inline int intField(Component& c, const std::string& name) {
    return readField(c, name).i;
}
inline bool boolField(Component& c, const std::string& name) {
    return readField(c, name).b;
}

}  // namespace tf::testing
