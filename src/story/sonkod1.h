#pragma once
/// The final-scene hero's first hit sensor, on the scene object "kod1" (hits as
/// `FinalHitSensor` says, with its partner `sonkod4`: layers 8 and 10 stop colliding
/// for 4 s). A hit here does not tint the hero.

#include "story/final_hit_sensor.h"

namespace tf {

class sonkod4;

class sonkod1 : public FinalHitSensor {
    TF_COMPONENT(sonkod1)

public:
    /// The partner sensor "kod4".
    Ref<sonkod4> kod4;

    bool activetimefunction1() const { return activetimeforattacked; }

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    bool partnerOpen() const override { return kod4bool; }

    bool kod4bool = false;  ///< the partner's open flag, copied each frame
};

}  // namespace tf
