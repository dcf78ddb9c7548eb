#pragma once
/// Removes any object tagged "enemy" whose body touches this one.

#include "host/component.h"

namespace tf {

class destroyfire : public Component {
    TF_COMPONENT(destroyfire)

public:
    void contactBegin(Object& other) override;
};

}  // namespace tf
