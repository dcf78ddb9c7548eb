// libFuzzer target: any bytes as assets/index.json, read by the scene check. Every
// problem is one line of the check's output.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_data_dir.h"
#include "game/components.h"
#include "host/registry.h"
#include "host/scene_check.h"

// The game's components, registered once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tf::registerGameComponents(tf::ComponentRegistry::instance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static makes this run for the first input alone; the manifest and the scene stay on
    // disk, and later inputs replace just the index.
    static const bool ready = [] {
        std::string row = R"({"scenes": [)";
        // Eighteen rows, indices 0 to 17, all name the same s.json, so a single scene file serves
        // every entry.
        for (int i = 0; i <= 17; ++i)
            row += std::string(i ? ", " : "") + "{\"index\": " + std::to_string(i) +
                   ", \"name\": \"" +
                   (i == 0    ? "AnaMenu"
                    : i == 17 ? "FinalScene1"
                              : "L" + std::to_string(i)) +
                   "\", \"file\": \"s.json\"}";
        fuzz::write("scenes/manifest.json", row + "]}");
        // The scene names a sprite, a clip and a controller, which gives the check asset names to
        // hold against the changing index.
        fuzz::write("scenes/s.json", R"({"objects": [{"name": "Main Camera", "camera": {}},
            {"name": "A", "sprite": {"sprite": "ui/star_0"}, "audio": {"clip": "jump"},
             "animator": {"controller": "hero"}}]})");
        return true;
    }();
    (void)ready;
    fuzz::write("assets/index.json", reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    const int count = tf::checkScenes(fuzz::dataDir().string(), out);
    int lines = 0;
    for (char c : out.str()) lines += c == '\n';
    // The returned count has to match the newlines written: two problems but three lines, as when
    // one message holds a line break, traps.
    if (lines != count) __builtin_trap();
    return 0;
}
