#pragma once
/// The star counter of a level's display. Each flip of the star toggle of the hero's
/// sensor "kod4" plays the next of "1star", "2star", "3star" on its own controller, with
/// the pick-up sound of its own audio source when "soundon" is 1; from the fourth star
/// on nothing more happens. Two flips between frames cancel out.

#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class kod4;

class yildizlartrigger : public Component {
    TF_COMPONENT(yildizlartrigger)

public:
    void describe(Fields& f) override;
    void frame() override;

private:
    Lookup<kod4> sensor_{"kod4"};
    int i = 0;                      ///< stars picked up in this level so far
    bool yildizboolbefore = false;  ///< the toggle as last seen
    bool yildizboolafter = false;   ///< the toggle as read this frame
};

}  // namespace tf
