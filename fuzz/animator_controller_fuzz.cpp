// libFuzzer target: any bytes as an animator controller (assets/animators/NAME.json). A
// broken one is one error line; one that parses is played on an object at a few times.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/animator_controller.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/network.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/scene_json.h"
#include "host/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    std::string error;
    if (!tf::parseJsonText(text, "", doc, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    const auto c = tf::AnimatorController::parse(doc, error);
    if (!c) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    tf::Services s;
    s.store = std::make_unique<tf::MemoryStore>();
    s.clock = std::make_unique<tf::FakeClock>(0);
    s.network = std::make_unique<tf::FixedNetwork>(true);
    tf::Game game(std::move(s));
    tf::Scene scene(game, -1, "fuzz");
    tf::Object& root = scene.create("root");
    scene.create("child", &root);
    for (const auto& [name, clip] : c->clips)
        for (float played : {-1.0f, 0.0f, 0.5f, 1e6f, 3e38f}) clip.apply(root, clip.timeAt(played));
    return 0;
}
