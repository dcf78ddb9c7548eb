#pragma once
/// The foreground of a level: plays the end-of-game animation ("oyunbitisanim" on its own
/// controller) 2 s after the hero dies, or at once while the hero stands in the finish
/// place. Neither has a once-only guard: each frame with the flag set asks again (a new
/// 2 s wait for a death, so from 2 s after it the trigger is set in every frame).

#include "host/component.h"

namespace tf {

class anakarakterkontrol;

class onplankontrol : public Component {
    TF_COMPONENT(onplankontrol)

public:
    /// The hero (its `finish` and `finishplace` flags are read).
    Ref<anakarakterkontrol> anakarakter;

    void describe(Fields& f) override;
    void frame() override;

private:
    Routine bitis();
};

}  // namespace tf
