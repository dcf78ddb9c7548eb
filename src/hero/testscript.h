#pragma once
/// A bare test mover: every frame the "Horizontal" axis sets the body's horizontal speed
/// (10 × frame time × 100, so it follows the frame rate), keeping the vertical speed.

#include "host/component.h"

namespace tf {

class Body;

class testscript : public Component {
    TF_COMPONENT(testscript)

public:
    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    Ref<Body> fizik;
    float horizontal = 0;
};

}  // namespace tf
