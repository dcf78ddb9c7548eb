#pragma once
/// Input scripts for the headless runner (docs/headless.md): one event per line,
///
///     <seconds> <action> [args]
///
///     0.5  click Canvas/Play             # pointer down, up and click on a widget
///     1    down "Canvas/Right Button"    # quotes for paths with spaces
///     1.8  up "Canvas/Right Button"
///     2    key Escape
///     2    axis Horizontal -1
///     3    call Canvas canvascontrolscript kod 4
///     4    app pause
///     4.5  app resume
///     5    network off
///     5    clock +1200                   # jump the wall clock 20 minutes
///     6    dump after-pause.json
///     7    frame 2                       # the next frame lasts 2 s (clamped like any frame)
///     7    set anakarakter/kod4 kod4 cansayisi 1
///     7    velocity anakarakter 0 12     # the body's velocity, units per second
///
/// Blank lines and everything from a `#` outside quotes are ignored. Times are seconds
/// of unscaled run time; an event fires before the first frame whose start time is at
/// or after it. Events with equal times keep their order in the file.

#include <string>
#include <string_view>
#include <vector>

#include "host/input.h"
#include "host/math.h"

namespace tf {

struct InputEvent {
    enum class Kind {
        Down,
        Up,
        Click,
        Key,
        Axis,
        Call,
        AppPause,
        AppResume,
        Network,
        Clock,
        Dump,
        Frame,
        Set,
        Velocity
    };

    double time = 0;  ///< seconds from the start of the run
    Kind kind = Kind::Click;
    int line = 0;  ///< in the script file, for messages

    std::string path;       ///< Down, Up, Click, Call, Set, Velocity: the object; Dump: the file
    std::string component;  ///< Call, Set
    std::string operation;  ///< Call
    int arg = 0;            ///< Call (0 when not given)
    Key key = Key::Escape;  ///< Key
    std::string axis;       ///< Axis: always "Horizontal"
    float value = 0;        ///< Axis: −1 .. 1
    bool on = false;        ///< Network
    double seconds = 0;  ///< Clock: the jump, may be negative (clock set back); Frame: its length
    std::string field;   ///< Set
    /// Set: the value as written; whether it fits the field is checked against the game
    /// (`validateScript`), since only the component knows the field's type.
    std::string text;
    Vec2 velocity{};  ///< Velocity: units per second
};

/// The range of `frame SECONDS`: from a frame at 1000 fps to a stall of a day (the game
/// clamps its frame time; the wall clock and the run's own time see the whole stall).
inline constexpr double kMinScriptFrame = 0.001, kMaxScriptFrame = 86400;
/// The range of each component of `velocity PATH VX VY`, units per second (as in scene files).
inline constexpr double kMaxScriptSpeed = 100000;

struct InputScript {
    std::string file;                ///< the name used in messages
    std::vector<InputEvent> events;  ///< sorted by time, file order among equal times
};

/// Parses a whole script. On the first bad line returns false with `error` set to
/// "FILE:LINE: what is wrong" and leaves `out` empty.
bool parseInputScript(std::string_view text, const std::string& file, InputScript& out,
                      std::string& error);

/// Reads and parses the file; an unreadable file is an error "FILE: cannot read ...", a
/// folder, FIFO, device, binary file or one over the size limit for scripts
/// (host/file_read.h) is an error "FILE: what it is".
bool loadInputScript(const std::string& file, InputScript& out, std::string& error);

/// The action word of a kind ("click", "app pause" ...), for messages.
const char* actionName(InputEvent::Kind k);

}  // namespace tf
