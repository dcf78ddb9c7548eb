#pragma once
/// A contact sensor: touching a ground (tag "yer") and having touched an enemy (tag
/// "enemy", never cleared). No other component reads its flags.

#include "host/component.h"

namespace tf {

class kod3 : public Component {
    TF_COMPONENT(kod3)

public:
    bool grounded = false;  ///< touching a ground
    bool die = false;       ///< an enemy was touched; never cleared

    bool diecode() const { return die; }
    bool groundedcode() const { return grounded; }

    void describe(Fields& f) override;
    void contactBegin(Object& other) override;
    void contactEnd(Object& other) override;
};

}  // namespace tf
