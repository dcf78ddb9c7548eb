#pragma once
/// Boundary sensor of a guarding monster: a trigger area that moves with the monster and
/// knows whether it overlaps a boundary marker ("sinir"). The chase zone
/// (`devtakipkontrol`) ends the chase while this reads true.

#include "host/component.h"

namespace tf {

class sinirkontrolscript : public Component {
    TF_COMPONENT(sinirkontrolscript)

public:
    bool sinirkontrol = false;

    bool sinirkontrolfunction() const { return sinirkontrol; }

    void describe(Fields& f) override;
    void areaEnter(Object& other) override;
    void areaLeave(Object& other) override;
};

}  // namespace tf
