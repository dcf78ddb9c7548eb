// The marker components: every name scene files use still makes a component that answers
// to that name and has nothing to bind, so a level that puts a marker on an object loads
// and dumps it as before.

#include "story/markers.h"

#include <gtest/gtest.h>

#include "host/fields.h"
#include "host/registry.h"

namespace tf::testing {
namespace {

/// Counts whatever a field list names.
class Counter : public FieldVisitorBase {
public:
    void field(const char*, bool&, FieldUse) override { ++count; }
    void field(const char*, int&, FieldUse) override { ++count; }
    void field(const char*, float&, FieldUse) override { ++count; }
    void ref(const char*, RefBase&, const char*, FieldUse) override { ++count; }
    void refs(const char*, RefList, const char*, FieldUse) override { ++count; }
    void operation(const char*, const std::function<void(int)>&, bool) override { ++count; }
    void looksUp(const char*) override { ++count; }
    int count = 0;
};

TEST(Markers, EachNameMakesAnEmptyComponentOfThatName) {
    const char* names[] = {"alantakip",
                           "enemycontrollerscript",
                           "cameraalancontrol",
                           "camerascript",
                           "kod1",
                           "mobilcontroll",
                           "ziplaactivescript",
                           "baltascript",
                           "elscript",
                           "finalknightcontroll",
                           "finalscenecontroll",
                           "vurmabaltasiscript",
                           "wolflightingcontroll"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto c = ComponentRegistry::instance().create(name);
        ASSERT_NE(c, nullptr);
        EXPECT_NE(dynamic_cast<Marker*>(c.get()), nullptr);
        EXPECT_STREQ(c->typeName(), name);
        Counter counter;
        Fields f(counter);
        c->describe(f);
        EXPECT_EQ(counter.count, 0);
        EXPECT_EQ(c->eventsHeard(), 0) << "a marker hears no contact or area call";
    }
}

}  // namespace
}  // namespace tf::testing
