// The desktop drawing of real scenes of the row, without a display: the main menu as the
// player first sees it, and after the level selection has slid in; and their controls
// played with keys, the mouse and fingers.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "app/desktop.h"
#include "app/desktop_input.h"
#include "app/focus_pause.h"
#include "app/ui_layout.h"
#include "app/viewport.h"
#include "hero/anakarakterkontrol.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/scene_loader.h"
#include "host/sprite.h"
#include "host/widgets.h"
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
    EXPECT_NEAR(panels->localPosition().x, -1400, 1) << "the slide clip moved the panels";
    EXPECT_GE(colours(second, w, h), 3);
    fs::remove(second);
}

// The level canvas every level includes, played with keys, the mouse and focus changes.
// Level 5 with nothing but the level's canvas (its controls and the pause panel), with
// both lives there.
void openLevelCanvas(testing::Fixture& f) {
    f.store().setText("canbir", "var");
    f.store().setText("caniki", "var");
    const auto doc = nlohmann::json::parse(R"({"include": ["templates/level_canvas.json"],
                                               "objects": [{"template": "LevelCanvas"}]})");
    auto s = std::make_unique<Scene>(f.game(), 5, "Level5");
    std::string error;
    ASSERT_TRUE(f.loader().buildFromJson(*s, doc, "level", error)) << error;
    f.game().replaceScene(std::move(s));
    f.run(1);
}

TEST(DesktopSceneInput, PauseKeyMouseAndFocusOnTheLevelCanvas) {
    testing::Fixture f;
    ASSERT_NO_FATAL_FAILURE(openLevelCanvas(f));
    const auto paused = [&] { return f.game().time().timeScale == 0; };

    DesktopInput in(f.game(), KeyMap{});
    in.keyDown("P");
    in.keyUp("P");
    f.run(3);
    EXPECT_TRUE(paused()) << "P taps the pause button";
    in.keyDown("Escape");
    in.keyUp("Escape");
    f.run(1);
    EXPECT_FALSE(paused()) << "with the panel up the same key taps resume";

    // The mouse on the pause button in a 1920 × 1200 window: 16:10 is filled, so the
    // screen is 1152 reference pixels wide and the button sits at its top right.
    const Viewport vp = Viewport::fit(1920, 1200);
    Object& stop = f.obj("Canvas/StopButton");
    const Vec2 at = vp.fromUi({1152 - 60, 720 - 60});
    EXPECT_EQ(vp.y, 0);
    EXPECT_FLOAT_EQ(vp.ui.width, 1152);
    in.setScreen(vp.ui);
    in.pointerDown(-1, vp.toUi(at.x, at.y));
    f.run(1);
    EXPECT_EQ(stop.button()->pressed, 1);
    in.pointerUp(-1, vp.toUi(at.x, at.y));
    f.run(3);
    EXPECT_TRUE(paused());
    f.click("Canvas/Buttons/Resume");
    f.run(1);
    ASSERT_FALSE(paused());

    // Sending the window to the background brings the pause panel up at once.
    FocusPause focus;
    focus.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, f.game());
    f.run(1);
    EXPECT_TRUE(paused());
}

// Level 2 as a player first meets it, once the camera's opening flight has handed the
// hero over, with the sound on (the jump sound counts the jumps).
void openLevel2(testing::Fixture& f) {
    f.store().setText("canbir", "var");
    f.store().setText("caniki", "var");
    f.store().setInt("soundon", 1);
    f.loadScene("2");
    f.runSeconds(6.5f);
}

int jumps(testing::Fixture& f) {
    int n = 0;
    for (const std::string& clip : f.obj("anakarakter").audio()->oneShots())
        n += clip == "sfx/jump";
    return n;
}

TEST(DesktopSceneInput, OnALevelAKeyHeldJumpsOnceAsItGoesDown) {
    testing::Fixture f;
    ASSERT_NO_FATAL_FAILURE(openLevel2(f));
    DesktopInput in(f.game(), KeyMap{});
    const Body& body = *f.obj("anakarakter").body();
    in.keyDown("Space");
    in.beforeFrame();
    f.run(3);
    EXPECT_EQ(jumps(f), 1) << "the jump comes with the key going down";
    EXPECT_GT(body.velocity().y, 1);
    // Held through the whole jump and the landing: no second jump.
    f.runSeconds(3);
    EXPECT_EQ(jumps(f), 1);
    EXPECT_NEAR(body.velocity().y, 0, 0.1) << "back on the ground";
    in.keyUp("Space");
    f.run(3);
    EXPECT_EQ(jumps(f), 1) << "the release adds nothing";
    in.keyDown("W");
    in.keyUp("W");
    f.run(3);
    EXPECT_EQ(jumps(f), 2);
}

