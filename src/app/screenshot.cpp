/*
 * Saves the renderer's current picture as a PNG, either straight from the surface it draws into or
 * by reading the pixels back into a temporary surface of the output's size.
 */
#include "app/screenshot.h"

#include "app/png_file.h"

namespace tf {

bool saveScreenshot(SDL_Renderer* renderer, const std::string& file, std::string& error,
                    const SDL_Surface* target) {
    if (target && target->format && target->format->format == SDL_PIXELFORMAT_RGBA32) {
        SDL_RenderFlush(renderer);  // what is queued lands in the surface first
        return writePng(file, *target, error);
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("no picture to save: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    // Asks for the temporary surface's own format and pitch, so rows land where writePng looks for
    // them. The surface is freed on failure too.
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the picture: ") + SDL_GetError();
    if (ok) ok = writePng(file, *s, error);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace tf
