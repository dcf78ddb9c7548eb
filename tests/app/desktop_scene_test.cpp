// The desktop drawing of real scenes of the row, without a display: the main menu as the
// player first sees it, and after the level selection has slid in.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/desktop.h"
#include "support/fixture.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Distinct colours on a coarse grid of the picture (a blank one has one).
int colours(const std::string& file, int& w, int& h) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    w = s->w;
    h = s->h;
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; y += 8)
        for (int x = 0; x < s->w; x += 8)
            seen.insert(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
    SDL_FreeSurface(s);
    return static_cast<int>(seen.size());
}

std::string shoot(Game& game, float at, const std::string& name) {
    DesktopOptions o;
    o.offscreen = true;
    o.width = 640;  // a small picture keeps the software drawing quick
    o.height = 360;
    o.screenshotFile =
        (fs::temp_directory_path() / (name + std::to_string(::getpid()) + ".png")).string();
    o.screenshotAt = at;
    EXPECT_EQ(runDesktop(game, o), 0);
    return o.screenshotFile;
}

TEST(DesktopSceneShot, MainMenuIsDrawnAndItsPanelsSlide) {
    testing::Fixture f;
    f.loadScene("AnaMenu");
    const std::string first = shoot(f.game(), 0.5f, "tf_menu_");
    int w = 0, h = 0;
    EXPECT_GE(colours(first, w, h), 3) << "the menu picture is blank";
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    fs::remove(first);

    // "Play" asks for the level selection: the menu's controller slides the panels left.
    Object* play = f.scene().byPath("Menu/Panels/MainPanel/Play");
    Object* panels = f.scene().byPath("Menu/Panels");
    ASSERT_TRUE(play && panels);
    f.game().click(*play);
    const std::string second = shoot(f.game(), 1.5f, "tf_levels_");
    EXPECT_NEAR(panels->localPosition().x, -1280, 1) << "the slide clip moved the panels";
    EXPECT_GE(colours(second, w, h), 3);
    fs::remove(second);
}

}  // namespace
}  // namespace tf