TEST(DesktopSceneInput, OnALevelAFingerSlidesFromArrowToArrowAndKeysHideTheControls) {
    testing::Fixture f;
    ASSERT_NO_FATAL_FAILURE(openLevel2(f));
    DesktopInput in(f.game(), KeyMap{});
    const auto centre = [&](const char* path) {
        return widgetFrame(&f.obj(path), UiScreen{}).center;
    };
    const auto& hero = f.comp<anakarakterkontrol>("anakarakter");
    in.pointerDown(1, centre("Controls/left"));
    f.run(1);
    EXPECT_EQ(hero.motion.horizontal, -1);
    in.pointerDrag(1, centre("Controls/right"));
    f.run(1);
    EXPECT_EQ(hero.motion.horizontal, 1) << "the left arrow let go, the right one took the finger";
    in.pointerDrag(1, centre("Controls/jump"));
    f.run(3);
    EXPECT_EQ(hero.motion.horizontal, 0);
    EXPECT_EQ(jumps(f), 1) << "sliding onto jump jumps";
    in.pointerUp(1, centre("Controls/jump"));

    // Keys hide the seven touch controls; the hearts, stars, lives and pause stay.
    in.keyDown("Right");
    f.run(1);
    for (const char* c : {"left", "right", "jump", "attack", "wizard", "crow", "wolf"})
        EXPECT_FALSE(widgetDrawn(f.obj(std::string("Controls/") + c))) << c;
    for (const char* c : {"Controls/yildiz", "Controls/lives", "Canvas/StopButton"})
        EXPECT_TRUE(widgetDrawn(f.obj(c))) << c;
    EXPECT_EQ(f.obj("Controls/right").button()->pressed, 1) << "the key pressed the hidden arrow";
    in.keyUp("Right");
    in.pointerDown(2, {640, 360});
    EXPECT_TRUE(widgetDrawn(f.obj("Controls/jump"))) << "the next touch brings them back";
}

// A phone's browser at three pixels per CSS pixel: the mouse comes in window coordinates
// (844 × 390), the picture and its viewport are in output pixels (2532 × 1170).
TEST(DesktopSceneInput, TheMouseLandsOnItsButtonOnAHighDensityScreen) {
    testing::Fixture f;
    ASSERT_NO_FATAL_FAILURE(openLevelCanvas(f));

    DesktopInput in(f.game(), KeyMap{});
    const Viewport vp = Viewport::fit(2532, 1170);
    // The pause button, in output pixels: a 19.5:9 screen is 1558 reference pixels wide.
    const Vec2 out = vp.fromUi({vp.ui.width - 60, 720 - 60});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(out.x / 3);
    e.button.y = static_cast<int>(out.y / 3);
    in.handle(e, vp, 844, 390, 2532, 1170);
    f.run(1);
    EXPECT_EQ(f.obj("Canvas/StopButton").button()->pressed, 1);
    e.type = SDL_MOUSEBUTTONUP;
    in.handle(e, vp, 844, 390, 2532, 1170);
    f.run(3);
    EXPECT_EQ(f.game().time().timeScale, 0) << "the click paused the game";
}

// Level 2's controls drawn offscreen at 16:9 and at a 20:9 phone's size: each control is
// drawn where the layout puts it, at the real edges of the window (no bars beside them).
TEST(DesktopSceneShot, LevelControlsAreDrawnAtTheEdgesOf16To9And20To9) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        testing::Fixture f;
        f.store().setText("canbir", "var");
        f.store().setText("caniki", "var");
        f.loadScene("2");
        f.obj("Controls").setActive(true);
        // Only the widgets are drawn over the camera's background, so that each shows.
        for (const auto& o : f.scene().objects())
            if (o->sprite() && !o->ui()) o->sprite()->enabled = false;
        DesktopOptions o;
        o.offscreen = true;
        o.width = w;
        o.height = h;
        o.screenshotFile =
            (fs::temp_directory_path() / ("tf_controls_" + std::to_string(::getpid()) + ".png"))
                .string();
        ASSERT_EQ(runDesktop(f.game(), o), 0);
        SDL_Surface* raw = IMG_Load(o.screenshotFile.c_str());
        ASSERT_TRUE(raw);
        SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        fs::remove(o.screenshotFile);
        const auto at = [&](int x, int y) {
            SDL_Color c;
            SDL_GetRGBA(static_cast<const Uint32*>(pic->pixels)[y * pic->pitch / 4 + x],
                        pic->format, &c.r, &c.g, &c.b, &c.a);
            return c;
        };
        const SDL_Color bg = at(w / 2, h / 2);  // the world's background in the middle
        EXPECT_FALSE(bg.r == 0 && bg.g == 0 && bg.b == 0);
        EXPECT_TRUE(at(1, h / 2).r == bg.r && at(w - 2, h / 2).b == bg.b) << w << ": no bars";
        const Viewport vp = Viewport::fit(w, h);
        for (const char* path : {"Controls/left", "Controls/right", "Controls/jump",
                                 "Controls/attack", "Controls/wolf", "Canvas/StopButton"}) {
            const WidgetFrame fr = widgetFrame(&f.obj(path), vp.ui);
            const Vec2 a = vp.fromUi(fr.center - fr.drawnSize() * 0.5f);
            const Vec2 b = vp.fromUi(fr.center + fr.drawnSize() * 0.5f);
            int drawn = 0, all = 0;
            for (int y = static_cast<int>(b.y) + 2; y < static_cast<int>(a.y) - 2; y += 3)
                for (int x = static_cast<int>(a.x) + 2; x < static_cast<int>(b.x) - 2; x += 3) {
                    const SDL_Color c = at(x, y);
                    drawn += c.r != bg.r || c.g != bg.g || c.b != bg.b;
                    ++all;
                }
            EXPECT_GT(drawn, all / 2) << w << "x" << h << " " << path << " at " << a.x;
        }
        SDL_FreeSurface(pic);
    }
}

// The real program with a window, on SDL's offscreen video driver (no display needed):
// the window path (events, window size, present) runs and the picture is written.
TEST(DesktopWindow, ProgramOpensItsWindowAndTakesTheScreenshot) {
    const fs::path file =
        fs::temp_directory_path() / ("tf_window_" + std::to_string(::getpid()) + ".png");
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" TF_GAME_EXE
                            "' --save :memory: --width 640 --height 360 --screenshot '" +
                            file.string() + "' --at 0.3 > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int w = 0, h = 0;
    EXPECT_GE(colours(file.string(), w, h), 3);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    fs::remove(file);
}

}  // namespace
}  // namespace tf
