// Texts the output's clip hides wholly are not set at all (the main menu keeps its other
// pages beside the screen, a few dozen texts); one whose box shows by a single pixel row
// or column is set, and a text left out would have shown nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/draw_list.h"
#include "app/scene_drawer.h"
#include "app/text_cache.h"
#include "host/log.h"

namespace tf {
namespace {

// Any letter pixel inside `clip`.
bool letterIn(SDL_Surface* s, const SDL_Rect& clip) {
    for (int y = clip.y; y < clip.y + clip.h; ++y)
        for (int x = clip.x; x < clip.x + clip.w; ++x) {
            const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            if (px[0] > 128) return true;  // white letters on black
        }
    return false;
}

TEST(UnseenText, OnlyTextsTheClipCanShowAreSet) {
    // A picture with bars around it: the clip is the game's part of the output.
    const SDL_Rect clip{100, 50, 400, 200};
    struct Case {
        const char* what;
        SDL_FRect box;
        bool set;
    };
    const Case cases[] = {
        {"inside", {200, 100, 120, 40}, true},
        {"one column over the left edge", {-19, 100, 120, 40}, true},
        {"one column over the right edge", {499, 100, 120, 40}, true},
        {"one row over the top edge", {200, 11, 120, 40}, true},
        {"one row over the bottom edge", {200, 249, 120, 40}, true},
        {"ending at the left edge", {-20, 100, 120, 40}, false},
        {"starting at the right edge", {500, 100, 120, 40}, false},
        {"ending at the top edge", {200, 10, 120, 40}, false},
        {"starting at the bottom edge", {200, 250, 120, 40}, false},
        {"ending a hair past the left edge, no whole pixel in", {-20.4f, 100, 120.6f, 40}, false},
        {"far beside the screen", {1500, 100, 120, 40}, false},
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 600, 300, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    ASSERT_TRUE(renderer) << SDL_GetError();
    Log log;
    {
        SceneDrawer drawer(renderer, TF_DATA_DIR, log);
        TextCache texts(renderer, log);
        ASSERT_TRUE(texts.available()) << "no font (is fonts-dejavu-core there?)";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            DrawList list;
            list.clip = clip;
            DrawStep text;
            text.kind = DrawStep::Kind::Text;
            text.dst = c.box;
            text.textSize = 60;  // taller than the box: set smaller, filling it
            text.text = "MMMMMMMM";
            list.steps.push_back(text);
            drawer.render(list);
            drawer.endFrame();
            EXPECT_EQ(drawer.texts().kept(), c.set ? 1u : 0u);

            // What a text left out would have shown, set after all: nothing.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_RenderClear(renderer);
            SDL_RenderSetClipRect(renderer, &clip);
            texts.draw(text.text, text.textSize, text.colour, text.dst);
            texts.endFrame();
            SDL_RenderFlush(renderer);
            if (!c.set) {
                EXPECT_FALSE(letterIn(target, clip));
            }
        }
        drawer.endFrame();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tf
