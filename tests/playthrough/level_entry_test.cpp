// A level entered from the one before plays exactly as the same level started on its
// own: the recorded runs of each level are made alone, and the whole game chains them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/object.h"
#include "host/scene.h"
#include "support/fixture.h"
#include "support/scene_places.h"

namespace tf::testing {
namespace {

TEST(LevelEntry, ALevelEnteredAfterAnotherPlaysAsOneStartedAlone) {
    for (const char* level : {"5", "8"}) {
        SCOPED_TRACE(std::string("level ") + level);
        Fixture alone;
        alone.loadScene(level);
        alone.runSeconds(8);
        Fixture after;
        after.loadScene("2");
        after.run(1);  // less than a fixed step, which the level before leaves over
        after.loadScene(level);
        after.runSeconds(8);
        expectSamePlaces(alone.scene(), after.scene(), "alone", "after");
    }
}

}  // namespace
}  // namespace tf::testing
