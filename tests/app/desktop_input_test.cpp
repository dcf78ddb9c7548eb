// Widget placement and hit tests, the key map, and how fingers (pressing, sliding), keys
// and gamepad buttons reach the on-screen controls and the raw keyboard input.
#include "app/desktop_input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/focus_pause.h"
#include "app/key_map.h"
#include "app/ui_layout.h"
#include "app/viewport.h"
#include "host/component.h"
#include "host/fields.h"
#include "host/game.h"
#include "host/input.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {
namespace {

// Builds small scenes of buttons in code and drives them through the desktop input layer, with no
// window opened. Input goes into a DesktopInput as pointer, key, pad or SDL events, a game frame
// follows, and the tests then read the buttons' press and click counts, the keyboard state or a
// written log. Layout, hit tests, the key map file and focus changes are checked on their own.
// Tests that need a scene build their own world, so counts start from zero; the input object
// refers to the world's game and is declared after it.
struct UiWorld {
    UiWorld() : game(Services{}) {
        game.replaceScene(std::make_unique<Scene>(game, -1, "ui"));
        canvas = &scene().create("Canvas");
    }
    Scene& scene() { return *game.scene(); }
    // A button at reference pixel centre `c`, 100 × 100, bound to `op` on its down binding.
    Object& button(const std::string& name, Vec2 c, const std::string& op = "", int arg = 0,
                   Object* parent = nullptr) {
        // Creation order matters to the hit tests: of two overlapping buttons the one created
        // later lies on top.
        Object& o = scene().create(name, parent ? parent : canvas);
        o.addButton();
        if (!op.empty()) o.button()->onDown.push_back({"", "canvascontrolscript", op, arg});
        UiRect& r = o.addUi();
        r.anchor = {0, 0};
        r.offset = c;
        // Inside a parent that has a rectangle, `c` is an offset from the parent's middle. The
        // canvas has no rectangle here, so its buttons keep the bottom left anchor and `c` is a
        // screen position.
        if (parent && parent->ui()) r.anchor = {0.5f, 0.5f};
        return o;
    }
    Game game;
    Object* canvas = nullptr;
};

TEST(DesktopLayout, FramesFollowAnchorsOffsetsPositionAndScale) {
    UiWorld w;
    Object& panel = w.scene().create("Panel", w.canvas);
    UiRect& r = panel.addUi();
    r.anchor = {0.5f, 0.5f};
    r.size = {400, 200};
    Object& child = w.scene().create("Child", &panel);
    UiRect& cr = child.addUi();
    cr.anchor = {1, 1};  // the panel's top right corner
    cr.size = {50, 50};

    EXPECT_EQ(widgetFrame(&panel, UiScreen{}).center, (Vec2{640, 360}));
    // The panel's middle is (640, 360) and its half size (200, 100), so its top right corner,
    // where the child is centred, is (840, 460).
    EXPECT_EQ(widgetFrame(&child, UiScreen{}).center, (Vec2{840, 460}));
    panel.setLocalPosition({-1280, 0, 0});  // a menu slide moves the children with it
    EXPECT_EQ(widgetFrame(&child, UiScreen{}).center, (Vec2{-440, 460}));
    panel.setLocalPosition({});
    panel.setLocalScale({3, 2, 1});  // the exit panel's scale
    // The parent's scale stretches the way to its corner, 200 × 3 = 600 and 100 × 2 = 200, as well
    // as the child's own 50 × 50 size.
    EXPECT_EQ(widgetFrame(&child, UiScreen{}).center, (Vec2{640 + 600, 360 + 200}));
    EXPECT_EQ(widgetFrame(&child, UiScreen{}).drawnSize(), (Vec2{150, 100}));
    panel.setLocalScale({0, 0, 0});
    // A panel scaled to zero hides its children too, although they are active and have a scale of
    // their own. The point tested next is the panel's middle, where the child has collapsed to.
    EXPECT_FALSE(widgetShown(child));
    EXPECT_FALSE(widgetFrame(&child, UiScreen{}).contains({640, 360}));
}

TEST(DesktopLayout, TouchFindsTheTopmostButtonThroughItsChildren) {
    UiWorld w;
    Object& under = w.button("Under", {100, 100});
    Object& over = w.button("Over", {120, 100});
    Object& icon = w.scene().create("Icon", &over);
    icon.addImage();
    icon.addUi().size = {20, 20};
    // The buttons are 100 wide, so Under covers x from 50 to 150 and Over from 70 to 170. At x =
    // 60 there is only Under; at x = 100 they overlap.
    EXPECT_EQ(buttonAt(w.scene(), {60, 100}, UiScreen{}), &under);
    EXPECT_EQ(buttonAt(w.scene(), {100, 100}, UiScreen{}), &over) << "drawn later, on top";
    EXPECT_EQ(buttonAt(w.scene(), {120, 100}, UiScreen{}), &over)
        << "the icon passes the touch to its button";
    EXPECT_EQ(buttonAt(w.scene(), {500, 500}, UiScreen{}), nullptr);

    // A picture over the buttons takes the touch for nobody.
    Object& cover = w.scene().create("Cover", w.canvas);
    cover.addImage();
    cover.addUi().size = {2000, 2000};
    EXPECT_EQ(buttonAt(w.scene(), {100, 100}, UiScreen{}), nullptr);
    cover.setActive(false);
    EXPECT_EQ(buttonAt(w.scene(), {100, 100}, UiScreen{}), &over);
    // Scaling to zero takes a button out of the hit test just as deactivating does, so the touch
    // falls through to the one below.
    over.setLocalScale({0, 0, 0});
    EXPECT_EQ(buttonAt(w.scene(), {100, 100}, UiScreen{}), &under);
}

TEST(DesktopInputRouting, FingersPressAndReleaseTheirOwnButtons) {
    UiWorld w;
    Object& right = w.button("Right", {100, 100}, "SagClick");
    Object& jump = w.button("Jump", {1100, 100}, "sicramakontrol1");
    DesktopInput in(w.game, KeyMap{});
    in.pointerDown(1, {100, 100});
    in.pointerDown(2, {1100, 100});
    w.game.frame(0.02f);
    EXPECT_EQ(right.button()->pressed, 1);
    EXPECT_EQ(jump.button()->pressed, 1);
    // The finger's id, not only its position, ties a release to its press: lifting finger 2 must
    // leave the button held by finger 1 alone.
    in.pointerUp(2, {1100, 100});
    w.game.frame(0.02f);
    EXPECT_EQ(jump.button()->pressed, 0);
    EXPECT_EQ(jump.button()->clickCount, 1);
    EXPECT_EQ(right.button()->pressed, 1) << "the right arrow is still held";
    // Slid off before lifting: the press ends, no click.
    in.pointerUp(1, {600, 400});
    w.game.frame(0.02f);
    EXPECT_EQ(right.button()->pressed, 0);
    EXPECT_EQ(right.button()->clickCount, 0);
}

TEST(DesktopInputRouting, KeysPressTheControlsAndFeedTheKeyboard) {
    UiWorld w;
    Object& right = w.button("Right", {100, 100}, "SagClick");
    Object& pause = w.button("Pause", {1200, 650}, "butonSec", 1);
    Object& resume = w.button("Resume", {640, 360}, "butonSec", 2);
    // Pause and Resume share an operation and differ in its argument. Zero scale stands for the
    // closed panel, so at first the pause key can find only Pause.
    resume.setLocalScale({0, 0, 0});
    DesktopInput in(w.game, KeyMap{});

    in.keyDown("Right");
    in.keyDown("D");  // a second key of the same control does not press it twice
    // beforeFrame comes after the key events and ahead of the frame wherever the horizontal axis
    // is read next. The taps further down, which check clicks and the back key, do without it.
    in.beforeFrame();
    w.game.frame(0.02f);
    EXPECT_EQ(right.button()->pressed, 1);
    EXPECT_FLOAT_EQ(w.game.input().axis("Horizontal"), 1);
    EXPECT_TRUE(w.game.input().keyDown(Key::Right));
    in.keyUp("Right");
    in.beforeFrame();
    w.game.frame(0.02f);
    // D still holds the control, so letting go of Right alone must not end the press. It ends,
    // with its one click, when the last of the two keys goes up.
    EXPECT_EQ(right.button()->pressed, 1);
    in.keyUp("D");
    in.keyDown("Left");
    in.beforeFrame();
    w.game.frame(0.02f);
    EXPECT_EQ(right.button()->pressed, 0);
    EXPECT_EQ(right.button()->clickCount, 1);
    // This world has no left arrow button, so the Left key shows here only in the axis.
    EXPECT_FLOAT_EQ(w.game.input().axis("Horizontal"), -1);

    // P presses the pause button while it shows, the resume button once the panel is up.
    in.keyDown("P");
    // Down and up both arrive before the next frame, and the tap must still count as a full click.
    in.keyUp("P");
    w.game.frame(0.02f);
    EXPECT_EQ(pause.button()->clickCount, 1);
    pause.setActive(false);
    resume.setLocalScale({1, 1, 1});
    in.keyDown("Escape");
    in.keyUp("Escape");
    w.game.frame(0.02f);
    EXPECT_EQ(resume.button()->clickCount, 1);
    EXPECT_TRUE(w.game.input().keyDown(Key::Escape)) << "the back key reaches the game as well";

    // The gamepad's back button is the back key.
    in.padDown("back");
    w.game.frame(0.02f);
    EXPECT_TRUE(w.game.input().keyDown(Key::Escape));
    in.padUp("back");

    // Focus lost while holding: the press ends without a click.
    in.keyDown("Left");
    in.keyDown("Right");
    w.game.frame(0.02f);
    EXPECT_EQ(right.button()->pressed, 1);
    in.releaseAll();
    in.beforeFrame();
    w.game.frame(0.02f);
    EXPECT_EQ(right.button()->pressed, 0);
    // The count runs on over the whole test: this 1 is the click from releasing D earlier, so an
    // unchanged value shows that releaseAll adds none.
    EXPECT_EQ(right.button()->clickCount, 1);
    EXPECT_FLOAT_EQ(w.game.input().axis("Horizontal"), 0);
}

// Writes down the presses (+), releases (-) and clicks (*) of the pad's buttons in the
// order they reach the game: "+L -L +R".
class padlog : public Component {
    TF_COMPONENT(padlog)
public:
    // The three operations take the binding's integer argument, which carries the button's letter
    // as a character code. That lets one component tell the buttons apart without a handler for
    // each.
    void describe(Fields& f) override {
        f.op("press", [this](int b) { add('+', b); });
        f.op("release", [this](int b) { add('-', b); });
        f.op("tap", [this](int b) { add('*', b); });
    }
    std::string text;

private:
    void add(char what, int b) {
        // The space goes before an entry, not after it, so the text has none at its ends and can
        // be compared whole.
        if (!text.empty()) text += ' ';
        text += what;
        text += static_cast<char>(b);
    }
};

// The left and right arrows and jump of a pad, which take a sliding finger, and a menu
// button that does not; each reports to the canvas's padlog.
struct Pad : UiWorld {
    // With buttons 100 wide, the left arrow covers x from 50 to 150 and the right one from 180 to
    // 280, so x = 165 touches neither.
    static constexpr Vec2 kLeft{100, 100}, kRight{230, 100}, kJump{1100, 100}, kMenu{640, 400},
        kGap{165, 100};  ///< between the arrows, on no button
    Pad() {
        // The canvas takes ownership of the component; `log` only points at it and is good for as
        // long as the canvas lives. UiWorld's constructor has already run, so the canvas exists
        // here.
        log = &static_cast<padlog&>(canvas->addComponent(std::make_unique<padlog>()));
        for (auto [letter, at, slide] :
             {std::tuple{'L', kLeft, true}, std::tuple{'R', kRight, true},
              std::tuple{'J', kJump, true}, std::tuple{'M', kMenu, false}}) {
            // No operation is passed to button(), so the pad's buttons carry just the three log
            // bindings added below.
            Button& b = *button(std::string(1, letter), at).button();
            b.slideIn = slide;
            b.onDown.push_back({"Canvas", "padlog", "press", letter});
            b.onUp.push_back({"Canvas", "padlog", "release", letter});
            b.onClick.push_back({"Canvas", "padlog", "tap", letter});
        }
    }
    padlog* log = nullptr;
};

TEST(DesktopInputSlide, FingersSlideBetweenThePadControls) {
    struct Step {
        char kind;  ///< 'd' down, 'm' move, 'u' up
        long long finger;
        Vec2 at;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* log;
    };
    constexpr Vec2 L = Pad::kLeft, R = Pad::kRight, J = Pad::kJump, M = Pad::kMenu, off = Pad::kGap;
    // A click is logged only when the finger lifts on the button it is pressing. In the menu case,
    // M is pressed, the move to jump changes nothing, and lifting over jump gives -M without *M.
    // In the slide case, L lets go over the menu button, J is pressed on arrival, and lifting over
    // the menu gives -J without *J.
    const Case cases[] = {
        {"left to right, lifted there", {{'d', 1, L}, {'m', 1, R}, {'u', 1, R}}, "+L -L +R -R *R"},
        {"an arrow onto jump", {{'d', 1, L}, {'m', 1, J}}, "+L -L +J"},
        {"an arrow off every button", {{'d', 1, L}, {'m', 1, off}, {'u', 1, off}}, "+L -L"},
        {"off and back on", {{'d', 1, L}, {'m', 1, off}, {'m', 1, L}}, "+L -L +L"},
        {"moving on one control presses it once",
         {{'d', 1, J}, {'m', 1, J + Vec2{30, 0}}, {'m', 1, J + Vec2{-30, 20}}},
         "+J"},
        {"two fingers, each its own",
         {{'d', 1, R},
          {'d', 2, J},
          {'m', 2, L},
          {'m', 1, R + Vec2{5, 5}},
          {'u', 2, L},
          {'u', 1, R}},
         "+R +J -J +L -L *L -R *R"},
        {"a menu button keeps its finger", {{'d', 1, M}, {'m', 1, J}, {'u', 1, J}}, "+M -M"},
        {"a slide presses no menu button",
         {{'d', 1, L}, {'m', 1, M}, {'m', 1, J}, {'u', 1, M}},
         "+L -L +J -J"},
        {"down beside an arrow, then onto it", {{'d', 1, off}, {'m', 1, L}}, "+L"},
        {"a finger that is not down", {{'m', 3, L}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pad w;
        DesktopInput in(w.game, KeyMap{});
        for (const Step& s : c.steps) {
            if (s.kind == 'd') in.pointerDown(s.finger, s.at);
            if (s.kind == 'm') in.pointerDrag(s.finger, s.at);
            if (s.kind == 'u') in.pointerUp(s.finger, s.at);
            // A frame after each step lets its bindings run before the next one, so the log keeps
            // the order of the steps.
            w.game.frame(0.02f);
        }
        EXPECT_EQ(w.log->text, c.log);
    }
}

TEST(DesktopInputSlide, AMouseDragsOnlyWithItsButtonHeld) {
    Pad w;
    DesktopInput in(w.game, KeyMap{});
    const Viewport vp;  // 1280 × 720: window pixels are reference pixels, y down
    const auto send = [&](Uint32 type, Vec2 at, Uint32 state = 0, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.state = state;
            e.motion.x = static_cast<int>(at.x);
            // SDL counts y from the top and the layout from the bottom: reference height 100
            // becomes window y 620.
            e.motion.y = static_cast<int>(720 - at.y);
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(720 - at.y);
        }
        in.handle(e, vp, 1280, 720, 1280, 720);
        w.game.frame(0.02f);
    };
    send(SDL_MOUSEMOTION, Pad::kLeft);  // hovering presses nothing
    send(SDL_MOUSEBUTTONDOWN, Pad::kLeft);
    send(SDL_MOUSEMOTION, Pad::kRight, SDL_BUTTON_LMASK);
    // The mouse copy of a touch is no second finger.
    send(SDL_MOUSEMOTION, Pad::kJump, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID);
    send(SDL_MOUSEBUTTONUP, Pad::kRight);
    send(SDL_MOUSEMOTION, Pad::kJump);
    EXPECT_EQ(w.log->text, "+L -L +R -R *R");
}

TEST(DesktopInputRouting, KeysHideTheTouchControlsUntilTheNextTouch) {
    UiWorld w;
    Object& jump = w.button("Jump", {1100, 100}, "sicramakontrol1");
    jump.ui()->touchOnly = true;
    Object& icon = w.scene().create("Icon", &jump);
    icon.addImage();
    icon.addUi();
    Object& pause = w.button("Pause", {1200, 650}, "butonSec", 1);
    DesktopInput in(w.game, KeyMap{});
    const auto drawn = [&] {
        // Names the widgets that would be drawn, in a fixed order, so that one string comparison
        // covers both those shown and those hidden.
        return std::string(widgetDrawn(jump) ? "jump " : "") + (widgetDrawn(icon) ? "icon " : "") +
               (widgetDrawn(pause) ? "pause" : "");
    };
    EXPECT_EQ(drawn(), "jump icon pause") << "touch is what a phone starts with";

    in.keyDown("Space");
    w.game.frame(0.02f);
    EXPECT_EQ(drawn(), "pause") << "the touch control and what is inside it hide";
    EXPECT_EQ(jump.button()->pressed, 1) << "keys still press a hidden control";
    EXPECT_EQ(buttonAt(w.scene(), {1100, 100}, UiScreen{}), &jump) << "and a touch still finds it";
    in.keyUp("Space");
    in.pointerDown(1, {600, 300});  // anywhere, even on no button
    // Checked with no frame in between: the touch itself switches the controls back on.
    EXPECT_EQ(drawn(), "jump icon pause");
    // Lifting the finger frees id 1, which the later press uses again.
    in.pointerUp(1, {600, 300});

    in.padDown("a");
    EXPECT_EQ(drawn(), "pause") << "a gamepad hides them as keys do";
    in.padUp("a");
    in.pointerDown(1, {1100, 100});
    w.game.frame(0.02f);
    EXPECT_EQ(drawn(), "jump icon pause");
    EXPECT_EQ(jump.button()->pressed, 1) << "the touch that brings them back presses too";
}

TEST(DesktopKeyMap, ShippedFileMatchesTheDefaultsAndBrokenFilesAreRejected) {
    KeyMap defaults;
    // Without this, an empty default map and an empty file would agree and the comparison below
    // would prove nothing.
    ASSERT_FALSE(defaults.actions.empty());
    std::ifstream in(std::string(TF_DATA_DIR) + "/assets/keymap.json");
    std::stringstream text;
    text << in.rdbuf();
    KeyMap shipped;
    std::string error;
    ASSERT_TRUE(shipped.parse(text.str(), error)) << error;
    // The loop indexes both lists with one counter, so a difference in length has to stop the test
    // here. Actions are paired by position, which makes their order in the file matter too.
    ASSERT_EQ(shipped.actions.size(), defaults.actions.size());
    for (std::size_t i = 0; i < shipped.actions.size(); ++i) {
        EXPECT_EQ(shipped.actions[i].keys, defaults.actions[i].keys);
        EXPECT_EQ(shipped.actions[i].widgets, defaults.actions[i].widgets);
    }
    struct Case {
        const char* doc;
        const char* says;
    };
    const Case cases[] = {
        {"[]", "expected {\"actions\""},
        {R"({"actions": [{"name": "jump", "keys": "Space"}]})", "action 0 (jump): keys is a list"},
        {R"({"actions": [{"name": "jump"}, {"name": "x", "pad": [3]}]})",
         "action 1 (x): pad holds names"},
    };
    for (const Case& c : cases) {
        // A new map already holds the defaults, so an unchanged count after the failed parse shows
        // that the rejected document did not replace them. In the last case the first action is
        // well formed and the second is not, and the map must still stay whole.
        KeyMap m;
        std::string e;
        EXPECT_FALSE(m.parse(c.doc, e)) << c.doc;
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
        EXPECT_EQ(m.actions.size(), defaults.actions.size())
            << "a broken file leaves the map as it was";
    }
}

// Counts the application pause and resume calls it gets.
class PauseCounter : public Component {
    TF_COMPONENT(PauseCounter)
public:
    void applicationPause() override { ++pauses; }
    void applicationResume() override { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

TEST(DesktopFocus, LosingFocusPausesOnceAndComingBackResumes) {
    UiWorld w;
    // The canvas owns the counter; the reference is kept to read the counts after each frame.
    auto& c = static_cast<PauseCounter&>(w.canvas->addComponent(std::make_unique<PauseCounter>()));
    FocusPause focus;
    // Minimising loses focus as well: one pause. Restoring then focusing: one resume.
    for (Uint8 e : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED,
                    SDL_WINDOWEVENT_FOCUS_LOST})
        focus.windowEvent(e, w.game);
    w.game.frame(0.02f);
    EXPECT_EQ(c.pauses, 1);
    // The window was shown and gained focus before anything was paused, and neither event may
    // count as a resume.
    EXPECT_EQ(c.resumes, 0);
    EXPECT_TRUE(focus.paused());
    for (Uint8 e : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        focus.windowEvent(e, w.game);
    w.game.frame(0.02f);
    // Restoring must not pause again, and of the two events that bring the window back only one
    // may resume.
    EXPECT_EQ(c.pauses, 1);
    EXPECT_EQ(c.resumes, 1);
}

}  // namespace
}  // namespace tf
