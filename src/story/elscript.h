#pragma once
/// Marks a hand in scenery; it has no behaviour of its own.

#include "host/component.h"

namespace tf {

class elscript : public Component {
    TF_COMPONENT(elscript)
};

}  // namespace tf
