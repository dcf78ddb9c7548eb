#pragma once
/// Writes what a renderer shows as a PNG file.

#include <SDL.h>

#include <string>

namespace tf {

/// False with `error` set when the pixels cannot be read or the file written.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& file, std::string& error);

}  // namespace tf
