#pragma once
/// The rule of the two position followers `canyericontrol` (on an enemy's hearts
/// holder) and `alanfollow` (on a zone that goes with its enemy): an object keeps, on
/// all three axes, the offset it had from the followed object when the level started.
/// Only the position is followed, not the scale or facing, so a holder placed to one
/// side of its enemy stays on that side when the enemy turns.

#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"

namespace tf {

/// The offset to keep, taken at the start call: followed position minus own position.
Vec3 offsetToKeep(const Object& self, const Object& followed);

/// Puts `self` at the followed object's position minus `offset`, in each frame call. A
/// followed object that has gone (an enemy that died) leaves `self` where it last was.
void keepOffset(Object& self, const Ref<Object>& followed, Vec3 offset);

}  // namespace tf
