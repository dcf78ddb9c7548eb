#pragma once
// A bare game with one empty scene for animation tests: objects get a sprite and an
// animator whose controller is read from a JSON text.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host/animator.h"
#include "host/animator_controller.h"
#include "host/animator_library.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/sprite.h"

namespace tf::testing {

/// A controller from its JSON text; a broken text fails the test.
inline std::shared_ptr<AnimatorController> controller(const char* text) {
    std::string error;
    auto c = AnimatorController::parse(nlohmann::json::parse(text), error);
    EXPECT_TRUE(c) << error;
    return c;
}

struct AnimWorld {
    AnimWorld() : game(Services{}) { game.replaceScene(std::make_unique<Scene>(game, -1, "anim")); }
    Scene& scene() { return *game.scene(); }
    /// An object named `name` with an animator using `text` as its controller `name`.
    Object& animated(const char* text, const std::string& name = "A") {
        game.animators().add(name, controller(text));
        Object& o = scene().create(name);
        o.addSprite();
        o.addAnimator().controllerName = name;
        return o;
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) game.frame(dt);
    }
    Game game;
};

}  // namespace tf::testing
