#pragma once
/// What a scene has been fed since it was loaded, frame by frame: the length of each frame,
/// the presses and releases of its widgets, the keyboard's key-downs and axis, the
/// application's pauses. The game keeps one for the scene in play (`Game::runRecord`);
/// the time trials keep a finished level's record as the level's best run and replay it
/// as a ghost. Because the game's steps follow only from these, a scene started from the
/// same seed and fed the same record plays the same, frame for frame.
///
/// `writeRunScript` writes a record as an input script (docs/headless.md), so that
/// `threeforms --headless --scene N --input FILE` plays it again.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/input.h"
#include "host/math.h"

namespace tf {

struct RecordedInput {
    enum class Kind { Down, Up, Click, Drag, Key, Axis, AppPause, AppResume };

    long long frame = 0;  ///< the scene's frame it was delivered in, 0 its first
    Kind kind = Kind::Down;
    std::string path;       ///< Down, Up, Click, Drag: the widget's object path
    Key key = Key::Escape;  ///< Key
    float value = 0;        ///< Axis: "Horizontal" from −1 to 1
    Vec2 at{}, screen{};    ///< Drag: reference pixels
    /// What the widget did with it when it came: a press or release that ran bindings
    /// or held keys or an axis; a click that ran bindings or listeners. A script replays
    /// only what did something (`click` in a script presses and releases as well).
    bool pressActs = false;
    bool clickActs = false;
};

struct RunRecord {
    int scene = -1;  ///< the scene's index in the row
    std::string sceneName;
    /// The random numbers of the scene started from this seed.
    std::uint64_t seed = 0;
    float fixedStep = 0.02f;
    /// The pairs of physics layers (a ≤ b) that did not collide when the scene began: the
    /// rules are the game's, and scenes before may have switched some off.
    std::vector<std::pair<int, int>> layersOff;
    /// Seconds each frame was given (`Game::frame`), unclamped; one entry per frame.
    std::vector<float> frames;
    std::vector<RecordedInput> inputs;  ///< in the order delivered
    /// Set when the scene ran longer than a record keeps (`kMaxRecordedFrames`): the
    /// record stops there and is no run to keep.
    bool overflowed = false;
};

/// An hour at 60 frames a second: no level takes that long, and an idle menu stops growing.
inline constexpr std::size_t kMaxRecordedFrames = 60 * 60 * 60;

/// The frame length a script leaves unsaid: frames run at 60 a second.
inline constexpr float kScriptFrame = 1.0f / 60;

/// The first `frames` frames of `r` as an input script: `header` lines first (each
/// written as a comment "# line"), then one event per line at the time that makes the
/// headless runner deliver it in the same frame, and a `frame` event for every frame
/// whose length is not 1/60 s. A drag and a click that cannot be told from a press in a
/// script become comment lines.
std::string writeRunScript(const RunRecord& r, long long frames,
                           const std::vector<std::string>& header);

/// What a kept run says of itself, in its first comment lines (so the file stays a
/// plain input script):
///
///     # Three Forms run
///     # run level=2 frames=3217 steps=2640 ms=52800 seed=5489 fixedStep=0.02 layersOff=10-10
///     # settings settings.gameSpeed=100 settings.quickStarts=0
///
/// `frames` is how many frames the run lasts (up to the finish), `steps` the fixed steps
/// of the level's clock at the finish, `ms` its time; `seed` starts the scene's random
/// numbers; `layersOff` the pairs of physics layers that did not collide as it began
/// (left out when all did); `settings` are the stored settings that change how the
/// level plays.
struct RunHeader {
    int level = -1;
    long long frames = 0;
    long long steps = 0;
    long long ms = 0;
    std::uint64_t seed = 0;
    float fixedStep = 0.02f;
    std::vector<std::pair<int, int>> layersOff;
    std::vector<std::pair<std::string, int>> settings;
};

/// The header's lines without their "# ".
std::vector<std::string> runHeaderLines(const RunHeader& h);
/// Reads the header of a run's script text. False with `error` set (one line, no file
/// name) when there is none or it is broken.
bool parseRunHeader(std::string_view script, RunHeader& out, std::string& error);

}  // namespace tf
