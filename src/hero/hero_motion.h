#pragma once
/// Movement rules every hero shares: the level hero `anakarakterkontrol`, the test hero
/// `Anakarakterkontrol2` and the final-scene hero `sonanakarakterkontrol`. Each hero keeps
/// its own fields and decides when to call these; only the identical steps live here.

#include "host/math.h"

namespace tf {

class Body;
class Object;

/// Faces the hero the way it moves: local scale x becomes +1 when `vx` is above
/// `threshold`, −1 when below −`threshold`; in between the hero keeps its facing.
/// `vx` in units per second.
void turnToVelocity(Object& hero, float vx, float threshold);

/// The facing value from the sign of `value`: +1 or −1, stored in `karakteryonu`; when
/// `value` is 0 the stored value is kept. Returns the facing value.
int facingFromSign(float value, int& karakteryonu);

/// A jump: normal gravity (the ground makes the hero heavier) and an upward force of
/// `force` newtons.
void jumpWith(Body& body, float force);

}  // namespace tf
