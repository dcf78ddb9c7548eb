#pragma once
// Scene pieces shared by the ground-enemy tests: the templates file, a stand-in hero
// that only the zones notice (layer 8, no collisions with enemies or ground), a fire
// stand-in and a way to deliver a fire hit the way the host does.

#include <string>

#include "host/animator.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/scene.h"
#include "support/fixture.h"

namespace tf::testing::ground {

/// Objects to put beside the enemies. The hero sits far away until a test moves it.
inline std::string standIns(float heroX = -100, float heroY = 0) {
    return R"({ "name": "anakarakter", "tag": "anakarakter", "layer": 8, "position": [)" +
           std::to_string(heroX) + ", " + std::to_string(heroY) + R"(, 0],
         "body": { "type": "dynamic", "gravityScale": 0, "fixedRotation": true },
         "colliders": [{ "shape": "box", "size": [0.5, 0.5] }] },
       { "name": "Fire", "tag": "fire", "position": [0, -50, 0] },
       { "name": "Rock", "tag": "Untagged", "position": [0, -60, 0] },
       { "name": "yer", "tag": "yer", "layer": 3, "position": [0, -1, 0],
         "colliders": [{ "shape": "box", "size": [400, 1] }] })";
}

/// A scene of the templates file with `objects` (a JSON list body) beside the stand-ins.
inline std::string sceneWith(const std::string& objects, float heroX = -100, float heroY = 0) {
    return R"({ "include": ["templates/ground_enemies.json"], "objects": [ )" +
           standIns(heroX, heroY) + (objects.empty() ? "" : ", " + objects) + " ] }";
}

/// The hero neither bumps into enemies nor stands on the ground; only trigger areas see it.
inline void keepHeroApart(Game& g) {
    g.layers().set(8, 10, false);
    g.layers().set(8, 3, false);
}

/// A contact begin of the enemy's component with `other`, delivered as the host does.
inline void touch(Fixture& f, const std::string& enemy, const char* type,
                  const std::string& other = "Fire") {
    Component* c = f.obj(enemy).component(type);
    ASSERT_NE(c, nullptr) << enemy << " has no " << type;
    Object& o = f.obj(other);
    f.scene().call(*c, "contactBegin", [&] { c->contactBegin(o); });
}

inline void moveTo(Fixture& f, const std::string& path, Vec2 p) {
    f.obj(path).setPosition({p.x, p.y, 0});
}

inline int triggers(Fixture& f, const std::string& path, const char* name) {
    return f.obj(path).animator()->triggerCount(name);
}

inline bool animBool(Fixture& f, const std::string& path, const char* name) {
    return f.obj(path).animator()->getBool(name);
}

/// True while the object is still in the scene (removal happens at the end of a frame).
inline bool present(Fixture& f, const std::string& path) {
    return f.scene().byPath(path) != nullptr;
}

}  // namespace tf::testing::ground
