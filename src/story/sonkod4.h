#pragma once
/// The final-scene hero's second hit sensor, on the scene object "kod4". Hits work as in
/// `sonkod1` (the two share one 4 s safe period); a hit here also writes the log line
/// "111" and shows the hero half-transparent 0.08 s later until the safe period ends.
/// Each frame it gives the hero's capsule the friction material that suits the raw
/// "Horizontal" axis: on the ground `notFriction` while held fully, in the air
/// `smallFriction` while held fully, else `friction`.

#include "hero/hit_safety.h"
#include "story/final_hit_sensor.h"

namespace tf {

class sonkod1;

class sonkod4 : public FinalHitSensor {
    TF_COMPONENT(sonkod4)

public:
    /// The materials for the hero's capsule, by its motion.
    HeroFrictions frictions;
    /// The hero: its `sonanakarakterkontrol` and sprite are used.
    Ref<Object> anakarakter;
    /// The partner sensor "kod1".
    Ref<sonkod1> kod1;

    bool activetimefunction4() const { return activetimeforattacked; }

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    bool partnerOpen() const override { return kod1bool; }
    void onHit() override;
    Routine colorControll();

    bool kod1bool = false;     ///< the partner's open flag, copied each frame
    bool newgrounded = false;  ///< the hero's `newGrounded`, copied each frame
};

}  // namespace tf
