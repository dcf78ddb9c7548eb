#pragma once
/// The headless runner: the game without a window, at a fixed frame rate, for a fixed
/// stretch of unscaled time, fed by an input script (docs/headless.md).
///
/// Frame i starts at i / fps seconds and lasts 1 / fps, unless a script's `frame` event
/// makes it longer or shorter: the frames after it then start every 1 / fps from its
/// end. Before each frame, every script event whose time is at or before that start
/// fires; events at or before the end of the run that no frame reached fire after the
/// last frame, just before the final dump. The run lasts until frames have covered
/// round(seconds × fps) / fps seconds (seconds × fps frames when no `frame` event
/// changes one) whatever the game's time scale (a paused game keeps getting frames), or
/// ends early when the game quits.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/input_script.h"

namespace tf {

class Game;
class OutputGuard;

struct HeadlessRun {
    double seconds = 0;    ///< unscaled run time
    int fps = 60;          ///< frames per second
    std::string dumpFile;  ///< written after the last frame; empty for none
    /// Asked before every dump is written; a refused one is not written. Null: no check.
    const OutputGuard* guard = nullptr;
    /// The data folder: a level with a kept run races its ghost (docs/time-trials.md),
    /// shown in the dumps as "ghost". Empty: no ghosts.
    std::string dataDir;
};

/// Checks what can only be checked against the game: every `call` names a registered
/// component type and one of its operations, every `set` a registered component type,
/// one of its fields and a value that fits it. False with `error` set to
/// "FILE:LINE: what is wrong" for the first bad event.
bool validateScript(const InputScript& script, std::string& error);

/// Runs `game`, whose first scene is loaded already. Returns the exit status: 0, or 1
/// when the final dump cannot be written or is refused by the guard (the reason is on
/// `err`).
int runHeadless(Game& game, const InputScript& script, const HeadlessRun& run, std::ostream& err);

/// Carries out one script event now, between frames. A path that names no object, an
/// object without the component of a `set` or the body of a `velocity`, or a dump that
/// `guard` refuses, is one log line. Keys pressed are added to `pressed` (the runner lets
/// them go after the next frame). A `frame` event does nothing here: the runner itself
/// gives its next frame that length.
/// `more` joins every dump (writeDump).
void fireEvent(Game& game, const InputScript& script, const InputEvent& e,
               std::vector<Key>& pressed, const OutputGuard* guard = nullptr,
               const nlohmann::json* more = nullptr);

}  // namespace tf
