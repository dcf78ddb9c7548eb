#pragma once
/// A marker on the pause panel's objects; it has no behaviour of its own.

#include "host/component.h"
#include "host/registry.h"

namespace tf {

class pausescript : public Component {
    TF_COMPONENT(pausescript)
};

}  // namespace tf
