#pragma once
/// The ghost: floats left and right for the whole level, turning every 3 s and then
/// facing its way at a scale of ±0.6. Its speed is 400 × frame time units per second,
/// so it follows the frame rate; the vertical velocity is held at 0. It cannot be hurt.

#include "host/body.h"
#include "host/component.h"

namespace tf {

class hayaletkontrolscript : public Component {
    TF_COMPONENT(hayaletkontrolscript)

public:
    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    float time = 0;
    Ref<Body> fizik;
    /// 1 = right (+x), −1 = left (−x).
    int yon = 1;
};

}  // namespace tf
