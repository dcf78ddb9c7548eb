// A level entered from the one before plays exactly as the same level started on its
// own: the recorded runs of each level are made alone, and the whole game chains them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/object.h"
#include "host/scene.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

std::vector<std::pair<std::string, Vec3>> places(Scene& s) {
    std::vector<std::pair<std::string, Vec3>> out;
    for (const auto& o : s.objects()) out.emplace_back(o->path(), o->position());
    return out;
}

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
        const auto a = places(alone.scene()), b = places(after.scene());
        ASSERT_EQ(a.size(), b.size());
        int moved = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].first == b[i].first && a[i].second.x == b[i].second.x &&
                a[i].second.y == b[i].second.y)
                continue;
            if (++moved <= 3)
                ADD_FAILURE() << a[i].first << " at " << a[i].second.x << ", " << a[i].second.y
                              << " alone, " << b[i].second.x << ", " << b[i].second.y << " after";
        }
        EXPECT_EQ(moved, 0);
    }
}

}  // namespace
}  // namespace tf::testing
