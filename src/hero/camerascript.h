#pragma once
/// A marker on the camera; it has no behaviour.

#include "host/component.h"

namespace tf {

class camerascript : public Component {
    TF_COMPONENT(camerascript)
};

}  // namespace tf
