// libFuzzer target: any bytes as an input script for the headless runner. The parser
// either accepts the script or names the file and line of the first bad one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tf::InputScript script;
    std::string error;
    if (tf::parseInputScript(text, "fuzz.txt", script, error)) {
        if (!error.empty()) __builtin_trap();
        // Sorted by time, file order among equal times.
        for (std::size_t i = 1; i < script.events.size(); ++i) {
            const auto& a = script.events[i - 1];
            const auto& b = script.events[i];
            if (a.time > b.time || (a.time == b.time && a.line > b.line)) __builtin_trap();
        }
        return 0;
    }
    if (error.rfind("fuzz.txt:", 0) != 0 || error.find('\n') != std::string::npos ||
        !script.events.empty())
        __builtin_trap();
    return 0;
}
