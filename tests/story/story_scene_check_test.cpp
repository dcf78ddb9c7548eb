// Whole scenes built from the story templates pass the scene check: every field binds and
// every object a component finds by name is there.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "host/scene_loader.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

// `objects` is the text of a JSON array, not a whole document; the test wraps it together with the
// template include.
struct CheckedScene {
    const char* name;
    const char* objects;
};

// Objects that a template does not bring along are written out, so that a field such as
// speakingBuble, which names "Bubble", has something to bind to.
const CheckedScene kScenes[] = {
    {"intro", R"([{"name": "Main Camera", "position": [0, 0, -10], "camera": {}},
                  {"template": "StoryIntro", "name": "Intro"}])"},
    {"final scene", R"([{"name": "Main Camera", "position": [0, 0, -10], "camera": {}},
      {"template": "FinalSceneHero", "name": "Final"},
      {"name": "Wolf", "tag": "enemy", "layer": 10, "position": [8, -0.5, 0],
       "body": {"type": "static"}, "colliders": [{"shape": "box"}]},
      {"name": "Light", "animator": {"controller": "lights"},
       "components": [{"type": "finalisikkontrolscript"}]},
      {"name": "Wizard", "animator": {},
       "components": [{"type": "finalwizardcontroll", "speakingBuble": "Bubble"},
                      {"type": "finalscenecontroll"}]},
      {"name": "Bubble", "active": false},
      {"name": "Knight", "components": [{"type": "finalknightcontroll"}]},
      {"template": "ClosingText", "name": "Text"}])"},
    {"fairy route", R"([{"name": "Main Camera", "position": [0, 0, -10], "camera": {}},
      {"template": "FairyRoute", "name": "Route"},
      {"name": "Butterfly", "animator": {"controller": "butterfly"},
       "components": [{"type": "butterflycontroll", "speed": 3, "turnDelay": 4}]},
      {"name": "Cloud", "components": [{"type": "bulutkontrolscript"}]},
      {"name": "Hint", "animator": {"controller": "hint"},
       "colliders": [{"shape": "box", "trigger": true}], "body": {"type": "static"},
       "components": [{"type": "kullanmaklavuzu"}]}])"},
};

TEST(StorySceneCheck, ScenesMadeOfTheTemplatesPass) {
    for (const CheckedScene& c : kScenes) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The pieces join to {"include": [...], "objects": [...]}; the closing brace comes from
        // the last string.
        const auto doc = nlohmann::json::parse(
            std::string(R"({"include": ["templates/story.json"], "objects": )") + c.objects + "}");
        // This scene is only built and inspected. It is never made the game's current scene and no
        // frame runs.
        Scene scene(f.game(), -1, c.name);
        SceneLoader loader(TF_DATA_DIR);
        BuildReport report;
        loader.buildReport(scene, doc, c.name, report);
        for (const auto& e : report.errors) ADD_FAILURE() << e;
        // A lookup by name is recorded without being an error, so its target has to be searched
        // for here. EXPECT lets one run list every missing name.
        for (const auto& l : report.lookups) {
            bool found = false;
            for (const auto& o : scene.objects()) found = found || o->name == l.name;
            EXPECT_TRUE(found) << l.where << " looks up " << l.name;
        }
    }
}

// The lone wizard binds its bubble and builds without errors; the absent clock shows up only as a
// recorded lookup. This is what gives the lookup loop in the test above its worth.
TEST(StorySceneCheck, AnIntroActorWithoutTheClockIsReported) {
    Fixture f;
    const auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Wizard", "animator": {},
       "components": [{"type": "baslangicwizardscript", "konusma": "Bubble"}]},
      {"name": "Bubble"}]})");
    Scene scene(f.game(), -1, "lone");
    SceneLoader loader(TF_DATA_DIR);
    BuildReport report;
    loader.buildReport(scene, doc, "lone", report);
    EXPECT_TRUE(report.errors.empty());
    // Must hold before the first entry is read, and also shows that the bound "Bubble" is not
    // counted as a lookup.
    ASSERT_EQ(report.lookups.size(), 1u);
    EXPECT_EQ(report.lookups[0].name, "baslangiclevel");
}

}  // namespace
}  // namespace tf::testing
