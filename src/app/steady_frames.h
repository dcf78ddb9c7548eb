#pragma once
/// How long each of the window's game frames is: whole 60ths of a second, the rest of the
/// measured time carried to the next frame. The game then plays exactly as its headless
/// runs do at the same frame lengths, so the run it records is the run a ghost of the
/// time trials replays, and a record stays small (only frames of other lengths are
/// written down). Over many frames the game keeps to the wall clock; after a stall it
/// gets one long frame (clamped as the game clamps any) and owes nothing.

namespace tf {

class SteadyFrames {
public:
    /// The game frame for `measured` seconds since the last repaint: k / 60 s, exactly
    /// the runner's 1/60 when k is 1; 0 when not even a 60th is due (a screen faster
    /// than 60 a second), in which case the repaint plays no game frame.
    float next(double measured);

    /// Sixtieths in the longest frame: a third of a second (`Time::maxFrameTime`).
    static constexpr int kMaxSixtieths = 20;

private:
    double owed_ = 0;  ///< seconds of wall time not given to the game yet
};

}  // namespace tf
