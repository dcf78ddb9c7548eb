#pragma once
/// The final-scene hero's first hit sensor, on the scene object "kod1". A touch of a body
/// tagged "enemy" (contact stay) is a hit when both this sensor and its partner `sonkod4`
/// are open: it flips `attacked`, stops layers 8 and 10 colliding and closes this sensor
/// for 4 s of frame time. Because each sensor copies the other's open flag every frame,
/// the two share one safe period. A hit here does not tint the hero.

#include "host/component.h"

namespace tf {

class sonkod4;

class sonkod1 : public Component {
    TF_COMPONENT(sonkod1)

public:
    /// Flips once per hit taken by this sensor.
    bool attacked = false;
    /// Open: this sensor can take a hit now (false during its safe period).
    bool activetimeforattacked = true;
    /// The partner sensor "kod4".
    Ref<sonkod4> kod4;

    bool activetimefunction1() const { return activetimeforattacked; }
    bool attackedcode() const { return attacked; }

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void contactStay(Object& other) override;

private:
    float timeforattacked = 0;  ///< seconds of the current safe period
    bool kod4bool = false;      ///< the partner's open flag, copied each frame
};

}  // namespace tf
