#pragma once
/// Marks the on-screen controls of a keyboard-driven scene; it has no behaviour of its own.

#include "host/component.h"

namespace tf {

class mobilcontroll : public Component {
    TF_COMPONENT(mobilcontroll)
};

}  // namespace tf
