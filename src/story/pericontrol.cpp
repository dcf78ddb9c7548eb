/*
 * Flies the fairy along a list of waypoints in fixed steps, with the hero's presence in its area
 * acting as a 0 or 1 factor on the speed. The area calls only change that factor; the movement and
 * the index advance happen in fixedStep().
 */
#include "story/pericontrol.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(pericontrol);

namespace {
// Positions closer than this count as the same point.
constexpr float kSamePoint = 0.00001f;
}  // namespace

void pericontrol::describe(Fields& f) {
    f("paths", paths, FieldUse::Required);
    f("moveSpeed", moveSpeed, FieldUse::State);
    f("waypointIndex", waypointIndex, FieldUse::State);
    f("speedactive", speedactive);
}

void pericontrol::fixedStep() {
    // Cast to signed before subtracting, so an empty route gives −1.
    const int last = static_cast<int>(paths.size()) - 1;
    if (last < 0) {
        // A route without waypoints has nowhere to lead.
        setEnabled(false);
        return;
    }
    Object& fairy = object();
    if (waypointIndex <= last) {
        const Vec3 target = paths[waypointIndex]->position();
        // With speedactive 1 and a 0.02 s step this is 7 × 1 × 0.02 = 0.14 units; with 0 the fairy
        // stays put but still turns to its target.
        const Vec2 moved = moveTowards(fairy.position().xy(), target.xy(),
                                       moveSpeed * static_cast<float>(speedactive) * deltaTime());
        fairy.setPosition({moved.x, moved.y, 0});
        const float ahead = target.x - moved.x;
        if (ahead > 0)
            fairy.setLocalScale({1, 1, 1});
        else if (ahead < 0)
            fairy.setLocalScale({-1, 1, 1});

        if ((fairy.position() - target).length() < kSamePoint) ++waypointIndex;
    }
    // Tested outside the block above, so a finished route that is switched on again goes off in
    // its next step.
    if (waypointIndex > last) setEnabled(false);
}

void pericontrol::areaEnter(Object& other) {
    if (other.tag == "anakarakter") speedactive = 1;
}

void pericontrol::areaLeave(Object& other) {
    if (other.tag == "anakarakter") speedactive = 0;
}

}  // namespace tf
