#pragma once
/// Marks an axe in scenery; it has no behaviour of its own.

#include "host/component.h"

namespace tf {

class baltascript : public Component {
    TF_COMPONENT(baltascript)
};

}  // namespace tf
