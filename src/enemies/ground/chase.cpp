/*
 * Compares the signed distance with the dead band, then sets velocity and facing from the same
 * side.
 */
#include "enemies/ground/chase.h"

namespace tf {

bool walkToward(Object& self, Body& body, float targetX, float band, float speed, float size) {
    const float dx = targetX - self.position().x;
    float side = 0;
    // Strict comparison: with band 0.5, dx 0.5 returns false.
    if (dx > band)
        side = 1;
    else if (dx < -band)
        side = -1;
    else
        return false;
    body.setVelocity({side * speed, body.velocity().y});
    self.setLocalScale({side * size, size, 1});
    return true;
}

}  // namespace tf
