// The game's one list of components: every name it registers makes a component of that
// name, and the program's registry holds the same names.
#include "game/components.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/component.h"
#include "host/registry.h"

namespace tf {
namespace {

TEST(GameComponents, EveryRegisteredNameMakesAComponentOfThatName) {
    ComponentRegistry r;
    registerGameComponents(r);
    const std::vector<std::string> names = r.names();
    // The hero, the menu and the closing scene's components, at least.
    EXPECT_GT(names.size(), 90u);
    for (const std::string& name : names) {
        const std::unique_ptr<Component> c = r.create(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->typeName(), name);
    }
}

TEST(GameComponents, RegisteringAgainChangesNothing) {
    ComponentRegistry r;
    registerGameComponents(r);
    const std::vector<std::string> once = r.names();
    registerGameComponents(r);
    EXPECT_EQ(r.names(), once);
}

TEST(GameComponents, TheProgramsRegistryHasEveryGameComponent) {
    ComponentRegistry r;
    registerGameComponents(r);
    for (const std::string& name : r.names())
        EXPECT_TRUE(ComponentRegistry::instance().has(name)) << name;
}

}  // namespace
}  // namespace tf
