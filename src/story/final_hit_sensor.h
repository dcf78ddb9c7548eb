#pragma once
/// The base of the final-scene hero's two hit sensors, `sonkod1` ("kod1") and `sonkod4`
/// ("kod4"). A touch of a body tagged "enemy" (contact stay) is a hit when both this
/// sensor and its partner are open: it stops the hero's layer colliding with the final
/// scene's enemy layer, closes this sensor for `kSafeSeconds` of frame time and flips
/// `attacked`. Each sensor copies its partner's open flag every frame, so the two share
/// one safe period. What else a hit and the end of the safe period do stays with each.

#include "host/component.h"

namespace tf {

class FinalHitSensor : public Component {
public:
    /// Flips once per hit taken by this sensor.
    bool attacked = false;
    /// Open: this sensor can take a hit now (false during its safe period).
    bool activetimeforattacked = true;

    bool attackedcode() const { return attacked; }

    void contactStay(Object& other) override;

protected:
    /// The partner's open flag as this sensor copied it last.
    virtual bool partnerOpen() const = 0;
    /// A hit was taken (after the layers and the flags changed).
    virtual void onHit() {}

    /// "activetimeforattacked", "timeforattacked".
    void describeSafePeriod(Fields& f);
    /// Runs the safe period; true in the frame it ends, the layers colliding again.
    bool tickSafePeriod();

private:
    float timeforattacked = 0;  ///< seconds of the current safe period
};

}  // namespace tf
