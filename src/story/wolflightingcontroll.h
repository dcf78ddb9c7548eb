#pragma once
/// Marks the wolf's light object in scenery; it has no behaviour of its own.

#include "host/component.h"

namespace tf {

class wolflightingcontroll : public Component {
    TF_COMPONENT(wolflightingcontroll)
};

}  // namespace tf
