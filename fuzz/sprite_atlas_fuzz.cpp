// libFuzzer target: any bytes as a sprite sheet description (assets/sprites/NAME.json).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/sprite_sheet.h"

// Parses the input as a sheet and traps when the result breaks a rule: accepted frames need sane
// numbers, and a refusal needs a one-line error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tf::SheetFile sheet;
    std::string error;
    if (tf::parseSheetFile(std::string(reinterpret_cast<const char*>(data), size), sheet, error)) {
        // The negated comparison on pixelsPerUnit also catches NaN, which a plain `<= 0` would let
        // through.
        for (const auto& [name, f] : sheet.frames)
            if (f.src.x < 0 || f.src.w < 0 || !(f.pixelsPerUnit > 0)) __builtin_trap();
    } else if (error.empty() || error.find('\n') != std::string::npos) {
        __builtin_trap();
    }
    return 0;
}
