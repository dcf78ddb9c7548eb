#pragma once
/// On the trigger area "othergravitycontroll": whether the hero is inside. There the hero
/// keeps normal gravity on the ground and jumps with the small force.

#include "host/component.h"

namespace tf {

class othergravitycontroll : public Component {
    TF_COMPONENT(othergravitycontroll)

public:
    /// The hero is inside (area stay sets it, area leave clears it).
    bool gravity = false;

    bool gravityetkin() const { return gravity; }

    void describe(Fields& f) override;
    void areaStay(Object& other) override;
    void areaLeave(Object& other) override;
};

}  // namespace tf
