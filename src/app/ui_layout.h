#pragma once
/// Where widgets sit on screen, in reference pixels: the screen is always 720 high and as
/// wide as its shape makes it (1280 at 16:9, 1600 at 20:9; `UiScreen`), y up, (0, 0) bottom
/// left. A widget's `UiRect` places it in its parent widget's rectangle (the screen for a
/// top-level widget): the anchor is a point of the parent's rectangle, the offset and the
/// object's local position (pixels for widgets, which is what menu clips slide) move it
/// from there. A top-level widget anchors to the screen's safe area (clear of a notch and
/// of the gesture area at the bottom); one that fills its parent covers the whole screen.
/// Local scale scales the widget and everything inside it about the widget's centre, so a
/// panel at scale (0, 0, 0) and its children vanish. A parent without a `UiRect` (a plain
/// "Canvas") adds only its scale.
/// No SDL here: the hit tests are shared by the window and the tests.

#include <vector>

#include "host/math.h"

namespace tf {

class Object;
class Scene;

constexpr float kUiHeight = 720;

struct WidgetFrame {
    Vec2 center{640, kUiHeight / 2};
    Vec2 size{1280, kUiHeight};  ///< before scale
    Vec2 scale{1, 1};            ///< product of local scales, signs kept
    Vec2 drawnSize() const;
    /// False when a scale of 0 hides it.
    bool shown() const { return scale.x != 0 && scale.y != 0; }
    bool contains(Vec2 p) const;
};

/// The screen the widgets are laid out on, in reference pixels. The front end makes one
/// from its window (`Viewport::fit`); the default is the 16:9 screen with no insets.
struct UiScreen {
    float width = 1280;  ///< the height is always `kUiHeight`
    /// Edges that anchors keep clear of: what a notch, a rounded corner or the system's
    /// gesture area may cover.
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    /// All of it, for widgets that fill the screen (backdrops).
    WidgetFrame whole() const;
    /// Inside the insets, for the anchors of top-level widgets.
    WidgetFrame safe() const;
};

/// The frame of `o` on `screen` (the screen's safe area for null, and for an object
/// outside any widget).
WidgetFrame widgetFrame(const Object* o, const UiScreen& screen);
/// True for an object with a `UiRect` that is active, not being removed and not scaled away.
bool widgetShown(const Object& o);
/// True for a shown widget the drawer draws: while the player uses keys or a gamepad
/// (`Input::keysInUse`) touch controls (`UiRect::touchOnly`) and everything inside them
/// are left out. Hit tests and the key map still find them.
bool widgetDrawn(const Object& o);
/// Widget objects in drawing order: roots in scene order, each parent before its
/// children. Only objects active in the hierarchy with a `UiRect`.
std::vector<Object*> widgetsInDrawOrder(const Scene& s);
/// The open dialog: the topmost shown widget whose `UiRect` is modal (the last one in
/// drawing order), or null when none is shown.
const Object* openDialog(const Scene& s);
/// True when a touch may reach `o` while `dialog` is open: `o` is the dialog or lies
/// inside it. Everything is reachable when `dialog` is null.
bool reachable(const Object& o, const Object* dialog);
/// The button a pointer at `p` (reference pixels of `screen`) lands on: the topmost shown
/// image or button under it, then that object or its nearest ancestor with a button. Null
/// when nothing is there or the topmost widget belongs to no button (it swallows the touch).
/// While a dialog is open only its own widgets are looked at: a touch beside it lands
/// on nothing.
Object* buttonAt(const Scene& s, Vec2 p, const UiScreen& screen);

}  // namespace tf
