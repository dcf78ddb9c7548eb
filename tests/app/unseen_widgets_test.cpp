// Widgets wholly outside the view are left out of the frame's list (the main menu keeps
// its other pages beside the screen: dozens of texts to set and pictures to decode); one
// that reaches into the view by part of a pixel is drawn, and a dialog outside it still
// dims the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/draw_list.h"
#include "app/scene_drawer.h"
#include "app/viewport.h"
#include "host/game.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {
namespace {

TEST(UnseenWidgets, OnlyWidgetsReachingIntoTheViewAreDrawn) {
    // At 640 × 360 a reference pixel is half a window pixel; the widget, 200 × 100
    // reference pixels, sits in the middle of the safe area (its centre at 640, 372: the
    // bottom keeps 24 free) moved by `offset`.
    struct Case {
        const char* what;
        Vec2 offset;
        bool drawn;
        bool modal = false;
    };
    const Case cases[] = {
        {"in the middle", {0, 0}, true},
        {"half a pixel in at the right", {739, 0}, true},
        {"a pixel beside the right edge", {742, 0}, false},
        {"half a pixel in at the left", {-739, 0}, true},
        {"a pixel beside the left edge", {-742, 0}, false},
        {"half a pixel in at the top", {0, 397}, true},
        {"a pixel above the top edge", {0, 400}, false},
        {"half a pixel in at the bottom", {0, -421}, true},
        {"a pixel below the bottom edge", {0, -424}, false},
        {"far beside the screen", {5000, 0}, false},
        {"a dialog beside the screen still dims it", {5000, 0}, false, true},
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        Game game{Services{}};
        SceneDrawer drawer(renderer, TF_DATA_DIR, game.log());
        const Viewport vp = Viewport::fit(640, 360);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Scene& s = game.replaceScene(std::make_unique<Scene>(game, -1, "unseen"));
            Object& canvas = s.create("Canvas");
            Object& w = s.create("Widget", &canvas);
            w.addImage().sprite.name = "nowhere/picture";  // a placeholder's plain fill
            w.addText().text = "Play";
            UiRect& r = w.addUi();
            r.offset = c.offset;
            r.size = {200, 100};
            r.modal = c.modal;
            DrawList list;
            drawer.collect(s, vp, list);
            // The camera's background first, then the dialog's dimming, the widget's
            // picture and its text.
            std::size_t want = 1 + (c.modal ? 1 : 0) + (c.drawn ? 2 : 0);
            EXPECT_EQ(list.steps.size(), want);
            int texts = 0;
            for (const DrawStep& d : list.steps) texts += d.kind == DrawStep::Kind::Text;
            EXPECT_EQ(texts, c.drawn ? 1 : 0);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tf
