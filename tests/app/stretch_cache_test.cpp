// Big pictures stretched once on the software renderer: one texture per picture, size and
// tint, made again for another of those, and the least used ones go when the cache is full.
#include "app/stretch_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tf {
namespace {

struct SoftwareOutput {
    SoftwareOutput() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer)
            sheet = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      16, 16);
    }
    ~SoftwareOutput() {
        if (sheet) SDL_DestroyTexture(sheet);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* sheet = nullptr;
};

constexpr SDL_Color kWhite{255, 255, 255, 255}, kHalf{255, 255, 255, 128};

TEST(StretchCache, OneTexturePerPictureSizeAndTint) {
    SoftwareOutput out;
    ASSERT_TRUE(out.sheet);
    StretchCache cache(out.renderer);
    ASSERT_TRUE(cache.on());
    const SDL_Rect a{0, 0, 8, 8}, b{8, 0, 8, 8};
    SDL_Texture* big = cache.get(out.sheet, a, 400, 200, kWhite);
    ASSERT_TRUE(big);
    int w = 0, h = 0;
    SDL_QueryTexture(big, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(cache.get(out.sheet, a, 400, 200, kWhite), big) << "asked again: the same";
    EXPECT_NE(cache.get(out.sheet, b, 400, 200, kWhite), big) << "another part of the sheet";
    EXPECT_NE(cache.get(out.sheet, a, 401, 200, kWhite), big) << "another size";
    EXPECT_NE(cache.get(out.sheet, a, 400, 200, kHalf), big) << "another tint";
    EXPECT_EQ(cache.get(out.sheet, a, 100, 100, kWhite), nullptr) << "small: stretched as drawn";
    EXPECT_EQ(cache.get(out.sheet, a, 4000, 4000, kWhite), nullptr) << "too big to keep";
    EXPECT_EQ(cache.get(nullptr, a, 400, 200, kWhite), nullptr);
}

TEST(StretchCache, TheLeastUsedGoWhenItIsFull) {
    SoftwareOutput out;
    ASSERT_TRUE(out.sheet);
    StretchCache cache(out.renderer);
    const SDL_Rect src{0, 0, 8, 8};
    // Pictures of a quarter of the budget each, one a frame: the fifth pushes out the
    // oldest, which is then made anew (the newest stays).
    const int side = 1024;
    static_assert(static_cast<std::size_t>(side) * side * 2 == StretchCache::kBudget / 4);
    SDL_Texture* made[5] = {};
    for (int i = 0; i < 5; ++i) {
        made[i] =
            cache.get(out.sheet, src, side, side * 2, SDL_Color{255, 255, 255, Uint8(200 + i)});
        ASSERT_TRUE(made[i]) << i;
        cache.endFrame();
    }
    EXPECT_EQ(cache.get(out.sheet, src, side, side * 2, SDL_Color{255, 255, 255, 204}), made[4]);
    EXPECT_EQ(cache.get(out.sheet, src, side, side * 2, SDL_Color{255, 255, 255, 203}), made[3]);
}

}  // namespace
}  // namespace tf
