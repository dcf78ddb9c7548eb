#pragma once
/// A marker on camera areas; it has no behaviour.

#include "host/component.h"

namespace tf {

class cameraalancontrol : public Component {
    TF_COMPONENT(cameraalancontrol)
};

}  // namespace tf
