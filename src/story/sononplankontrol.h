#pragma once
/// The foreground of the boss level: 2 s after the boss is beaten (its health count
/// reads 0 or less, the same test `finalbolum` uses) it plays the end-of-game animation
/// ("oyunbitisanim" on its own controller), once. The boss passes from 1 straight to −1
/// on the killing hit, so a test for exactly 0 would never hold.

#include "host/component.h"

namespace tf {

class iskeletkontrol;

class sononplankontrol : public Component {
    TF_COMPONENT(sononplankontrol)

public:
    /// The boss.
    Ref<iskeletkontrol> canavarolumu;

    void describe(Fields& f) override;
    void frame() override;

private:
    Routine olumani();

    bool onetime = true;  ///< the end animation is still to be started
};

}  // namespace tf
