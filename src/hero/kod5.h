#pragma once
/// A contact sensor: touching a ground (tag "yer"). No other component reads its flag.

#include "host/component.h"

namespace tf {

class kod5 : public Component {
    TF_COMPONENT(kod5)

public:
    bool grounded = false;  ///< touching a ground

    bool groundedcode() const { return grounded; }

    void describe(Fields& f) override;
    void contactBegin(Object& other) override;
    void contactEnd(Object& other) override;
};

}  // namespace tf
