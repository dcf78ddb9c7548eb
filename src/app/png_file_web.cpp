#include "app/png_file.h"

#ifdef __EMSCRIPTEN__

// The browser build's FreeType carries a zlib of its own, which libpng's would clash with
// when linked: there SDL_image (stb_image and miniz, no zlib) reads and writes PNGs. The
// page loads no libraries at run time, so nothing is saved by leaving it out there.
#include <SDL_image.h>

#include <string>

namespace tf {

SDL_Surface* readPng(const std::string& bytes, std::string& error) {
    SDL_Surface* raw =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!raw) {
        error = std::string("not a readable PNG: ") + IMG_GetError();
        return nullptr;
    }
    if (raw->w > static_cast<int>(kMaxPngSide) || raw->h > static_cast<int>(kMaxPngSide)) {
        SDL_FreeSurface(raw);
        error = "not a readable PNG: larger than " + std::to_string(kMaxPngSide) + " pixels a side";
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) error = std::string("out of memory: ") + SDL_GetError();
    return rgba;
}

bool writePng(const std::string& file, const SDL_Surface& rgba, std::string& error) {
    if (!rgba.format || rgba.format->format != SDL_PIXELFORMAT_RGBA32 || rgba.w <= 0 ||
        rgba.h <= 0 || !rgba.pixels) {
        error = "cannot write " + file + ": not an RGBA picture";
        return false;
    }
    // SDL_image's own writer reads the rows as if they were packed: a copy packs them.
    SDL_Surface* packed =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&rgba), SDL_PIXELFORMAT_RGBA32, 0);
    const bool ok = packed && IMG_SavePNG(packed, file.c_str()) == 0;
    if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
    if (packed) SDL_FreeSurface(packed);
    return ok;
}

}  // namespace tf

#endif  // __EMSCRIPTEN__
