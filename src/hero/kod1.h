#pragma once
/// A marker left on some hero parts; it has no behaviour.

#include "host/component.h"

namespace tf {

class kod1 : public Component {
    TF_COMPONENT(kod1)
};

}  // namespace tf
