#pragma once
/// Boulder trigger: latches once the hero ("anakarakter") has entered. Nothing in the
/// game reads it yet; level designers may wire a boulder to it.

#include "host/component.h"

namespace tf {

class bouldercontrolscript : public Component {
    TF_COMPONENT(bouldercontrolscript)

public:
    bool boulderactive() const { return active; }

    void describe(Fields& f) override;
    void areaEnter(Object& other) override;

private:
    bool active = false;
};

}  // namespace tf
