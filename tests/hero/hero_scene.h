#pragma once
// A small level for hero tests: the hero "anakarakter" with its sensor "kod4" and
// "fireplace", the grounds "yer" (under the hero), "yer2", "yer3", the area
// "othergravitycontroll" far to the right, the wolf's light, the in-level canvas with
// three hearts on their holder, the star counter, the lives text, the action and pause
// buttons, the camera, and the fire template. Tests add objects or change values before
// loading.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/scene_loader.h"
#include "support/fixture.h"

namespace tf::testing {

inline nlohmann::json heroScene() {
    using nlohmann::json;
    json hero = {
        {"name", "anakarakter"},
        {"tag", "anakarakter"},
        {"layer", 8},
        {"position", {0, 1.0, 0}},
        {"body", {{"type", "dynamic"}, {"mass", 1}, {"fixedRotation", true}}},
        {"colliders", {{{"shape", "capsule"}, {"size", {1, 2}}}}},
        {"sprite", {{"sprite", "hero/wizard_idle_0"}}},
        {"animator", json::object()},
        {"audio", json::object()},
        {"components",
         {{{"type", "anakarakterkontrol"},
           {"fire", "Fire"},
           {"light1", "Light"},
           {"canlar", {"Canvas/canyeri/h1", "Canvas/canyeri/h2", "Canvas/canyeri/h3"}},
           {"canyeri", "Canvas/canyeri"},
           {"yildiz", "Canvas/yildiz"},
           {"sprites", {"ui/star_0", "ui/star_1", "ui/star_2", "ui/star_3"}},
           {"asilcanText", "Canvas/lives"},
           {"audioClipArray", {"sfx/attack", "sfx/jump", "sfx/step"}},
           {"attack", "Canvas/attack"},
           {"button", "Canvas/pause"}}}},
        {"children",
         {{{"name", "kod4"},
           {"colliders", {{{"shape", "box"}, {"size", {1.2, 2.1}}, {"trigger", true}}}},
           {"components",
            {{{"type", "kod4"},
              {"friction", "fullFriction"},
              {"smallFriction", "smallFriction"},
              {"notFriction", "noFriction"},
              {"capsule2D", "anakarakter"},
              {"anakarakter", "anakarakter"}}}}},
          {{"name", "fireplace"}, {"position", {0.8, 0, 0}}}}},
    };
    auto ground = [](const char* name, double x, double y, double w) {
        return json{{"name", name},
                    {"tag", "yer"},
                    {"position", {x, y, 0}},
                    {"body", {{"type", "static"}}},
                    {"colliders", {{{"shape", "box"}, {"size", {w, 1}}}}},
                    {"components", {{{"type", "gravitycontrol"}}}}};
    };
    // A button whose press, release and click call operations of the hero.
    auto widget = [](const char* name, std::vector<const char*> down, std::vector<const char*> up,
                     std::vector<const char*> click) {
        auto calls = [](const std::vector<const char*>& ops) {
            json list = json::array();
            for (const char* op : ops)
                list.push_back({{"target", "anakarakter"},
                                {"component", "anakarakterkontrol"},
                                {"operation", op}});
            return list;
        };
        return json{
            {"name", name},
            {"button", {{"onDown", calls(down)}, {"onUp", calls(up)}, {"onClick", calls(click)}}}};
    };
    json canvas = {
        {"name", "Canvas"},
        {"children",
         {{{"name", "canyeri"},
           {"children",
            {{{"name", "h1"}, {"image", json::object()}},
             {{"name", "h2"}, {"image", json::object()}},
             {{"name", "h3"}, {"image", json::object()}}}}},
          {{"name", "yildiz"}, {"image", {{"sprite", "ui/star_0"}}}},
          {{"name", "lives"}, {"text", {{"text", ""}}}},
          widget("attack", {"wizardattackkontrol1", "wolfhowlingkontrol1"}, {}, {}),
          widget("pause", {}, {}, {}),
          widget("right", {"SagClick"}, {"SagClickBirak"}, {}),
          widget("left", {"SolClick"}, {"SolClickBirak"}, {}),
          widget("jump", {"sicramakontrol1"}, {}, {}),
          widget("wizard", {"karakternokontrol1"}, {}, {}),
          widget("crow", {"karakternokontrol2"}, {}, {}),
          widget("wolf", {"karakternokontrol3"}, {}, {})}},
    };
    json doc = {
        {"templates",
         {{"Fire",
           {{"name", "Fire"},
            {"tag", "fire"},
            {"layer", 9},
            {"body", {{"type", "dynamic"}, {"gravityScale", 0}, {"bullet", true}}},
            {"colliders", {{{"shape", "circle"}, {"radius", 0.2}}}},
            {"animator", json::object()},
            {"components", {{{"type", "ateshareketi"}}}}}}}},
        {"objects",
         {{{"name", "Main Camera"}, {"position", {0, 2, -10}}, {"camera", {{"orthoSize", 5}}}},
          hero,
          ground("yer", 0, -0.5, 40),
          ground("yer2", 200, -0.5, 10),
          ground("yer3", 300, -0.5, 10),
          {{"name", "othergravitycontroll"},
           {"position", {100, 1, 0}},
           {"colliders", {{{"shape", "box"}, {"size", {10, 4}}, {"trigger", true}}}},
           {"components", {{{"type", "othergravitycontroll"}}}}},
          {{"name", "Light"}, {"active", false}},
          canvas}},
    };
    return doc;
}

/// The object list of a scene document, for adding objects.
inline nlohmann::json& objects(nlohmann::json& doc) {
    return doc["objects"];
}

/// The hero's object in a scene document.
inline nlohmann::json& heroObject(nlohmann::json& doc) {
    return doc["objects"][1];
}

/// The hero's component in a scene document.
inline nlohmann::json& heroComponent(nlohmann::json& doc) {
    return heroObject(doc)["components"][0];
}

/// Loads `doc` at once as the scene with row index `index` (the hero's level rules depend
/// on it); objects are built by a loader of their own, template copies by the game's.
inline Scene& loadAt(Fixture& f, const nlohmann::json& doc, int index) {
    auto s = std::make_unique<Scene>(f.game(), index, "test");
    s->file = "test";
    SceneLoader loader(TF_DATA_DIR);
    std::string error;
    if (!loader.buildFromJson(*s, doc, "test", error)) ADD_FAILURE() << error;
    return f.game().replaceScene(std::move(s));
}

inline Scene& load(Fixture& f, const nlohmann::json& doc) {
    return f.load(doc.dump());
}

}  // namespace tf::testing
