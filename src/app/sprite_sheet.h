#pragma once
/// The description of a sprite sheet (assets/sprites/NAME.json, format in
/// docs/assets.md), read apart from its picture so that a broken file is one error line
/// before any texture is made.

#include <SDL.h>

#include <map>
#include <string>

#include "host/math.h"

namespace tf {

struct SheetFrame {
    SDL_Rect src{};          ///< pixels in the sheet, y down
    Vec2 pivot{0.5f, 0.5f};  ///< 0..1 of the frame, (0, 0) bottom left
    float pixelsPerUnit = 100;
};

struct SheetFile {
    std::string image;  ///< the PNG, relative to the description
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    std::map<std::string, SheetFrame> frames;
};

/// Reads a sheet description; false with `error` set (one line, without the file name)
/// when it is broken. Pixel rectangles must lie in 0..65536; a pixels-per-unit value that
/// is not a positive number falls back to the sheet's, then to 100.
bool parseSheetFile(const std::string& text, SheetFile& out, std::string& error);

}  // namespace tf
