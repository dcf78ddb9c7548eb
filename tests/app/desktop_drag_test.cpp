// The mouse dragging a draggable button through the desktop's SDL events: the press says
// where it took hold, each move with the button held says where it is now, in reference
// pixels of the screen's safe area, whatever the window's size; moves of a free mouse or
// over a plain button drag nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/desktop_input.h"
#include "app/ui_layout.h"
#include "app/viewport.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {
namespace {

struct DragWindow {
    DragWindow() : game(Services{}), input(game, KeyMap{}) {
        Scene& s = game.replaceScene(std::make_unique<Scene>(game, -1, "drag"));
        knob = &make(s, "Knob", {200, 200}, true);
        plain = &make(s, "Plain", {600, 200}, false);
        game.frame(1.0f / 60);
    }
    static Object& make(Scene& s, const char* name, Vec2 at, bool draggable) {
        Object& o = s.create(name);
        o.addButton().draggable = draggable;
        UiRect& r = o.addUi();
        r.anchor = {0, 0};
        r.offset = at;
        return o;
    }
    /// A mouse event at window pixels of a 1920 × 1080 window.
    void mouse(Uint32 type, int x, int y, Uint32 held = SDL_BUTTON_LMASK) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = held;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.handle(e, vp, 1920, 1080, 1920, 1080);
        game.frame(1.0f / 60);
    }
    Game game;
    DesktopInput input;
    Viewport vp = Viewport::fit(1920, 1080);
    Object* knob = nullptr;
    Object* plain = nullptr;
};

TEST(DesktopDrag, TheMouseHeldOnADraggableButtonDragsIt) {
    DragWindow w;
    // (200, 200) reference pixels is (300, 780) in a 1920 × 1080 window.
    w.mouse(SDL_MOUSEBUTTONDOWN, 310, 780);
    EXPECT_EQ(w.knob->button()->pressed, 1);
    EXPECT_NEAR(w.knob->button()->dragAt.x, 206.67f, 0.01f) << "where it took hold";
    w.mouse(SDL_MOUSEMOTION, 900, 300);
    // Counted from the safe area's bottom left, where the knob is anchored: the bottom
    // margin is not in it.
    EXPECT_NEAR(w.knob->button()->dragAt.x, 600, 0.01f);
    EXPECT_NEAR(w.knob->button()->dragAt.y, 520 - kMinBottomMargin, 0.01f);
    EXPECT_EQ(w.knob->button()->dragScreen, (Vec2{1280, kUiHeight - kMinBottomMargin}));
    w.mouse(SDL_MOUSEBUTTONUP, 900, 300);
    EXPECT_EQ(w.knob->button()->pressed, 0);
    // Lifted: the mouse moves freely.
    w.mouse(SDL_MOUSEMOTION, 1500, 300, 0);
    w.mouse(SDL_MOUSEMOTION, 1500, 300);
    EXPECT_NEAR(w.knob->button()->dragAt.x, 600, 0.01f) << "nothing holds it";
}

TEST(DesktopDrag, APlainButtonIsNotDragged) {
    DragWindow w;
    w.mouse(SDL_MOUSEBUTTONDOWN, 900, 780);
    ASSERT_EQ(w.plain->button()->pressed, 1);
    w.mouse(SDL_MOUSEMOTION, 300, 780);
    EXPECT_EQ(w.plain->button()->dragAt, (Vec2{}));
    EXPECT_EQ(w.knob->button()->dragAt, (Vec2{})) << "the pointer holds the plain one";
    EXPECT_EQ(w.plain->button()->pressed, 1) << "its press goes on";
}

}  // namespace
}  // namespace tf
