#pragma once
/// A marker component: levels attach it to tell objects apart; it has no behaviour.

#include "host/component.h"

namespace tf {

class enemycontrollerscript : public Component {
    TF_COMPONENT(enemycontrollerscript)
};

}  // namespace tf
