#pragma once
/// The soak run, `threeforms --headless --monkey SEED [--seconds S] [--fps F]`: every
/// scene of the row in turn, each for S seconds of frame time (default 10), with random
/// taps and holds on the on-screen buttons that are active, random keys, the horizontal
/// axis, application pause and resume, and now and then a long frame (up to 1 s, which
/// the host clamps to 1/3 s). The row is played twice; the resident memory after the
/// second pass must not exceed that after the first by more than a small margin.
///
/// The same seed gives the same run. The store is whatever main() opened (":memory:"
/// unless --save says otherwise). The game's log lines are counted per scene and the
/// first few are shown; a quit asked for by a button is noted and ignored.

#include <cstdint>
#include <ostream>

namespace tf {

class Game;

struct MonkeyRun {
    std::uint64_t seed = 1;
    double secondsPerScene = 10;  ///< frame time (unscaled) spent in each scene of the row
    int fps = 60;                 ///< frames per second of the ordinary frames
    int passes = 2;               ///< times over the whole row; memory is compared from 2
};

/// Runs the soak on `game` (its manifest loaded). One summary line per scene and pass
/// on `out`. Returns 0, or 1 when a scene of the row fails to load or memory grew.
int runMonkey(Game& game, const MonkeyRun& run, std::ostream& out);

/// Resident memory of this process now, in bytes (0 when unknown).
std::size_t residentBytes();

}  // namespace tf
