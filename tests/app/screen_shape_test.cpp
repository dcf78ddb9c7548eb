// Screens of every shape: the picture fills landscape windows from 4:3 to 21:9, the
// widgets' screen is 720 high and as wide as the window's shape, top-level widgets keep
// clear of the insets and of the bottom margin, backdrops fill the whole screen, and the
// real level controls sit at the real edges and take touches there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/desktop_input.h"
#include "app/key_map.h"
#include "app/ui_layout.h"
#include "app/viewport.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "support/fixture.h"

namespace tf {
namespace {

TEST(ScreenShape, PictureAndReferenceWidthFollowTheWindow) {
    struct Case {
        const char* what;
        int w, h;
        Insets safe;
        int x, y, pw, ph;  // the picture in window pixels
        float width;       // reference width
        bool portrait;
    };
    const Case cases[] = {
        {"16:9", 1280, 720, {}, 0, 0, 1280, 720, 1280, false},
        {"20:9 phone", 2400, 1080, {}, 0, 0, 2400, 1080, 1600, false},
        {"19.5:9 phone", 2340, 1080, {}, 0, 0, 2340, 1080, 1560, false},
        {"4:3 tablet", 1600, 1200, {}, 0, 0, 1600, 1200, 960, false},
        {"square: bars above and below", 1000, 1000, {}, 0, 125, 1000, 750, 960, false},
        {"3:1: bars at the sides", 3000, 1000, {}, 333, 0, 2333, 1000, 1679.76f, false},
        {"portrait phone", 1080, 2400, {}, 0, 795, 1080, 810, 960, true},
        {"notch and home bar do not shrink the picture",
         2532,
         1170,
         {0, 0, 63, 141},
         0,
         0,
         2532,
         1170,
         1558.15f,
         false},
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::fit(c.w, c.h, c.safe);
        EXPECT_EQ(v.x, c.x) << c.what;
        EXPECT_EQ(v.y, c.y) << c.what;
        EXPECT_EQ(v.w, c.pw) << c.what;
        EXPECT_EQ(v.h, c.ph) << c.what;
        EXPECT_NEAR(v.ui.width, c.width, 0.05f) << c.what;
        EXPECT_EQ(v.portrait, c.portrait) << c.what;
        // Reference pixels map back onto the same window pixels.
        const Vec2 corner = v.fromUi({v.ui.width, kUiHeight});
        EXPECT_NEAR(corner.x, v.x + v.w, 0.01f) << c.what;
        EXPECT_NEAR(corner.y, v.y, 0.01f) << c.what;
        const Vec2 back = v.toUi(corner.x, corner.y);
        EXPECT_NEAR(back.x, v.ui.width, 0.01f) << c.what;
    }
}

TEST(ScreenShape, InsetsAndTheBottomMarginKeepAnchorsClear) {
    struct Case {
        const char* what;
        int w, h;
        Insets safe;
        float left, right, top, bottom;  // reference pixels
    };
    const Case cases[] = {
        {"no insets: the gesture margin only", 2400, 1080, {}, 0, 0, 0, kMinBottomMargin},
        // 3 output pixels per CSS pixel: a 47 px notch and a 21 px home bar.
        {"notch left, home bar",
         2532,
         1170,
         {0, 0, 63, 141},
         141 * 720 / 1170.0f,
         0,
         0,
         63 * 720 / 1170.0f},
        {"a small home bar still leaves the margin",
         2400,
         1080,
         {0, 0, 15, 0},
         0,
         0,
         0,
         kMinBottomMargin},
        {"an inset under a bar is no inset", 3000, 1000, {0, 0, 0, 300}, 0, 0, 0, kMinBottomMargin},
        {"a bar below the picture is margin enough", 1000, 1000, {}, 0, 0, 0, 0},
        {"an inset wider than a quarter is held to it",
         2400,
         1080,
         {0, 900, 0, 0},
         0,
         600 * 720 / 1080.0f,
         0,
         kMinBottomMargin},
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::fit(c.w, c.h, c.safe);
        EXPECT_NEAR(v.ui.left, c.left, 0.01f) << c.what;
        EXPECT_NEAR(v.ui.right, c.right, 0.01f) << c.what;
        EXPECT_NEAR(v.ui.top, c.top, 0.01f) << c.what;
        EXPECT_NEAR(v.ui.bottom, c.bottom, 0.01f) << c.what;
    }
}

TEST(ScreenShape, AnchorsUseTheSafeAreaAndFillingUsesAllOfIt) {
    testing::Fixture f;
    f.load(R"({"objects": [
        {"name": "Backdrop", "ui": {"fill": true, "size": [0, 0]}, "image": {}},
        {"name": "Corner", "ui": {"anchor": [1, 0], "offset": [-50, 50], "size": [100, 100]},
         "button": {}},
        {"name": "Panel", "ui": {"anchor": [0.5, 0.5], "size": [400, 200]}, "children": [
            {"name": "Cover", "ui": {"fill": true, "size": [-20, -20]}, "image": {}}]},
        {"name": "Canvas", "scale": [0.5, 0.5, 1], "children": [
            {"name": "Half", "ui": {"fill": true, "size": [0, 0]}, "image": {}}]}]})");
    UiScreen screen;
    screen.width = 1600;
    screen.left = 80;
    screen.bottom = 30;
    const WidgetFrame back = widgetFrame(&f.obj("Backdrop"), screen);
    EXPECT_EQ(back.center, (Vec2{800, 360})) << "under the notch and the margin too";
    EXPECT_EQ(back.size, (Vec2{1600, 720}));
    EXPECT_EQ(widgetFrame(&f.obj("Corner"), screen).center, (Vec2{1550, 80}));
    const WidgetFrame panel = widgetFrame(&f.obj("Panel"), screen);
    EXPECT_EQ(panel.center, (Vec2{80 + 760, 30 + 345})) << "the middle of the safe area";
    const WidgetFrame cover = widgetFrame(&f.obj("Cover"), screen);
    EXPECT_EQ(cover.center, panel.center);
    EXPECT_EQ(cover.size, (Vec2{380, 180})) << "the parent's size plus its own";
    EXPECT_EQ(widgetFrame(&f.obj("Half"), screen).drawnSize(), (Vec2{800, 360}));
    // The backdrop under the corner button takes no touch from it; elsewhere it swallows.
    EXPECT_EQ(buttonAt(f.scene(), {1550, 80}, screen), &f.obj("Corner"));
    EXPECT_EQ(buttonAt(f.scene(), {1590, 5}, screen), nullptr);
    EXPECT_NE(f.loadError(R"({"objects": [{"name": "A", "ui": {"fill": 2}}]})"), "");
}

