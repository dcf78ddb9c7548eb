// libFuzzer target: any bytes as assets/materials.json. A broken file is one error line;
// a scene that names a material then fails with one line too.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_data_dir.h"
#include "game/components.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/network.h"
#include "host/registry.h"
#include "host/scene.h"
#include "host/scene_loader.h"
#include "host/store.h"

// The game's components, registered once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tf::registerGameComponents(tf::ComponentRegistry::instance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Written first, since the loaders below are given the folder and not the bytes.
    fuzz::write("assets/materials.json", reinterpret_cast<const char*>(data), size);
    const std::string dir = fuzz::dataDir().string();
    tf::SceneLoader loader(dir);
    std::map<std::string, tf::FrictionMaterial> materials;
    std::string error;
    const bool ok = loader.materials(materials, error);
    // A refused file does not end the run: the build below still goes ahead with whatever
    // materials the map holds.
    if (!ok && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
    tf::Services s;
    s.store = std::make_unique<tf::MemoryStore>();
    s.clock = std::make_unique<tf::FakeClock>(0);
    s.network = std::make_unique<tf::FixedNetwork>(true);
    s.dataDir = dir;
    s.factory = std::make_unique<tf::SceneLoader>(dir);
    tf::Game game(std::move(s));
    // Declared after the game, so an early return destroys the scene first, while the game it was
    // built with still exists.
    auto scene = std::make_unique<tf::Scene>(game, 1, "fuzz");
    nlohmann::json doc = {{"objects", nlohmann::json::array()}};
    // One object per material, each with a body and a collider naming it, so two materials give
    // two objects. With no materials the array stays empty.
    for (const auto& [name, m] : materials)
        doc["objects"].push_back({{"name", "o"},
                                  {"body", nlohmann::json::object()},
                                  {"colliders", {{{"material", name}}}}});
    tf::SceneLoader builder(dir);
    // A refused build is a valid outcome as long as it leaves a single non-empty line; the scene
    // then never reaches the game.
    if (!builder.buildFromJson(*scene, doc, "fuzz.json", error)) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    game.replaceScene(std::move(scene));
    game.frame(1.0f / 60);
    return 0;
}
