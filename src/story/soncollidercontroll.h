#pragma once
/// Final scene set-up: at its start call, layer 2 stops colliding with layers 11 and 10.
/// The rule is global and outlives the scene.

#include "host/component.h"

namespace tf {

class soncollidercontroll : public Component {
    TF_COMPONENT(soncollidercontroll)

public:
    void start() override;
};

}  // namespace tf
