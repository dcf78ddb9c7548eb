// The animation step of the frame: every animator of a running object advances its
// state machine and shows its clip. Headless runs take this step too, so clips that move
// objects (the camera flight, sliding menu panels) behave the same with and without a
// window.
#include <exception>
#include <memory>

#include "host/animator.h"
#include "host/animator_controller.h"
#include "host/animator_library.h"
#include "host/game.h"
#include "host/scene.h"

namespace tf {

void Scene::animate(float dt) {
    // Clips may switch objects on and off; objects created meanwhile wait a frame. The
    // list holds only objects with an animator; nothing is freed before the removals.
    refreshComponentLists();
    ++passDepth_;
    const std::size_t n = animated_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Object* o = animated_[i];
        Animator* a = o->animator();
        if (!a->enabled || o->removing() || !o->activeInHierarchy()) continue;
        if (!a->controller && !a->controllerLookedUp && !a->controllerName.empty()) {
            a->controllerLookedUp = true;
            a->controller = game_->animators().get(a->controllerName);
        }
        if (!a->controller) continue;
        // The error line is built only when needed: this runs for every animator each frame.
        try {
            a->controller->step(*a, *o, dt);
        } catch (const std::exception& e) {
            game_->log().write(name_ + ": " + o->path() + ": animator: " + e.what());
        }
    }
    --passDepth_;
}

}  // namespace tf
