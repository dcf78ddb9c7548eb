#pragma once
/// The vertical small flying monster: moves up and down at 6 units/s from the first
/// frame. Its turn timer gains twice the frame time per frame and turns past 3, so it
/// turns about every 1.5 s. A hit of the hero's fire makes it sink at 6 units/s and
/// removes it 3 s later.

#include "host/component.h"

namespace tf {

class VerticalSmallflyingmonsterscript : public Component {
    TF_COMPONENT(VerticalSmallflyingmonsterscript)

public:
    void describe(Fields& f) override;
    void frame() override;
    void contactBegin(Object& other) override;

    /// 1 = up, −1 = down.
    int yon = 1;

private:
    Routine dead();

    float time = 0;
    int stop = 1;
    /// 1 once hit: multiplies the sinking speed. (It has no start call of its own.)
    int start = 0;
};

}  // namespace tf
