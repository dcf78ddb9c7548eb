/*
 * Reads a key map from JSON and finds the button that an action presses in a scene at the moment
 * of asking. The built-in map goes through the same parse as a replacement document. Parsing
 * checks only the shape of the document; key and control names are stored as text, and a control
 * name that fits nothing simply never matches. actionWidget searches the scene afresh on each
 * call, testing the names through matches and bindsOperation, so its answer follows what is shown.
 */
#include "app/key_map.h"

#include <nlohmann/json.hpp>

#include "app/ui_layout.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/scene_json.h"
#include "host/widgets.h"

namespace tf {

// The order inside "widgets" is a preference: "left" presses a button bound to SolClick if one can
// be pressed, and otherwise one that changes the music volume by -10. "back" has no widgets, so
// actionWidget gives null for it and it works through "input" alone.
const char* const KeyMap::kDefaults = R"({
  "actions": [
    {"name": "left", "keys": ["Left", "A"], "pad": ["dpleft", "stickleft"],
     "widgets": ["op:SolClick", "op:VolumeSliders.music:-10"]},
    {"name": "right", "keys": ["Right", "D"], "pad": ["dpright", "stickright"],
     "widgets": ["op:SagClick", "op:VolumeSliders.music:10"]},
    {"name": "effectsQuieter", "keys": ["-"], "pad": ["dpdown"],
     "widgets": ["op:VolumeSliders.effects:-10"]},
    {"name": "effectsLouder", "keys": ["="], "pad": ["dpup"], "widgets": ["op:VolumeSliders.effects:10"]},
    {"name": "jump", "keys": ["Space", "Up", "W"], "pad": ["a"], "widgets": ["op:sicramakontrol1"]},
    {"name": "wizard", "keys": ["1"], "pad": ["leftshoulder"], "widgets": ["op:karakternokontrol1"]},
    {"name": "crow", "keys": ["2"], "pad": ["y"], "widgets": ["op:karakternokontrol2"]},
    {"name": "wolf", "keys": ["3"], "pad": ["rightshoulder"], "widgets": ["op:karakternokontrol3"]},
    {"name": "action", "keys": ["X"], "pad": ["x"],
     "widgets": ["op:wizardattackkontrol1", "op:wolfhowlingkontrol1"]},
    {"name": "pause", "keys": ["P", "Escape"], "pad": ["start"],
     "widgets": ["op:canvascontrolscript.butonSec:1", "op:canvascontrolscript.butonSec:2"]},
    {"name": "back", "pad": ["back", "b"], "input": ["Escape"]}
  ]
})";

// The error text is dropped, so a mistake in kDefaults would show only as a map without actions.
KeyMap::KeyMap() {
    std::string error;
    parse(kDefaults, error);
}

bool KeyMap::parse(const std::string& text, std::string& error) {
    nlohmann::json doc;
    if (!parseJsonText(text, "", doc, error)) return false;
    if (!doc.is_object() || !doc.contains("actions") || !doc["actions"].is_array()) {
        error = "expected {\"actions\": [...]}";
        return false;
    }
    // Actions are collected here and moved into the map only after the last one has passed, which
    // keeps the old map whole on an error.
    std::vector<KeyAction> out;
    for (std::size_t i = 0; i < doc["actions"].size(); ++i) {
        const auto& j = doc["actions"][i];
        const std::string where = "action " + std::to_string(i);
        if (!j.is_object()) {
            error = where + ": expected an object";
            return false;
        }
        KeyAction a;
        // An action without a name is called by its index, counted from 0. Messages give both, as
        // in "action 4 (jump): keys is a list of names".
        a.name = where;
        if (const auto n = j.find("name"); n != j.end()) {
            if (!n->is_string()) {
                error = where + ": name is a text";
                return false;
            }
            a.name = n->get<std::string>();
        }
        // Pairs each field name with the list in `a` that it fills, so the four share one check. A
        // field that is absent leaves its list empty. The pointers lead into `a`, so it may be
        // moved only after this loop.
        for (auto [field, list] :
             {std::pair{"keys", &a.keys}, std::pair{"pad", &a.pad},
              std::pair{"widgets", &a.widgets}, std::pair{"input", &a.input}}) {
            if (!j.contains(field)) continue;
            const auto& v = j[field];
            if (!v.is_array()) {
                error = where + " (" + a.name + "): " + field + " is a list of names";
                return false;
            }
            for (const auto& s : v) {
                if (!s.is_string()) {
                    error =
                        where + " (" + a.name + "): " + field + " holds names, got " + jsonText(s);
                    return false;
                }
                list->push_back(s.get<std::string>());
            }
        }
        out.push_back(std::move(a));
    }
    actions = std::move(out);
    return true;
}

namespace {

bool bindsOperation(const Button& b, const std::string& wanted) {
    // "component.operation:arg", component and arg optional.
    std::string comp, op = wanted;
    // Tells "no argument given", which accepts any argument, from ":0", which accepts only 0.
    bool hasArg = false;
    int arg = 0;
    // The argument is cut off before the component: canvascontrolscript.butonSec:1 gives arg 1,
    // then comp canvascontrolscript and op butonSec. atoi reads text that is not a number as 0.
    if (const auto colon = op.rfind(':'); colon != std::string::npos) {
        hasArg = true;
        arg = std::atoi(op.c_str() + colon + 1);
        op.resize(colon);
    }
    if (const auto dot = op.find('.'); dot != std::string::npos) {
        comp = op.substr(0, dot);
        op = op.substr(dot + 1);
    }
    for (const auto* list : {&b.onDown, &b.onUp, &b.onClick})
        for (const Binding& x : *list)
            if (x.operation == op && (comp.empty() || x.component == comp) &&
                (!hasArg || x.arg == arg))
                return true;
    return false;
}

// For an "op:" candidate the object must have a button, which is used without a test; actionWidget
// checks that first. The prefix is tried before the slash, so an operation is never taken for a
// path.
bool matches(const Object& o, const std::string& candidate) {
    if (candidate.rfind("op:", 0) == 0) return bindsOperation(*o.button(), candidate.substr(3));
    // A candidate with a slash must equal the whole path; one without is compared with the name
    // alone, wherever the object sits.
    if (candidate.find('/') != std::string::npos) return o.path() == candidate;
    return o.name == candidate;
}

}  // namespace

Object* actionWidget(const Scene& s, const KeyAction& a, const UiScreen& screen) {
    if (a.widgets.empty()) return nullptr;
    const std::vector<Object*> all = widgetsInDrawOrder(s);
    // A key presses what a finger could: nothing behind an open dialog, nothing on a
    // menu panel slid off the screen.
    const Object* dialog = openDialog(s);
    // Only the centre of a button is tested against this frame, so one partly off the screen still
    // counts while its centre is on it.
    const WidgetFrame whole = screen.whole();
    // Candidates form the outer loop, so an earlier one wins over a later one wherever their
    // buttons are drawn. Within one candidate the list is walked backwards, so the button drawn
    // last, on top, wins.
    for (const std::string& candidate : a.widgets)
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->button() && widgetShown(**it) && reachable(**it, dialog) &&
                matches(**it, candidate) && whole.contains(widgetFrame(*it, screen).center))
                return *it;
    return nullptr;
}

}  // namespace tf
