// The ghost of the time trials is drawn in the player's view: see through and tinted, at
// its own place in the world, under the player's hero where the two meet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/draw_list.h"
#include "app/scene_drawer.h"
#include "app/viewport.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/sprite.h"
#include "support/fixture.h"

namespace tf {
namespace {

// All four channels must match exactly, so a step counts as the ghost's only if the drawer passes
// kGhostTint on unchanged, not mixed with a sprite's own colour.
bool tinted(const DrawStep& s) {
    return s.colour.r == kGhostTint.r && s.colour.g == kGhostTint.g && s.colour.b == kGhostTint.b &&
           s.colour.a == kGhostTint.a;
}

TEST(GhostDrawing, TheGhostIsDrawnSeeThroughAtItsOwnPlace) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        // The ghost comes from a second world run for the same second, so that both heroes show
        // the same picture. The drawer goes at the end of this block, before its renderer is
        // destroyed.
        testing::Fixture player, ghostWorld;
        player.loadScene("2");
        ghostWorld.loadScene("2");
        player.runSeconds(1);
        ghostWorld.runSeconds(1);
        Object& ghost = ghostWorld.obj("anakarakter");
        const float dx = 2;  // units ahead of the player
        ghost.setLocalPosition(ghost.localPosition() + Vec3{dx, 0, 0});

        SceneDrawer drawer(renderer, TF_DATA_DIR, player.game().log());
        const Viewport vp = Viewport::fit(640, 360);
        DrawList without, with;
        // No time passes between the two collections, so the ghost is the only difference between
        // the lists.
        drawer.collect(player.scene(), vp, without);
        drawer.setGhost(&ghost);
        drawer.collect(player.scene(), vp, with);

        int ghostSteps = 0;
        for (const DrawStep& s : without.steps) EXPECT_FALSE(tinted(s));
        std::size_t lastGhost = 0;
        float ghostX = 0;
        for (std::size_t i = 0; i < with.steps.size(); ++i) {
            if (!tinted(with.steps[i])) continue;
            ++ghostSteps;
            lastGhost = i;
            ghostX = with.steps[i].dst.x + with.steps[i].dst.w / 2;
        }
        ASSERT_GT(ghostSteps, 0);
        EXPECT_EQ(with.steps.size(), without.steps.size() + static_cast<std::size_t>(ghostSteps));
        // The player's hero is the same picture, untinted, drawn after the ghost.
        const DrawStep* hero = nullptr;
        // Starting past the last ghost step is what proves the order: a hero drawn earlier would
        // not be found.
        for (std::size_t i = lastGhost + 1; i < with.steps.size() && !hero; ++i)
            if (with.steps[i].kind == DrawStep::Kind::Picture &&
                with.steps[i].texture == with.steps[lastGhost].texture &&
                with.steps[i].src.x == with.steps[lastGhost].src.x &&
                with.steps[i].src.y == with.steps[lastGhost].src.y)
                hero = &with.steps[i];
        ASSERT_TRUE(hero) << "the player's hero comes after the ghost";
        // The view is 360 pixels high and shows twice orthoSize units: at an orthoSize of 5 a unit
        // is 36 pixels, and the ghost belongs 72 pixels to the hero's right.
        const float ppu = 360.0f / (2 * player.obj("Main Camera").camera()->orthoSize);
        EXPECT_NEAR(ghostX - (hero->dst.x + hero->dst.w / 2), dx * ppu, 1.5f);
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tf
