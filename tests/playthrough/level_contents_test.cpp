// What every ordinary level must hold besides the names the components look up (those
// the scene check covers): exactly three stars, one finish and one hero.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace tf::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json scene(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", index);
    const fs::path p =
        fs::path(__FILE__).parent_path().parent_path().parent_path() / "scenes" / name;
    std::ifstream in(p);
    return json::parse(in, nullptr, false);
}

// Counts the objects (root objects and their children, not template contents) with `tag`.
int countTagged(const json& objects, const std::string& tag) {
    int n = 0;
    std::function<void(const json&)> walk = [&](const json& list) {
        for (const auto& o : list) {
            if (o.value("tag", std::string()) == tag) ++n;
            if (o.contains("children")) walk(o["children"]);
        }
    };
    walk(objects);
    return n;
}

TEST(LevelContents, EveryOrdinaryLevelHasThreeStarsAndOneFinish) {
    for (int i = 2; i <= 15; ++i) {
        const json s = scene(i);
        ASSERT_FALSE(s.is_discarded()) << "level " << i;
        EXPECT_EQ(countTagged(s["objects"], "yildiz"), 3) << "level " << i;
        EXPECT_EQ(countTagged(s["objects"], "finishplace"), 1) << "level " << i;
        EXPECT_EQ(countTagged(s["objects"], "anakarakter"), 1) << "level " << i;
    }
}

}  // namespace
}  // namespace tf::testing
