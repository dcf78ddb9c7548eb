#include "app/frame_pacer.h"

#include <algorithm>
#include <cassert>

namespace tf {

void FramePacer::setRate(int framesPerSecond) {
    assert(framesPerSecond > 0);
    framesPerSecond = std::max(framesPerSecond, 1);
    if (framesPerSecond == rate_) return;
    const double old = period_;
    rate_ = framesPerSecond;
    period_ = 1.0 / framesPerSecond;
    // The frame already scheduled comes one new period after the last one instead.
    if (started_) next_ += period_ - old;
}

void FramePacer::frameStarted(double now) {
    // `next_` is when this frame was due. Up to a period late the grid holds, and the next
    // frame comes that much sooner. Later (a stall), or early (the display's vertical
    // sync paced it, faster than this rate), the grid starts again here. A wait that ends
    // a hair early, the sleeping clock not being this one, is on time.
    constexpr double kEarly = 0.001;
    if (!started_ || now >= next_ + period_ || now < next_ - kEarly) next_ = now;
    started_ = true;
    next_ += period_;
}

double FramePacer::waitAt(double now) const {
    if (!started_) return 0;
    return std::max(next_ - now, 0.0);
}

}  // namespace tf