// Level 2 with its on-screen controls shown (the camera flight would show them later).
void openLevelControls(testing::Fixture& f) {
    f.store().setText("canbir", "var");
    f.store().setText("caniki", "var");
    f.loadScene("2");
    f.obj("Controls").setActive(true);
    f.run(1);
}

TEST(ScreenShape, LevelControlsSitAtTheRealEdgesOfEveryShape) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{1280, 720}, Case{2400, 1080}, Case{2340, 1080}, Case{1600, 1200}}) {
        testing::Fixture f;
        ASSERT_NO_FATAL_FAILURE(openLevelControls(f));
        const Viewport v = Viewport::fit(c.w, c.h);
        const std::string shape = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(v.w, c.w) << shape << ": no bars";
        EXPECT_EQ(v.h, c.h) << shape << ": no bars";
        const auto edges = [&](const char* path) {
            const WidgetFrame fr = widgetFrame(&f.obj(path), v.ui);
            const Vec2 half = fr.drawnSize() * 0.5f;
            return std::array<float, 4>{fr.center.x - half.x, v.ui.width - fr.center.x - half.x,
                                        fr.center.y - half.y, kUiHeight - fr.center.y - half.y};
        };
        // left, right, bottom, top gaps to the screen's edges, whatever its width.
        EXPECT_FLOAT_EQ(edges("Controls/left")[0], 35) << shape;
        EXPECT_FLOAT_EQ(edges("Controls/jump")[1], 35) << shape;
        EXPECT_FLOAT_EQ(edges("Canvas/StopButton")[1], 20) << shape;
        EXPECT_FLOAT_EQ(edges("Canvas/StopButton")[3], 20) << shape;
        for (const char* p : {"Controls/left", "Controls/right", "Controls/jump", "Controls/attack",
                              "Controls/wizard", "Controls/crow", "Controls/wolf"})
            EXPECT_GE(edges(p)[2], kMinBottomMargin + 15) << shape << " " << p;
        // The pause panel's backdrop covers the whole screen.
        f.obj("Canvas/Buttons").setLocalScale({1, 1, 1});
        EXPECT_EQ(widgetFrame(&f.obj("Canvas/Buttons"), v.ui).drawnSize(),
                  (Vec2{v.ui.width, kUiHeight}))
            << shape;
    }
}

