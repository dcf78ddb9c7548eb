// The animation step of a frame: many animated objects playing sprite clips and a
// transform clip, as a busy level would have them.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host/animator.h"
#include "host/animator_controller.h"
#include "host/animator_library.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/sprite.h"

namespace {

using tf::operator""_param;

// Times the animator step alone: the loop calls the scene's `animate`, not a whole game frame, so
// physics and component updates stay out of the figure.
void BM_AnimateObjects(benchmark::State& state) {
    tf::Game game(tf::Services{});
    tf::Scene& s = game.replaceScene(std::make_unique<tf::Scene>(game, -1, "bench"));
    std::string error;
    auto c = tf::AnimatorController::parse(nlohmann::json::parse(R"({
      "parameters": {"walk": "bool", "hit": "trigger"},
      "clips": {
        "idle": {"frames": ["e/idle_0", "e/idle_1"], "fps": 4},
        "walk": {"frames": ["e/walk_0", "e/walk_1", "e/walk_2", "e/walk_3"], "fps": 10,
                 "tracks": [{"path": "Shadow", "property": "scale", "keys": [[0, [1, 1]], [0.2, [1.2, 1]], [0.4, [1, 1]]]}]},
        "hurt": {"loop": false, "tracks": [{"property": "color", "keys": [[0, [1, 0, 0, 1]], [0.3, [1, 1, 1, 1]]]}]}
      },
      "states": [{"name": "idle", "clip": "idle"}, {"name": "walk", "clip": "walk"}, {"name": "hurt", "clip": "hurt"}],
      "transitions": [
        {"from": "any", "to": "hurt", "conditions": [{"param": "hit"}]},
        {"from": "hurt", "to": "idle", "exitTime": 1},
        {"from": "idle", "to": "walk", "conditions": [{"param": "walk", "if": true}]},
        {"from": "walk", "to": "idle", "conditions": [{"param": "walk", "if": false}]}
      ]})"),
                                           error);
    game.animators().add("enemy", c);
    // Must be at least 1, because the loop takes `frame % n`.
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        tf::Object& o = s.create("Enemy" + std::to_string(i));
        o.addSprite();
        o.addAnimator().controllerName = "enemy";
        // Even-numbered enemies walk and odd ones stay idle, so half of them also run the track
        // that scales the shadow.
        o.animator()->setBool("walk", i % 2 == 0);
        // The child's name has to match the walk clip's track path "Shadow". Creating it right
        // after its parent also puts enemy i at index 2 * i, which the trigger code below counts
        // on.
        s.create("Shadow", &o).addSprite();
    }
    int frame = 0;
    for (auto _ : state) {
        // Frame 30 hits enemy 30, at index 60; with 100 enemies, frame 120 hits enemy 20. Frame
        // and n are both even, so the hit lands on a walking enemy, which passes through hurt and
        // idle back to walk.
        if (++frame % 30 == 0)
            s.objects()[static_cast<std::size_t>(frame % n) * 2]->animator()->setTrigger("hit");
        s.animate(1.0f / 60);
    }
    // Makes the reported rate objects animated per second, comparable between the two sizes.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimateObjects)->Arg(100)->Arg(1000);

// What a hero sets each frame on an animator that knows the hero's fourteen params: by
// name (0) or through ids (1).
void BM_AnimatorSetParams(benchmark::State& state) {
    tf::Animator a;
    // All fourteen are declared though only five are set, so that each lookup searches a table of
    // the hero's size.
    for (const char* name :
         {"isGrounded", "velocityx", "velocityy", "characterNo", "changeCharacter", "isAttacking",
          "isHowling", "isHurting", "hurtingBool", "isHowlingBool", "isFinish", "isWizardDie",
          "isCrowDie", "isWolfDie"})
        a.declare(name, tf::AnimatorParam{});
    const bool byId = state.range(0) != 0;
    float v = 0;
    for (auto _ : state) {
        // The floats change from pass to pass, while `v > 2` turns true at the ninth pass (2.25)
        // and stays so.
        v += 0.25f;
        if (byId) {
            a.setBool("isGrounded"_param, v > 2);
            a.setFloat("velocityx"_param, v);
            a.setFloat("velocityy"_param, -v);
            a.setBool("isHowlingBool"_param, false);
            a.setBool("hurtingBool"_param, false);
        } else {
            a.setBool("isGrounded", v > 2);
            a.setFloat("velocityx", v);
            a.setFloat("velocityy", -v);
            a.setBool("isHowlingBool", false);
            a.setBool("hurtingBool", false);
        }
        benchmark::DoNotOptimize(a);
    }
    // Five is the number of set calls in either branch; change them together.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_AnimatorSetParams)->ArgName("byId")->Arg(0)->Arg(1);

}  // namespace
