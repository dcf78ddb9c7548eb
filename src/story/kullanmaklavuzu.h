#pragma once
/// A how-to-play hint area: anything that enters plays the hint (trigger "klavuzanim" on
/// the controller of its own object). There is no tag test.

#include "host/component.h"

namespace tf {

class kullanmaklavuzu : public Component {
    TF_COMPONENT(kullanmaklavuzu)

public:
    void areaEnter(Object& other) override;
};

}  // namespace tf
