#pragma once
/// The fairy guide. Switched off in scene data until `firstspeakingplace` switches it on;
/// then, in each fixed step, it flies toward the next waypoint of `paths` at
/// `moveSpeed` × `speedactive` units/s (so it hovers while the hero is outside its trigger
/// area), faces the waypoint, and heads for the next one once it sits exactly on it.
/// After the last waypoint it switches itself off and stays there.
///
/// The fairy's z is held at 0: a waypoint at another depth is never reached.

#include <vector>

#include "host/component.h"

namespace tf {

class pericontrol : public Component {
    TF_COMPONENT(pericontrol)

public:
    /// The waypoints in route order; at least one.
    std::vector<Ref<Object>> paths;
    /// 1 while the hero ("anakarakter") is inside the fairy's area, else 0. Multiplies
    /// the speed. Kept up to date while the component is off too.
    int speedactive = 0;

    void describe(Fields& f) override;
    void fixedStep() override;
    void areaEnter(Object& other) override;
    void areaLeave(Object& other) override;

private:
    float moveSpeed = 7;    ///< units per second
    int waypointIndex = 0;  ///< the waypoint the fairy heads for
};

}  // namespace tf
