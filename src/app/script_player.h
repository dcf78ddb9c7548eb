#pragma once
/// Plays an input script into a game one frame at a time, exactly as the headless runner
/// does (headless_runner.h has the rules: when frames start, when events fire). The
/// headless runner and the ghost of the time trials both play scripts through it, so a
/// best run raced as a ghost and the same run played with `--headless --input` are one
/// and the same run.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/input_script.h"

namespace tf {

class Game;
class OutputGuard;
namespace progress {
class Settings;
}

class ScriptPlayer {
public:
    /// `script` outlives the player; `guard` (may be null) is asked before every dump.
    ScriptPlayer(const InputScript& script, int fps, const OutputGuard* guard = nullptr);
    ~ScriptPlayer();

    /// Seconds of run time at which the next frame starts.
    double nextStart() const { return base_ + static_cast<double>(i_ - baseFrame_) / fps_; }
    /// Frames played so far.
    long long frames() const { return i_; }
    /// Index of the first event not fired yet.
    std::size_t nextEvent() const { return next_; }

    /// Fires the events due at the next frame's start, sets the game's speed from its
    /// settings, gives the game the frame and lets the frame's scripted keys go.
    void frame(Game& game);
    /// Fires the events left up to `end` seconds (after the last frame of a run).
    void fireUpTo(Game& game, double end);

    /// What every dump of the script gets besides the game's (writeDump's `more`); none
    /// when empty.
    std::function<nlohmann::json()> dumpMore;

private:
    const InputScript* script_;
    int fps_ = 60;
    const OutputGuard* guard_ = nullptr;
    std::size_t next_ = 0;
    long long i_ = 0;
    // Frames start every 1/fps seconds from `base_`, the end of the last `frame` event's
    // frame (0 before any), counted from frame `baseFrame_`.
    double base_ = 0;
    long long baseFrame_ = 0;
    std::vector<Key> pressed_;
    std::unique_ptr<progress::Settings> settings_;

    void fire(Game& game, const InputEvent& e);
};

/// Times in a script are written in decimals; a hair of slack keeps "0.1" at 60 fps from
/// missing frame 6 to rounding.
inline constexpr double kScriptSlack = 1e-9;

}  // namespace tf
