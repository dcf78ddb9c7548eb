#pragma once
/// A boulder. Its start call stops boulders (physics layer 9) from colliding with each
/// other; the layer rule is global and stays for the rest of the run.

#include "host/component.h"

namespace tf {

class boulderscript : public Component {
    TF_COMPONENT(boulderscript)

public:
    void start() override;
};

}  // namespace tf
