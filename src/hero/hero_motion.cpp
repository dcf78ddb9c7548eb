/*
 * Small facing and jump steps that keep no state; the caller passes in the object, body or stored
 * facing to change.
 */
#include "hero/hero_motion.h"

#include "host/body.h"
#include "host/object.h"

namespace tf {

void turnToVelocity(Object& hero, float vx, float threshold) {
    // The whole scale is replaced, so y and z become 1 along with the new facing.
    if (vx > threshold)
        hero.setLocalScale({1, 1, 1});
    else if (vx < -threshold)
        hero.setLocalScale({-1, 1, 1});
}

int facingFromSign(float value, int& karakteryonu) {
    if (value > 0)
        karakteryonu = 1;
    else if (value < 0)
        karakteryonu = -1;
    return karakteryonu;
}

void jumpWith(Body& body, float force) {
    body.setGravityScale(1);
    body.addForce({0, force});
}

}  // namespace tf
