#pragma once
/// Remembers a touch of the hero's fire (tag "fire"); never cleared. No other
/// component reads it.

#include "host/component.h"

namespace tf {

class deadingfromcollider : public Component {
    TF_COMPONENT(deadingfromcollider)

public:
    bool deadornot = false;  ///< the fire touched this body

    bool deading() const { return deadornot; }

    void describe(Fields& f) override;
    void contactBegin(Object& other) override;
};

}  // namespace tf
