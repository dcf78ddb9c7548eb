/*
 * Turns the text of an input script into a list of events sorted by time. loadInputScript reads
 * the file and passes its text to parseInputScript, which cuts it into lines, splits each with
 * tokenize, reads the time itself and leaves the action word and its arguments to parseAction. The
 * helpers report a bare message, and parseInputScript puts the file name and line number in front
 * of it. The first bad line ends the parse, and the caller's list is filled only after the last
 * line has passed. Objects, components and fields are taken as plain names here, not looked up in
 * a game.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/file_read.h"
#include "host/number_text.h"

namespace tf {

namespace {

// The text no longer has its quotes, so the flag is what tells "5" from 5; a time must be
// unquoted. An empty pair of quotes makes a token with empty text that still counts as an
// argument.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits one line into words; a word in double quotes may hold spaces and '#'.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a blank, so lines ending in CR LF parse like those ending in
        // LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There is no escape character: the next quote ends the word. For an empty pair, end
            // is i + 1 and the length end - i - 1 is 0.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "a quote is not closed";
                return false;
            }
            out.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
        } else {
            // A bare word also ends at a quote, so a"b c" gives two tokens, a and b c. The first
            // character is already known not to be a stop character, so end moves at least one
            // step and the outer loop cannot stall.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r' && line[end] != '"')
                ++end;
            out.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return true;
}

// One leading plus is dropped and a second one refused: +1200 gives 1200, while ++5 and a lone +
// fail. Infinities and NaN are refused here because callers depend on it: NaN would slip through
// range tests such as v < -1 || v > 1, and as a time it would break the ordering of the sort.
// `out` is written only on success.
bool parseNumber(const std::string& s, double& out) {
    std::string_view v = s;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty() || v.front() == '+') return false;
    double parsed = 0;
    if (!parseDecimal(v, parsed) || !std::isfinite(parsed)) return false;
    out = parsed;
    return true;
}

// from_chars takes a minus but no plus, so a plus is removed first. The whole word must be used
// up, which refuses 4x and 1.5, and a number too large for int fails through ec. After a false
// return `out` may still have changed (4x stores 4), so it must not be used.
bool parseInt(const std::string& s, int& out) {
    std::string_view v = s;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return !v.empty() && ec == std::errc() && ptr == v.data() + v.size();
}

std::string knownKeys() {
    std::string list;
    for (int k = 0;; ++k) {
        const char* name = keyName(static_cast<Key>(k));
        if (!name) break;
        if (!list.empty()) list += ", ";
        list += name;
        // Tested after the name is added, so N9 itself is listed. The walk goes by numeric value
        // from 0, so a key numbered after N9 would not appear in the message.
        if (static_cast<Key>(k) == Key::N9) break;
    }
    return list;
}

// Fills `e` from the words after the time; false with `error` set.
bool parseAction(const std::vector<Token>& t, InputEvent& e, std::string& error) {
    const std::string& action = t[1].text;
    // Needs at least two tokens, time and action, or the unsigned subtraction wraps;
    // parseInputScript checks this before the call. For 0.5 click Canvas/Play there are three
    // tokens, so args is 1 and arg(0) is the path.
    const std::size_t args = t.size() - 2;
    auto arg = [&](std::size_t i) -> const std::string& { return t[2 + i].text; };
    // Has to pass before arg(i) is used, since arg does not check its index. The usage text
    // follows either "needs" or "takes only", so it must read well after both.
    auto wantArgs = [&](std::size_t lo, std::size_t hi, const char* usage) {
        if (args >= lo && args <= hi) return true;
        error = action + " " + (args < lo ? "needs " : "takes only ") + usage;
        return false;
    };

    if (action == "down" || action == "up" || action == "click") {
        e.kind = action == "down" ? InputEvent::Kind::Down
                 : action == "up" ? InputEvent::Kind::Up
                                  : InputEvent::Kind::Click;
        if (!wantArgs(1, 1, "an object path (put a path with spaces in quotes)")) return false;
        e.path = arg(0);
        // A quoted empty word passes the argument count, so it has to be caught separately.
        if (e.path.empty()) {
            error = action + " needs an object path, not an empty one";
            return false;
        }
        return true;
    }
    if (action == "key") {
        e.kind = InputEvent::Kind::Key;
        if (!wantArgs(1, 1, "a key name")) return false;
        if (!keyFromName(arg(0), e.key)) {
            error = "unknown key \"" + arg(0) + "\" (known: " + knownKeys() + ")";
            return false;
        }
        return true;
    }
    if (action == "axis") {
        e.kind = InputEvent::Kind::Axis;
        if (!wantArgs(2, 2, "an axis name and a value: axis Horizontal -1")) return false;
        if (arg(0) != "Horizontal") {
            error = "unknown axis \"" + arg(0) + "\" (the game has only Horizontal)";
            return false;
        }
        double v = 0;
        // The range is tested on the double, before narrowing: 1.00000001 is refused although it
        // would round to 1 as a float.
        if (!parseNumber(arg(1), v) || v < -1 || v > 1) {
            error = "axis value \"" + arg(1) + "\" is not a number from -1 to 1";
            return false;
        }
        e.axis = arg(0);
        e.value = static_cast<float>(v);
        return true;
    }
    if (action == "call") {
        e.kind = InputEvent::Kind::Call;
        if (!wantArgs(3, 4,
                      "an object path, a component type, an operation and an optional integer"))
            return false;
        e.path = arg(0);
        e.component = arg(1);
        e.operation = arg(2);
        if (e.path.empty() || e.component.empty() || e.operation.empty()) {
            error = "call needs a non-empty object path, component type and operation";
            return false;
        }
        // With three arguments e.arg keeps its default of 0. With four, as in call Canvas
        // canvascontrolscript kod 4, the last word must be an integer that fits an int.
        if (args == 4 && !parseInt(arg(3), e.arg)) {
            error = "call argument \"" + arg(3) + "\" is not a whole number";
            return false;
        }
        return true;
    }
    // Pause and resume are two kinds rather than one kind with a flag, so the kind is set only
    // once the argument is known.
    if (action == "app") {
        if (!wantArgs(1, 1, "pause or resume")) return false;
        if (arg(0) == "pause") {
            e.kind = InputEvent::Kind::AppPause;
        } else if (arg(0) == "resume") {
            e.kind = InputEvent::Kind::AppResume;
        } else {
            error = "app needs pause or resume, not \"" + arg(0) + "\"";
            return false;
        }
        return true;
    }
    if (action == "network") {
        e.kind = InputEvent::Kind::Network;
        if (!wantArgs(1, 1, "on or off")) return false;
        if (arg(0) != "on" && arg(0) != "off") {
            error = "network needs on or off, not \"" + arg(0) + "\"";
            return false;
        }
        e.on = arg(0) == "on";
        return true;
    }
    if (action == "clock") {
        e.kind = InputEvent::Kind::Clock;
        if (!wantArgs(1, 1, "a jump in seconds: clock +1200")) return false;
        // Any finite number is accepted, negative or zero included; there is no range as there is
        // for a frame.
        if (!parseNumber(arg(0), e.seconds)) {
            error = "clock jump \"" + arg(0) + "\" is not a number of seconds (e.g. +1200 or -60)";
            return false;
        }
        return true;
    }
    if (action == "dump") {
        e.kind = InputEvent::Kind::Dump;
        if (!wantArgs(1, 1, "a file name (put a name with spaces in quotes)")) return false;
        e.path = arg(0);
        if (e.path.empty()) {
            error = "dump needs a file name, not an empty one";
            return false;
        }
        return true;
    }
    if (action == "frame") {
        e.kind = InputEvent::Kind::Frame;
        if (!wantArgs(1, 1, "its length in seconds: frame 0.5")) return false;
        // Both limits are allowed values, so frame 86400 passes. A zero or negative length is
        // refused by the lower limit.
        if (!parseNumber(arg(0), e.seconds) || e.seconds < kMinScriptFrame ||
            e.seconds > kMaxScriptFrame) {
            error = "frame length \"" + arg(0) + "\" is not a number of seconds from " +
                    shortestText(static_cast<float>(kMinScriptFrame)) + " to " +
                    shortestText(static_cast<float>(kMaxScriptFrame));
            return false;
        }
        return true;
    }
    if (action == "set") {
        e.kind = InputEvent::Kind::Set;
        if (!wantArgs(4, 4, "an object path, a component type, a field and a value")) return false;
        e.path = arg(0);
        e.component = arg(1);
        e.field = arg(2);
        e.text = arg(3);
        // The value is left out of this test: an empty quoted value is passed on as empty text.
        if (e.path.empty() || e.component.empty() || e.field.empty()) {
            error = "set needs a non-empty object path, component type and field";
            return false;
        }
        return true;
    }
    if (action == "velocity") {
        e.kind = InputEvent::Kind::Velocity;
        if (!wantArgs(3, 3, "an object path and two speeds: velocity anakarakter 0 12"))
            return false;
        e.path = arg(0);
        if (e.path.empty()) {
            error = "velocity needs an object path, not an empty one";
            return false;
        }
        double v[2] = {0, 0};
        // The path is arg(0), so the speeds are arg(1) and arg(2): velocity anakarakter 0 12 gives
        // v = {0, 12}. The event gets its velocity only after both have passed.
        for (int i = 0; i < 2; ++i) {
            if (!parseNumber(arg(1 + i), v[i]) || std::fabs(v[i]) > kMaxScriptSpeed) {
                // The limit is cast to an integer because to_string of a double would print
                // 100000.000000.
                error = "velocity \"" + arg(1 + i) +
                        "\" is not a number of units per second from " +
                        std::to_string(-static_cast<long long>(kMaxScriptSpeed)) + " to " +
                        std::to_string(static_cast<long long>(kMaxScriptSpeed));
                return false;
            }
        }
        e.velocity = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        return true;
    }
    // Each block above returns, so this is reached only by a word that none of them knows. A new
    // action needs its own block, its word in this list and a case in actionName.
    error = "unknown action \"" + action +
            "\" (expected down, up, click, key, axis, call, app, network, clock, dump, frame, "
            "set or velocity)";
    return false;
}

}  // namespace

const char* actionName(InputEvent::Kind k) {
    switch (k) {
        case InputEvent::Kind::Down:
            return "down";
        case InputEvent::Kind::Up:
            return "up";
        case InputEvent::Kind::Click:
            return "click";
        case InputEvent::Kind::Key:
            return "key";
        case InputEvent::Kind::Axis:
            return "axis";
        case InputEvent::Kind::Call:
            return "call";
        case InputEvent::Kind::AppPause:
            return "app pause";
        case InputEvent::Kind::AppResume:
            return "app resume";
        case InputEvent::Kind::Network:
            return "network";
        case InputEvent::Kind::Clock:
            return "clock";
        case InputEvent::Kind::Dump:
            return "dump";
        case InputEvent::Kind::Frame:
            return "frame";
        case InputEvent::Kind::Set:
            return "set";
        case InputEvent::Kind::Velocity:
            return "velocity";
    }
    // Reached only by a value that is no named kind; the switch has no default, so compilers that
    // check enum switches can point out a missing case.
    return "?";
}

bool parseInputScript(std::string_view text, const std::string& file, InputScript& out,
                      std::string& error) {
    // The name is set and the old events dropped before parsing, so a failed parse leaves a named
    // script without events.
    out.file = file;
    out.events.clear();
    std::vector<InputEvent> events;
    int lineNo = 0;
    std::size_t at = 0;
    // A last line without a newline ends at text.size(), which makes `at` one larger and stops the
    // loop. Text that ends in a newline gives one more, empty line, which is skipped like other
    // blank lines.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows.
        ++lineNo;

        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNo) + ": " + what;
            return false;
        };
        std::vector<Token> t;
        std::string what;
        if (!tokenize(line, t, what)) return fail(what);
        if (t.empty()) continue;

        // A new event for each line, so fields the action does not use keep their defaults instead
        // of values from the line before.
        InputEvent e;
        e.line = lineNo;
        if (t[0].quoted || !parseNumber(t[0].text, e.time))
            return fail("\"" + t[0].text +
                        "\" is not a time in seconds (a line is <seconds> <action> [args])");
        if (e.time < 0) return fail("the time " + t[0].text + " is before the start of the run");
        // parseAction reads t[1] and subtracts 2 from the size, so this test must come before it.
        if (t.size() < 2) return fail("an action is missing after the time");
        if (!parseAction(t, e, what)) return fail(what);
        events.push_back(std::move(e));
    }
    // Lines may be in any order of time: 3, 1, 3 becomes 1, 3, 3. The sort must be stable so that,
    // of two events at second 5, the one written first also fires first.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    out.events = std::move(events);
    return true;
}

bool loadInputScript(const std::string& file, InputScript& out, std::string& error) {
    std::string text;
    const FileRead read = readWholeFile(file, file, kScriptFileLimit, text, error);
    // Only a missing file gets its message replaced here; other failures keep the one
    // readWholeFile set. Both cases then leave through the next line.
    if (read == FileRead::Missing) error = file + ": cannot read the input script";
    if (read != FileRead::Ok) return false;
    // A script is text; error lines quote its words, which must not be bytes of a picture.
    if (text.find('\0') != std::string::npos) {
        error = file + ": not a text file (an input script is lines of text)";
        return false;
    }
    return parseInputScript(text, file, out, error);
}

}  // namespace tf
