#pragma once
/// When the window's next frame is due: frames are spaced evenly at a rate of their own
/// (60 a second; 30 with the battery saver), whatever each one took to make. A frame
/// that starts a little late does not move the ones after it; after a stall of more than
/// a whole frame the schedule starts again from there instead of rushing to catch up.
/// Times are seconds on any steady clock, so tests drive it with made-up ones.

namespace tf {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60) { setRate(framesPerSecond); }

    /// Frames per second from the next frame on; at least 1.
    void setRate(int framesPerSecond);
    int rate() const { return rate_; }
    /// Seconds between two frames.
    double period() const { return period_; }

    /// A frame starts at `now`: schedules the next one.
    void frameStarted(double now);
    /// Seconds to wait at `now` before the next frame is due (0 when due or late).
    double waitAt(double now) const;
    /// When the next frame is due (meaningless before the first `frameStarted`).
    double nextDue() const { return next_; }

private:
    int rate_ = 60;
    double period_ = 1.0 / 60;
    double next_ = 0;  ///< due time of the next frame
    bool started_ = false;
};

}  // namespace tf
