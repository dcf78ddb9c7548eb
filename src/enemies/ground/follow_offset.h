#pragma once
/// The position follower, one class under two registered names: "canyericontrol" (on an
/// enemy's hearts holder) and "alanfollow" (on a zone that goes with its enemy). The
/// object keeps, on all three axes, the offset it had from the followed object
/// (`takipedilen`) when the level started. Only the position is followed, not the scale
/// or facing, so a holder placed to one side of its enemy stays on that side when the
/// enemy turns. Once the followed object is gone (an enemy that died) the follower stays
/// where it last was.

#include "host/component.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"

namespace tf {

class ComponentRegistry;

class OffsetFollower : public Component {
public:
    /// `typeName`: the registered name it is made under (a string that outlives it).
    explicit OffsetFollower(const char* typeName) : typeName_(typeName) {}
    const char* typeName() const override { return typeName_; }
    /// Named at run time, so without TF_COMPONENT: it says which calls it hears itself.
    std::uint8_t eventsHeard() const override {
        return typeid(*this) == typeid(OffsetFollower) ? eventsOverriddenBy<OffsetFollower>()
                                                       : kAllEvents;
    }

    /// The followed object (scene data).
    Ref<Object> takipedilen;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    const char* typeName_;
    /// Followed position minus own position at the start call.
    Vec3 vector{};
};

/// Registers the class under "canyericontrol" and "alanfollow" (called by the game's component
/// list, src/game/components.cpp).
void registerOffsetFollowers(ComponentRegistry& r);

}  // namespace tf
