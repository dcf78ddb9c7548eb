// A scene is seen through its main camera: the first whose camera is marked main. The
// drawing and the became-visible calls look through it, whatever it is called.
#include <gtest/gtest.h>

#include "host/object.h"
#include "host/scene.h"
#include "host/sprite.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

TEST(MainCamera, TheFirstCameraMarkedMainIsTheScenesView) {
    const struct {
        const char* what;
        const char* scene;
        const char* view;  // "" for none
    } cases[] = {
        {"one camera, any name", R"({"objects": [{"name": "Eye", "camera": {}}]})", "Eye"},
        {"the first of two",
         R"({"objects": [{"name": "A", "camera": {}}, {"name": "B", "camera": {}}]})", "A"},
        {"one marked off", R"({"objects": [{"name": "Map", "camera": {"main": false}},
                                            {"name": "View", "camera": {}}]})",
         "View"},
        {"none", R"({"objects": [{"name": "Main Camera"}]})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        Scene& s = f.load(c.scene);
        const Object* view = s.mainCamera();
        EXPECT_EQ(view ? view->name : std::string(), c.view);
    }
    Fixture f;
    EXPECT_NE(f.loadError(R"({"objects": [{"name": "A", "camera": {"main": 1}}]})"), "");
}

}  // namespace
}  // namespace tf::testing
