#pragma once
/// The clock of the story intro, on the scene object "baslangiclevel". Every actor of the
/// intro finds that object by name in its frame call and acts while the clock lies in its
/// time window. Starting the intro unlocks the next scene; once the clock passes 52 s the
/// skip button is hidden and the next scene in the row is loaded (asked again in every
/// frame until the load happens).

#include "host/component.h"

namespace tf {

class baslangiclevelkontrol : public Component {
    TF_COMPONENT(baslangiclevelkontrol)

public:
    /// Seconds of game time since the intro started (scene data may give a start value).
    float baslangicleveltime = 0;
    /// The skip button, hidden when the intro ends.
    Ref<Object> skip;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

    /// Bound to the skip button with 1: the clock jumps to 51 s, so the intro ends one
    /// second later. Any other value does nothing.
    void timeartir(int i);
};

}  // namespace tf
