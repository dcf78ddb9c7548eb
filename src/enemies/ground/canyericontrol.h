#pragma once
/// Keeps this object at the offset it had from `takipedilen` when the level started, on
/// all three axes. Only the position is followed, not the scale or facing, so a hearts
/// holder placed to one side of its enemy stays on that side when the enemy turns. Once
/// the followed object is gone this one stays where it last was.

#include "host/component.h"

namespace tf {

class canyericontrol : public Component {
    TF_COMPONENT(canyericontrol)

public:
    /// The followed object (scene data).
    Ref<Object> takipedilen;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    /// Followed position minus own position at the start call.
    Vec3 vector{};
};

}  // namespace tf
