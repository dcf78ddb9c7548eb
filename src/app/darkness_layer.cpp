#include "app/darkness_layer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "host/log.h"

namespace tf {

namespace {

// The light's disc picture: wide enough that its steps do not show at a sixteenth of the
// pixels, small enough to be made at once.
constexpr int kDiscSize = 64;

// How much of a light reaches a point `d` of its radius away: full in the middle, falling
// smoothly to nothing at the rim, so that neighbouring lights add up without seams.
float falloff(float d) {
    if (d >= 1) return 0;
    const float k = 1 - d * d;
    return k * k;
}

}  // namespace

DarknessLayer::DarknessLayer(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(&log) {}

DarknessLayer::~DarknessLayer() {
    if (target_) SDL_DestroyTexture(target_);
    if (disc_) SDL_DestroyTexture(disc_);
}

SDL_Texture* DarknessLayer::target(int w, int h) {
    const int tw = std::max(1, (w + kDarkTexel - 1) / kDarkTexel);
    const int th = std::max(1, (h + kDarkTexel - 1) / kDarkTexel);
    if (target_ && tw == targetW_ && th == targetH_) return target_;
    if (target_) SDL_DestroyTexture(target_);
    target_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    targetW_ = tw;
    targetH_ = th;
    if (!target_ && !warned_) {
        warned_ = true;
        log_->write(std::string("darkness: no picture to draw the lights into (") + SDL_GetError() +
                    "); the dark levels are drawn without their lights");
    }
    if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_MOD);
    return target_;
}

SDL_Texture* DarknessLayer::disc() {
    if (disc_) return disc_;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const float half = kDiscSize / 2.0f;
    for (int y = 0; y < kDiscSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kDiscSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float a = falloff(std::sqrt(dx * dx + dy * dy));
            row[x] = SDL_MapRGBA(s->format, 255, 255, 255,
                                 static_cast<Uint8>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)));
        }
    }
    disc_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (disc_) SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_ADD);
    return disc_;
}

void DarknessLayer::draw(const DrawStep& dark, const DrawStep* lights, std::size_t count) {
    assert(dark.kind == DrawStep::Kind::Darkness);
    if (dark.kind != DrawStep::Kind::Darkness || dark.dst.w <= 0 || dark.dst.h <= 0) return;
    const int w = static_cast<int>(std::ceil(dark.dst.w));
    const int h = static_cast<int>(std::ceil(dark.dst.h));
    SDL_Texture* pic = target(w, h);
    if (!pic) {
        // Still dark, only without the lights: a plain multiplied rectangle.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(renderer_, dark.colour.r, dark.colour.g, dark.colour.b, 255);
        SDL_RenderFillRectF(renderer_, &dark.dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, pic);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, dark.colour.r, dark.colour.g, dark.colour.b, 255);
    SDL_RenderClear(renderer_);
    if (SDL_Texture* d = count > 0 ? disc() : nullptr) {
        constexpr float k = 1.0f / kDarkTexel;  // window pixels to the picture's
        for (std::size_t i = 0; i < count; ++i) {
            const DrawStep& l = lights[i];
            assert(l.kind == DrawStep::Kind::Light);
            if (l.kind != DrawStep::Kind::Light) continue;
            const SDL_FRect at{(l.dst.x - dark.dst.x) * k, (l.dst.y - dark.dst.y) * k, l.dst.w * k,
                               l.dst.h * k};
            SDL_SetTextureColorMod(d, l.colour.r, l.colour.g, l.colour.b);
            SDL_SetTextureAlphaMod(d, l.colour.a);
            SDL_RenderCopyF(renderer_, d, nullptr, &at);
        }
    }
    SDL_SetRenderTarget(renderer_, before);
    SDL_RenderSetClipRect(renderer_, clip.w > 0 && clip.h > 0 ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The picture is a whole number of its pixels; only the part that covers the view shows.
    const SDL_FRect all{dark.dst.x, dark.dst.y, static_cast<float>(targetW_ * kDarkTexel),
                        static_cast<float>(targetH_ * kDarkTexel)};
    SDL_RenderCopyF(renderer_, pic, nullptr, &all);
}

}  // namespace tf
