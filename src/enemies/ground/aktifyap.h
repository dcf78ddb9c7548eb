#pragma once
/// Switches an object on while the hero ("anakarakter") is inside this trigger area and
/// off when the hero leaves.

#include "host/component.h"

namespace tf {

class aktifyap : public Component {
    TF_COMPONENT(aktifyap)

public:
    /// What is switched (scene data).
    Ref<Object> aktif;

    void describe(Fields& f) override;
    void areaEnter(Object& other) override;
    void areaLeave(Object& other) override;
};

}  // namespace tf
