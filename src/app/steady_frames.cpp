/*
 * Rounds frame times to whole sixtieths and carries the difference, which may be negative: three
 * frames of 0.02 seconds give 1, 1 and 2 sixtieths.
 */
#include "app/steady_frames.h"

#include <cmath>

#include "host/run_record.h"

namespace tf {

float SteadyFrames::next(double measured) {
    owed_ += measured > 0 ? measured : 0;
    int sixtieths = static_cast<int>(std::floor(owed_ * 60 + 0.5));
    if (sixtieths > kMaxSixtieths) {
        // Time beyond the cap is dropped, not caught up later.
        owed_ = 0;
        return static_cast<float>(kMaxSixtieths / 60.0);
    }
    if (sixtieths <= 0) return 0;
    owed_ -= sixtieths / 60.0;
    return sixtieths == 1 ? kScriptFrame : static_cast<float>(sixtieths / 60.0);
}

}  // namespace tf
