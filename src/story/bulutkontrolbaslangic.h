#pragma once
/// A cloud of the story intro: drifts `hiz` units/s along its own x axis for 6 s in the
/// direction its picture faces (sign of local scale x), 6 s back, then rests one frame
/// and starts again.

#include "host/component.h"

namespace tf {

class bulutkontrolbaslangic : public Component {
    TF_COMPONENT(bulutkontrolbaslangic)

public:
    /// Drift speed, units per second.
    float hiz = 1;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    /// Share of the speed drifted: 1, or less with "settings.reduceMotion" on (calm_motion.h).
    float calm = 1;
    float buluttime = 0;  ///< seconds into the 12 s cycle
};

}  // namespace tf
