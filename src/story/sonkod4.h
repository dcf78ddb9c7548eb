#pragma once
/// The final-scene hero's second hit sensor, on the scene object "kod4". Hits work as in
/// `sonkod1` (the two share one 4 s safe period); a hit here also writes the log line
/// "111" and shows the hero half-transparent 0.08 s later until the safe period ends.
/// Each frame it gives the hero's capsule the friction material that suits the raw
/// "Horizontal" axis: on the ground `notFriction` while held fully, in the air
/// `smallFriction` while held fully, else `friction`.

#include "hero/hit_safety.h"
#include "host/component.h"

namespace tf {

class sonkod1;

class sonkod4 : public Component {
    TF_COMPONENT(sonkod4)

public:
    /// Flips once per hit taken by this sensor.
    bool attacked = false;
    /// The materials for the hero's capsule, by its motion.
    HeroFrictions frictions;
    /// The hero: its `sonanakarakterkontrol` and sprite are used.
    Ref<Object> anakarakter;
    /// Open: this sensor can take a hit now.
    bool activetimeforattacked = true;
    /// The partner sensor "kod1".
    Ref<sonkod1> kod1;

    bool activetimefunction4() const { return activetimeforattacked; }
    bool attackedcode() const { return attacked; }

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void contactStay(Object& other) override;

private:
    Routine colorControll();

    float timeforattacked = 0;  ///< seconds of the current safe period
    bool kod1bool = false;      ///< the partner's open flag, copied each frame
    bool newgrounded = false;   ///< the hero's `newGrounded`, copied each frame
};

}  // namespace tf
