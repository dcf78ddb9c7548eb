#pragma once
/// The command line of `threeforms` (README.md lists every option).
///
///     threeforms                                  the desktop game at the main menu
///     threeforms --check                          validate every scene file
///     threeforms --headless --scene 3 --seconds 10 [--fps 60] [--fixed-step 0.02]
///                [--input FILE] [--dump FILE] [--save FILE|:memory:] [--now "2026-12-23 10:00:00"]
///                [--seed N] [--network on|off]
///     threeforms --headless --monkey SEED [--seconds S]   the soak over every scene
///     threeforms --scene 3 --screenshot shot.png --at 2 [--headless]
///     threeforms --export-run 3 FILE | --import-run FILE [--save FILE]

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "host/clock.h"

namespace tf {

struct Options {
    // --- what to run ------------------------------------------------------------------
    bool check = false;     ///< --check: validate the scenes and exit
    bool headless = false;  ///< --headless: no window, fixed frame rate, exits after --seconds
    /// --scene: index or name of the first scene; empty means "AnaMenu".
    std::string scene;
    /// --data: the folder with scenes/ and assets/; empty means the default
    /// (see `resolveDataDir`).
    std::string dataDir;

    // --- headless run -----------------------------------------------------------------
    double seconds = 0;  ///< --seconds: unscaled run time
    int fps = 60;        ///< --fps: frames per second of the run
    std::string input;   ///< --input: the input script
    std::string dump;    ///< --dump: the state dump written at the end
    /// --fixed-step: the physics step in seconds, for the fixed-step calls and the physics
    /// alike; unset means the game's own 0.02 s (`Time::fixedStep`).
    std::optional<double> fixedStep;
    /// --monkey SEED: the soak run instead (app/monkey.h); --seconds is then the time
    /// spent in each scene (default 10).
    std::optional<std::uint64_t> monkey;

    // --- time trials (run_files.h) -------------------------------------------------------
    /// --export-run LEVEL FILE: write the level's best run to FILE, then exit.
    std::string exportLevel, exportFile;
    /// --import-run FILE: keep a friend's run as its level's ghost, then exit.
    std::string importFile;

    // --- services ---------------------------------------------------------------------
    /// --save: the store's file, ":memory:" for none; empty means the player's save
    /// file in the per-user data folder.
    std::string save;
    /// --now: a fake wall clock starting at this moment (UTC), advancing with unscaled
    /// game time.
    std::optional<UtcSeconds> now;
    /// --seed: the random numbers' seed; unset means a fixed seed headless and a fresh
    /// one on the desktop.
    std::optional<std::uint64_t> seed;
    /// --network on|off: fixed reachability; unset means on headless and the real
    /// check on the desktop.
    std::optional<bool> network;

    /// --language en|tr: the language of this run, over the stored choice; empty means
    /// the stored choice, else (on the first start of the desktop game) the system's.
    std::string language;

    // --- advertising: the advert service reads this (wired in by the main menu work).
    /// --ads finished|skipped|failed|never: how every shown advert ends; empty means
    /// the service's own default.
    std::string ads;

    // --- window ------------------------------------------------------------------------
    std::string screenshot;   ///< --screenshot: PNG written at --at seconds, then exit
    double at = 0;            ///< --at: seconds of run time for the screenshot
    int width = 1280;         ///< --width
    int height = 720;         ///< --height
    bool fullscreen = false;  ///< --fullscreen
};

/// Exit status of a command line that makes no sense (also of a bad input script).
inline constexpr int kUsageError = 2;

// The accepted ranges of the numeric options (README.md's options table lists them).
inline constexpr double kMaxSeconds = 86400;               ///< --seconds, --at: one day of run time
inline constexpr int kMaxFps = 1000;                       ///< --fps, from 1
inline constexpr long long kMaxSeed = 4294967295;          ///< --seed, --monkey: 32 bits, from 0
inline constexpr int kMinWidth = 160, kMaxWidth = 7680;    ///< --width
inline constexpr int kMinHeight = 120, kMaxHeight = 4320;  ///< --height
/// --fixed-step: from a millisecond (the longest frame then asks for 333 steps) to five
/// times the game's own 0.02 s.
inline constexpr double kMinFixedStep = 0.001, kMaxFixedStep = 0.1;

/// Parses the command line into `o`. Returns −1 when the program should go on, else
/// the exit status: 0 after --help, `kUsageError` after a bad option or value (the
/// message is one line on `err`, "threeforms: what is wrong (see --help)", quoting what
/// was typed cut to a sane length). An empty value (`--save ""`) is such an error, never
/// the default it would otherwise stand for.
int parseOptions(int argc, const char* const* argv, Options& o, std::ostream& out,
                 std::ostream& err);

/// The data folder: --data when given, else the environment variable TF_DATA_DIR,
/// else the source tree the game was built from (when it holds scenes/), else the
/// folder of the executable.
std::string resolveDataDir(const Options& o);

}  // namespace tf
