// libFuzzer target: any bytes as the key map (assets/keymap.json). A broken map is one
// error line and leaves the map as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/key_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tf::KeyMap map;
    const std::size_t before = map.actions.size();
    std::string error;
    if (!map.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
        if (map.actions.size() != before) __builtin_trap();
    }
    return 0;
}
