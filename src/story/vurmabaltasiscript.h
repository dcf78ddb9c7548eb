#pragma once
/// Marks a striking axe in scenery; it has no behaviour of its own.

#include "host/component.h"

namespace tf {

class vurmabaltasiscript : public Component {
    TF_COMPONENT(vurmabaltasiscript)
};

}  // namespace tf
