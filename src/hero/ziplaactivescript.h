#pragma once
/// Marks a jump area of a keyboard-driven scene; it has no behaviour of its own.

#include "host/component.h"

namespace tf {

class ziplaactivescript : public Component {
    TF_COMPONENT(ziplaactivescript)
};

}  // namespace tf
