#pragma once
/// The step that walks a ground enemy toward a horizontal target, shared by the chase
/// and the return to the post of `takipedenmonsterkontrol`, the following of
/// `takipedenmonsterkontrol2` and the following of `zombieControllScript`. What each
/// does inside the dead band (stand, keep its facing, arrive, walk on) stays with it.

#include "host/body.h"
#include "host/object.h"

namespace tf {

/// One step toward `targetX` (world units). Outside the dead band, when the target lies
/// more than `band` to one side of `self`, the body's horizontal velocity becomes
/// `speed` (units per second, ≥ 0) toward it, the vertical velocity is kept, and `self`
/// faces it with the local scale (±`size`, `size`, 1). Within the band nothing changes
/// and the result is false.
bool walkToward(Object& self, Body& body, float targetX, float band, float speed, float size);

}  // namespace tf
