#pragma once
/// A marker component: levels attach it to tell objects apart; it has no behaviour.

#include "host/component.h"

namespace tf {

class alantakip : public Component {
    TF_COMPONENT(alantakip)
};

}  // namespace tf
