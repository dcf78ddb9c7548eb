#pragma once
/// Marks the object that holds a final scene together; it has no behaviour of its own.

#include "host/component.h"

namespace tf {

class finalscenecontroll : public Component {
    TF_COMPONENT(finalscenecontroll)
};

}  // namespace tf
