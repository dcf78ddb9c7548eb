#pragma once
/// Activation zone of a zombie: latches once the hero ("anakarakter") has entered.

#include "host/component.h"

namespace tf {

class zombiemakeactive : public Component {
    TF_COMPONENT(zombiemakeactive)

public:
    bool zombieactivefunction() const { return zombieactive; }

    void describe(Fields& f) override;
    void areaEnter(Object& other) override;

private:
    bool zombieactive = false;
};

}  // namespace tf
