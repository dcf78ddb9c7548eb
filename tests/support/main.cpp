// The test program's entry: the game's components are registered once, as main() does for
// the game, before any case loads a scene.
#include <gtest/gtest.h>

#include "game/components.h"
#include "host/registry.h"

int main(int argc, char** argv) {
    tf::registerGameComponents(tf::ComponentRegistry::instance());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
