// libFuzzer target: any bytes as a scene file. A bad document must end in one error line
// (or a scene), never a crash, a leak or a sanitizer report. A scene that builds also
// enters the physics world and plays two frames, as a load in the game would.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/components.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/network.h"
#include "host/registry.h"
#include "host/scene.h"
#include "host/scene_json.h"
#include "host/scene_loader.h"
#include "host/store.h"

namespace {

tf::Services services() {
    tf::Services s;
    s.store = std::make_unique<tf::MemoryStore>();
    s.clock = std::make_unique<tf::FakeClock>(0);
    s.network = std::make_unique<tf::FixedNetwork>(true);
    s.dataDir = TF_DATA_DIR;
    s.factory = std::make_unique<tf::SceneLoader>(s.dataDir);
    return s;
}

}  // namespace

// The game's components, registered once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tf::registerGameComponents(tf::ComponentRegistry::instance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json doc;
    std::string parseError;
    if (!tf::parseJsonText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", doc,
                           parseError))
        return 0;  // one line, as the check and a game load show it
    tf::Game game(services());
    auto scene = std::make_unique<tf::Scene>(game, 1, "fuzz");
    scene->file = "fuzz.json";
    tf::SceneLoader loader(TF_DATA_DIR);
    std::string error;
    if (!loader.buildFromJson(*scene, doc, "fuzz.json", error)) {
        // One error, named by the scene file or by the included file it is about.
        if (error.empty()) __builtin_trap();
        return 0;
    }
    game.replaceScene(std::move(scene));
    game.frame(1.0f / 60);
    game.frame(1.0f / 3);
    return 0;
}
