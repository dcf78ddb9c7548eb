#pragma once
/// Activation zone of a jumping follower: latches once the hero ("anakarakter") has
/// entered and stays set for the rest of the level.

#include "host/component.h"

namespace tf {

class takipactive : public Component {
    TF_COMPONENT(takipactive)

public:
    bool takip = false;

    bool takipactivefunction() const { return takip; }

    void describe(Fields& f) override;
    void areaEnter(Object& other) override;
};

}  // namespace tf
