#pragma once
// A PNG the game wrote, read back for looking at its pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace tf::testing {

struct Picture {
    /// Null `s` when the file cannot be read as a picture.
    explicit Picture(const std::string& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() {
        if (s) SDL_FreeSurface(s);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    /// The colour at picture pixel (x, y), y down.
    SDL_Color at(int x, int y) const {
        const Uint32 px = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    SDL_Surface* s = nullptr;
};

}  // namespace tf::testing
