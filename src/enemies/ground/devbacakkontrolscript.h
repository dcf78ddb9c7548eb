#pragma once
/// Friction settings on a giant's leg. It holds them only: nothing runs at play time
/// (the giant walks by setting its velocity, so the leg's friction plays no part).

#include "host/collider.h"
#include "host/component.h"

namespace tf {

class devbacakkontrolscript : public Component {
    TF_COMPONENT(devbacakkontrolscript)

public:
    FrictionMaterial friction;
    FrictionMaterial notFriction;
    Ref<Collider> capsule2D;

    void describe(Fields& f) override;
};

}  // namespace tf