// A mouse (or finger) at the real window pixels of the controls of a 20:9 phone presses
// them: the hit test uses the screen's own width, not 1280.
TEST(ScreenShape, TouchesLandOnTheControlsOfA20To9Screen) {
    testing::Fixture f;
    ASSERT_NO_FATAL_FAILURE(openLevelControls(f));
    const Viewport v = Viewport::fit(2400, 1080);
    DesktopInput in(f.game(), KeyMap{});
    struct Case {
        const char* path;
    };
    for (const Case c : {Case{"Controls/left"}, Case{"Controls/jump"}, Case{"Controls/wolf"},
                         Case{"Canvas/StopButton"}}) {
        const Vec2 at = v.fromUi(widgetFrame(&f.obj(c.path), v.ui).center);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        in.handle(e, v, 2400, 1080, 2400, 1080);
        f.run(1);
        EXPECT_EQ(f.obj(c.path).button()->pressed, 1) << c.path << " at " << e.button.x;
        in.releaseAll();
        f.run(1);
    }
    // Near the jump button's far corner, 60 window pixels from the right edge: with a
    // 1280-wide screen fitted into this window that would be a bar.
    EXPECT_EQ(buttonAt(f.scene(), v.toUi(2400 - 60, 1080 - 120), v.ui), &f.obj("Controls/jump"));
}

// The level's clock sits apart from everything else the level shows, on every shape: the
// hearts (the extra heart too), the stars and lives, the pause button, the touch controls,
// both banners and the pause panel's title and buttons.
TEST(ScreenShape, TheLevelClockKeepsClearOfTheHudAndTheBanners) {
    struct Case {
        int w, h;
    };
    for (const Case c :
         {Case{1280, 720}, Case{2400, 1080}, Case{1600, 1200}, Case{854, 480}, Case{2560, 1080}}) {
        testing::Fixture f;
        ASSERT_NO_FATAL_FAILURE(openLevelControls(f));
        f.obj("Canvas/Buttons").setLocalScale({1, 1, 1});
        const Viewport v = Viewport::fit(c.w, c.h);
        const std::string shape = std::to_string(c.w) + "x" + std::to_string(c.h);
        const auto box = [&](const char* path) {
            const WidgetFrame fr = widgetFrame(&f.obj(path), v.ui);
            const Vec2 half = fr.drawnSize() * 0.5f;
            return std::array<float, 4>{fr.center.x - half.x, fr.center.x + half.x,
                                        fr.center.y - half.y, fr.center.y + half.y};
        };
        const auto clock = box("Canvas/Timer");
        EXPECT_GE(clock[0], 0) << shape;
        EXPECT_LE(clock[1], v.ui.width) << shape;
        EXPECT_LE(clock[3], kUiHeight) << shape;
        for (const char* other :
             {"Controls/canyeri",     "Controls/canyeri/h1",   "Controls/canyeri/h2",
              "Controls/canyeri/h3",  "Controls/canyeri/h4",   "Controls/yildiz",
              "Controls/lives",       "Controls/livesIcon",    "Controls/left",
              "Controls/right",       "Controls/jump",         "Controls/attack",
              "Controls/wizard",      "Controls/crow",         "Controls/wolf",
              "Canvas/StopButton",    "Canvas/Finished",       "Canvas/TryAgain",
              "Canvas/Buttons/Title", "Canvas/Buttons/Resume", "Canvas/Buttons/MusicVolume"}) {
            const auto b = box(other);
            const bool apart =
                clock[1] <= b[0] || b[1] <= clock[0] || clock[3] <= b[2] || b[3] <= clock[2];
            EXPECT_TRUE(apart) << shape << ": the clock overlaps " << other;
        }
    }
}

}  // namespace
}  // namespace tf
