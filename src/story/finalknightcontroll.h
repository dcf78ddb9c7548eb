#pragma once
/// Marks the knight of a final scene; it has no behaviour of its own.

#include "host/component.h"

namespace tf {

class finalknightcontroll : public Component {
    TF_COMPONENT(finalknightcontroll)
};

}  // namespace tf
