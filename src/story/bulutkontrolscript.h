#pragma once
/// A drifting cloud: 1 unit/s along its own x axis for 6 s in the direction its picture
/// faces (sign of local scale x), 6 s back, then one frame of rest, again and again.

#include "host/component.h"

namespace tf {

class bulutkontrolscript : public Component {
    TF_COMPONENT(bulutkontrolscript)

public:
    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    /// Share of the speed drifted: 1, or less with "settings.reduceMotion" on (calm_motion.h).
    float calm = 1;
    float buluttime = 0;  ///< seconds into the current 12 s cycle
};

}  // namespace tf
