#pragma once
/// User-interface widgets, logic side. They live on scene objects; the object's active
/// flag shows and hides them, its local scale scales them. Drawn in screen space by
/// the front end from the `UiRect`.

#include <functional>
#include <string>
#include <vector>

#include "host/assets.h"
#include "host/input.h"
#include "host/math.h"

namespace tf {

/// A call bound in scene data: the component `component` on the object at `target`
/// (a path), operation `operation`, with `arg` where the operation takes an int.
struct Binding {
    std::string target;
    std::string component;
    std::string operation;
    int arg = 0;
};

class Button {
public:
    bool interactable = true;
    /// A control of an on-screen pad (the arrows, jump, action): a finger that slides onto
    /// it presses it (its down) and a finger that slides off releases it (its up, no
    /// click). Other buttons keep the finger that went down on them until it lifts, and a
    /// slide never presses them.
    bool slideIn = false;
    /// Raw keys the button holds down while pressed, for scenes whose components read
    /// keys: each press is a key-down in the frame it is delivered in (`tf::Input`), the
    /// release lets the key go.
    std::vector<Key> holdKeys;
    /// Added to the raw axis "Horizontal" while pressed (−1 .. 1, 0 for none).
    float axis = 0;
    std::vector<Binding> onClick;
    std::vector<Binding> onDown;
    std::vector<Binding> onUp;
    /// Extra click listeners added by code at run time (e.g. the advert button).
    std::vector<std::function<void()>> listeners;
    /// Clicks delivered, for tests and the dump.
    int clickCount = 0;
    /// Pointers currently down on this button (pressed look).
    int pressed = 0;

    /// A draggable button follows the pointer that holds it: each move of that pointer is
    /// a `Game::pointerDrag`, which sets `dragAt` and `dragScreen` and then runs `onDrag`.
    /// The button does not move by itself; a bound component places it.
    bool draggable = false;
    std::vector<Binding> onDrag;
    /// Where the pointer holding the button is, in reference pixels from the bottom left
    /// of the screen's safe area (y up; where top-level widgets are anchored), as of the
    /// last drag delivered.
    Vec2 dragAt{};
    /// The size of that safe area, in reference pixels (the screen is 720 high and as wide
    /// as the window's shape; insets and the bottom margin come off), so a bound component
    /// can tell the right edge from the left.
    Vec2 dragScreen{1280, 720};
};

class TextLabel {
public:
    /// What is shown. With a `key`, the text of that key in the player's language
    /// (text_table.h), written again when the language changes; without one, the words
    /// the scene data gives. Code may write it at any time.
    std::string text;
    /// The key of the words in the text tables ("menu.play"); empty for literal words.
    std::string key;
    bool enabled = true;
    Color color{};
    float fontSize = 32;  ///< pixels at the reference height of 720
};

class Image {
public:
    SpriteName sprite;
    bool enabled = true;
    Color color{};
};

/// Screen-space placement in reference pixels: 720 high, as wide as the screen's shape
/// makes it (1280 at 16:9). The front end lays it out (src/app/ui_layout.h).
struct UiRect {
    Vec2 anchor{0.5f, 0.5f};  ///< 0..1 of the parent's rectangle, (0, 0) bottom left
    Vec2 offset{};            ///< pixels from the anchor
    Vec2 size{100, 100};      ///< pixels; with `fill`, pixels added to the parent's size
    /// Covers the parent's whole rectangle, whatever its width (the whole screen, under a
    /// notch too, for a top-level widget): a backdrop. The anchor is not used then.
    bool fill = false;
    /// A touch control: not drawn, with everything inside it, while the player uses keys
    /// or a gamepad (`Input::keysInUse`); keys still press it.
    bool touchOnly = false;
    /// A dialog: while it is shown, touches (and keys that press on-screen buttons) reach
    /// only the widgets inside it, and the screen behind it is dimmed.
    bool modal = false;
};

}  // namespace tf
