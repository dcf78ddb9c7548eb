#pragma once
/// Writes what a renderer shows as a PNG file.

#include <SDL.h>

#include <string>

namespace tf {

/// False with `error` set when the pixels cannot be read or the file written. `target`,
/// when the renderer draws into a surface of SDL_PIXELFORMAT_RGBA32 (the offscreen
/// picture), is written as it is instead of read back through the renderer.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& file, std::string& error,
                    const SDL_Surface* target = nullptr);

}  // namespace tf
