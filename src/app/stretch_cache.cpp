/*
 * Keeps large pictures ready stretched and tinted, for a software renderer that can draw into
 * textures. A request first searches the entries; a miss frees room by last use if needed, then
 * renders the picture once into a new target texture. The entries and their running pixel total
 * must change together, because the budget check trusts the total.
 */
#include "app/stretch_cache.h"

#include <algorithm>
#include <cassert>

namespace tf {

StretchCache::StretchCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    on_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
          (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

StretchCache::~StretchCache() {
    for (const Entry& e : entries_) SDL_DestroyTexture(e.texture);
}

void StretchCache::makeRoom(std::size_t pixels) {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.used > b.used; });
    // The sort leaves the longest unused entry at the back. `get` asks for at most a quarter of
    // the budget, so emptying the list would always make enough room.
    while (!entries_.empty() && pixels_ + pixels > kBudget) {
        const Entry& e = entries_.back();
        pixels_ -= static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h);
        SDL_DestroyTexture(e.texture);
        entries_.pop_back();
    }
}

SDL_Texture* StretchCache::get(SDL_Texture* from, const SDL_Rect& src, int w, int h,
                               SDL_Color tint) {
    if (!on_ || !from || w <= 0 || h <= 0 || w * h < kMinArea) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // The limit is 2,097,152 pixels: 1920 × 1080 (2,073,600) is kept, 2048 × 1080 (2,211,840) is
    // not.
    if (pixels > kBudget / 4) return nullptr;  // a picture that big is stretched as drawn
    // The source is matched by pointer, so its pixels are taken as unchanged while an entry
    // exists.
    for (Entry& e : entries_)
        if (e.from == from && e.w == w && e.h == h && e.src.x == src.x && e.src.y == src.y &&
            e.src.w == src.w && e.src.h == src.h && e.tint.r == tint.r && e.tint.g == tint.g &&
            e.tint.b == tint.b && e.tint.a == tint.a) {
            e.used = frame_;
            return e.texture;
        }
    if (pixels_ + pixels > kBudget) makeRoom(pixels);
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    // The caller may be drawing into a texture of its own, so its target is put back after the
    // copy.
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // The picture's own pixels, tinted, alpha and all: copied, not blended over the clear.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(from, tint.a);
    SDL_RenderCopy(renderer_, from, &src, nullptr);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    entries_.push_back({from, src, w, h, tint, t, frame_});
    pixels_ += pixels;
    return t;
}

}  // namespace tf
