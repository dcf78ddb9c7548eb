#pragma once
/// Keeps this object at the offset it had from `takipedilen` when the level started,
/// on all three axes: position only, not scale or facing. The rule is shared with
/// `canyericontrol` (follow_offset.h). Once the followed object is gone this one stays
/// where it last was.

#include "host/component.h"

namespace tf {

class alanfollow : public Component {
    TF_COMPONENT(alanfollow)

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
