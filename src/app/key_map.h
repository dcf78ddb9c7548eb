#pragma once
/// Which keys and gamepad buttons press which on-screen control. A key press is a
/// finger going down on the control, the release is the finger lifted over it (so the
/// control's click follows), and the game logic cannot tell the two apart. The file is
/// assets/keymap.json (format in README.md, "Keys"); without it the defaults below
/// apply. Keys also reach the raw keyboard input (axis "Horizontal", key-downs) as they
/// are, whatever the map says.

#include <string>
#include <vector>

#include "app/ui_layout.h"

namespace tf {

class Object;
class Scene;

struct KeyAction {
    std::string name;
    /// SDL key names: "Left", "A", "Space", "1", "Escape".
    std::vector<std::string> keys;
    /// SDL game controller button names ("a", "dpleft", "start"), plus "stickleft" and
    /// "stickright" for the left stick pushed past half way.
    std::vector<std::string> pad;
    /// The controls it presses, first match wins: an object path with a slash
    /// ("Canvas/Jump"), an object name, or "op:[component.]operation[:arg]" for the
    /// shown button bound to that operation (any of its down, up or click bindings).
    std::vector<std::string> widgets;
    /// Raw keys ("Escape") a gamepad button of this action also presses.
    std::vector<std::string> input;
};

class KeyMap {
public:
    /// The built-in map, the same as the shipped assets/keymap.json.
    static const char* const kDefaults;
    KeyMap();
    /// Replaces the map by a JSON document; false with `error` set (one line naming
    /// the action) when it is broken, leaving the map as it was.
    bool parse(const std::string& text, std::string& error);
    std::vector<KeyAction> actions;
};

/// The shown, active button `a` presses in `s`, or null: the first of its `widgets` that
/// is shown with its centre on `screen`; while a dialog is open, only a button inside it
/// (ui_layout.h). So the arrows turn the music volume when no arrow is there to press.
Object* actionWidget(const Scene& s, const KeyAction& a, const UiScreen& screen = {});

}  // namespace tf
