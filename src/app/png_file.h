#pragma once
/// PNG pictures read and written with libpng (the game's pictures are PNG files only, so
/// no image library with a dozen other formats, and their libraries, is loaded at start).
/// A screenshot of the whole window is written every
/// time one is asked for (the reviewers' and the docs' pictures, the tests' shots), so
/// the encoder is set for the game's pictures: flat colours and pixel art, whose rows
/// mostly repeat the row above. Each row is stored as its difference from the one above
/// (PNG's "up" filter), which packs these pictures as small as libpng's per-row choice
/// of filter does at about half its time.

#include <SDL.h>

#include <string>

namespace tf {

/// The picture in `bytes` (a whole PNG file) as a new surface of
/// SDL_PIXELFORMAT_RGBA32, whatever the file held (palette, grey, 16 bits per channel
/// cut to 8, no alpha: opaque); the caller frees it. Null with `error` set (one line)
/// when it is not a PNG libpng can read, or one over `kMaxPngSide` pixels a side.
SDL_Surface* readPng(const std::string& bytes, std::string& error);
/// The widest and tallest picture `readPng` takes (SDL's software renderer's textures go no
/// larger).
inline constexpr unsigned kMaxPngSide = 16384;

/// Writes `rgba` (SDL_PIXELFORMAT_RGBA32, any pitch) to `file` as an 8-bit RGBA PNG;
/// false with `error` set (one line naming the file) when it cannot be written.
bool writePng(const std::string& file, const SDL_Surface& rgba, std::string& error);

}  // namespace tf
