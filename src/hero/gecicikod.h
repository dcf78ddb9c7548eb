#pragma once
/// Left over on some objects: its fields are declared and never read.

#include "host/component.h"

namespace tf {

class Body;

class gecicikod : public Component {
    TF_COMPONENT(gecicikod)

public:
    float sabitmesafe = 0;
    Ref<Body> fizik;
    float ayriy = 0;

    void describe(Fields& f) override;
};

}  // namespace tf
