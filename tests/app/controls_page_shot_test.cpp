// The menu's controls page drawn offscreen: its panel over a backdrop that hides the
// menu, and the preview controls where the stored layout puts them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop.h"
#include "host/ad_service.h"
#include "support/fixture.h"
#include "support/picture.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 640, kH = 360;                // half the reference size: quick to draw
constexpr SDL_Color kBackdrop{18, 23, 41, 255};  // the page's backdrop, 0.07 0.09 0.16
constexpr SDL_Color kPanel{36, 43, 71, 255};     // its tools panel, 0.14 0.17 0.28

struct Shot : testing::Picture {
    explicit Shot(const std::string& file) : Picture(file) { fs::remove(file); }
    /// The colour at reference pixel `p` (y up).
    SDL_Color atUi(Vec2 p) const {
        return at(static_cast<int>(p.x * kW / 1280), static_cast<int>((720 - p.y) * kH / 720));
    }
    /// The share of the square of `half` reference pixels around `c` that is not `c0`.
    float drawnShare(Vec2 c, float half, SDL_Color c0) const {
        int all = 0, drawn = 0;
        for (float y = c.y - half; y < c.y + half; y += 4)
            for (float x = c.x - half; x < c.x + half; x += 4) {
                ++all;
                drawn += !same(atUi({x, y}), c0);
            }
        return all ? static_cast<float>(drawn) / static_cast<float>(all) : 0;
    }
    static bool same(SDL_Color a, SDL_Color b) {
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
    }
};

/// The menu with the controls page open, drawn at 640 × 360.
std::string shootPage(testing::Fixture& f) {
    f.loadScene("AnaMenu");
    f.run(2);
    f.click("Menu/Panels/SettingsPanel/Controls");
    DesktopOptions o;
    o.offscreen = true;
    o.width = kW;
    o.height = kH;
    o.screenshotFile =
        (fs::temp_directory_path() / ("tf_controls_" + std::to_string(::getpid()) + ".png"))
            .string();
    o.screenshotAt = 0.2f;
    EXPECT_EQ(runDesktop(f.game(), o), 0);
    return o.screenshotFile;
}

TEST(ControlsPageShot, ThePageShowsThePreviewWhereTheLayoutPutsIt) {
    const Vec2 jumpHome{1190, 90}, jumpMoved{150, 570};
    {
        ScriptedAdService ads;
        testing::Fixture f;
        f.game().setAds(&ads);
        const Shot p(shootPage(f));
        ASSERT_TRUE(p.s) << IMG_GetError();
        EXPECT_TRUE(Shot::same(p.atUi({400, 190}), kBackdrop)) << "the backdrop hides the menu";
        EXPECT_TRUE(Shot::same(p.atUi({300, 640}), kPanel));
        EXPECT_GT(p.drawnShare(jumpHome, 50, kBackdrop), 0.5f) << "jump in its own place";
        EXPECT_LT(p.drawnShare(jumpMoved, 50, kBackdrop), 0.01f);
    }
    {
        // Jump moved to the top left corner, every control at 70 %.
        ScriptedAdService ads;
        testing::Fixture f;
        f.game().setAds(&ads);
        f.store().setInt("controls.jump.moved", 1);
        f.store().setInt("controls.jump.edgeX", 0);
        f.store().setInt("controls.jump.edgeY", 1);
        f.store().setInt("controls.jump.x", 150);
        f.store().setInt("controls.jump.y", -150);
        f.store().setInt("controls.scale", 70);
        const Shot p(shootPage(f));
        ASSERT_TRUE(p.s);
        EXPECT_LT(p.drawnShare(jumpHome, 50, kBackdrop), 0.01f) << "its old place is empty";
        EXPECT_GT(p.drawnShare(jumpMoved, 34, kBackdrop), 0.5f);
        // 70 % of 110 px: nothing drawn beyond 39 px from its centre.
        EXPECT_LT(p.drawnShare(jumpMoved + Vec2{0, -48}, 6, kBackdrop), 0.01f);
    }
}

}  // namespace
}  // namespace tf
