#pragma once
/// Stops the hero dead, every physics step, while the hero touches this object.

#include "host/component.h"

namespace tf {

class sukontrol : public Component {
    TF_COMPONENT(sukontrol)

public:
    void contactStay(Object& other) override;
};

}  // namespace tf
