// A screen at rest draws the same list of steps frame after frame, so the window can skip
// drawing it (the main menu untouched, a level paused); anything the player would see
// change (a pressed button, a sprite that moves) makes the list differ.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/draw_list.h"
#include "app/scene_drawer.h"
#include "app/viewport.h"
#include "host/object.h"
#include "host/scene.h"
#include "support/fixture.h"

namespace tf {
namespace {

struct Drawer {
    Drawer(Game& game) {
        target = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        if (renderer) drawer = std::make_unique<SceneDrawer>(renderer, TF_DATA_DIR, game.log());
    }
    ~Drawer() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
    DrawList list(Scene& s) {
        DrawList l;
        drawer->collect(s, Viewport::fit(640, 360), l);
        return l;
    }
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneDrawer> drawer;
};

// Level 2 with both lives, a second into its pause panel, paused before the opening camera
// flight leaves the hero (a long level's flight soon has the hero out of sight).
void pauseLevelTwo(testing::Fixture& f) {
    f.store().setText("canbir", "var");
    f.store().setText("caniki", "var");
    f.loadScene("2");
    f.runSeconds(1);
    f.click("Canvas/StopButton");
    f.runSeconds(1);
    ASSERT_EQ(f.game().time().timeScale, 0);
}

TEST(DesktopIdle, ScreensAtRestDrawTheSameListUntilSomethingShows) {
    struct Case {
        const char* what;
        std::function<void(testing::Fixture&)> open;    // brings the screen to rest
        std::function<void(testing::Fixture&)> change;  // something the player would see
    };
    const Case cases[] = {
        {"main menu",
         [](testing::Fixture& f) {
             f.loadScene("AnaMenu");
             f.runSeconds(1);
         },
         [](testing::Fixture& f) { f.down("Menu/Panels/MainPanel/Play"); }},
        {"level 2 paused", pauseLevelTwo,
         [](testing::Fixture& f) { f.down("Canvas/Buttons/Resume"); }},
        {"level 2 paused, the hero moved by code", pauseLevelTwo,
         [](testing::Fixture& f) {
             Object& hero = f.obj("anakarakter");
             hero.setLocalPosition(hero.localPosition() + Vec3{0.5f, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        testing::Fixture f;
        Drawer d(f.game());
        ASSERT_TRUE(d.drawer) << SDL_GetError();
        c.open(f);
        const DrawList first = d.list(f.scene());
        EXPECT_FALSE(first.steps.empty()) << c.what;
        for (int i = 0; i < 30; ++i) {
            f.run(1);
            ASSERT_TRUE(d.list(f.scene()).looksLike(first))
                << c.what << ": frame " << i << " differs";
        }
        c.change(f);
        f.run(1);
        EXPECT_FALSE(d.list(f.scene()).looksLike(first)) << c.what << ": the change does not show";
    }
}

// A camera easing towards its target (a fixed share of the way each frame) ends up moving
// by a float's last digit, back and forth, for ever: that is no change on screen.
TEST(DesktopIdle, AShiftNoScreenShowsIsNoChange) {
    testing::Fixture f;
    Drawer d(f.game());
    ASSERT_TRUE(d.drawer) << SDL_GetError();
    f.store().setText("canbir", "var");
    f.store().setText("caniki", "var");
    f.loadScene("2");
    f.run(2);
    const DrawList first = d.list(f.scene());
    Object& cam = f.obj("Main Camera");
    const Vec3 at = cam.localPosition();
    cam.setLocalPosition({std::nextafter(at.x, 1e9f), std::nextafter(at.y, -1e9f), at.z});
    EXPECT_TRUE(d.list(f.scene()).looksLike(first));
    cam.setLocalPosition(at + Vec3{0.05f, 0, 0});
    EXPECT_FALSE(d.list(f.scene()).looksLike(first)) << "a 20th of a unit shows";
}

}  // namespace
}  // namespace tf
