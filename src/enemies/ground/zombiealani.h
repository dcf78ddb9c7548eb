#pragma once
/// Attack zone of a zombie: true while the hero ("anakarakter") is inside.

#include "host/component.h"

namespace tf {

class zombiealani : public Component {
    TF_COMPONENT(zombiealani)

public:
    bool zombiealanifunction() const { return active; }

    void describe(Fields& f) override;
    void areaEnter(Object& other) override;
    void areaLeave(Object& other) override;

private:
    bool active = false;
};

}  // namespace tf
