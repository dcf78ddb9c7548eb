#pragma once
/// The sprite an object shows: which frame, tint, on/off. Drawn by the front end.

#include "host/assets.h"
#include "host/math.h"

namespace tf {

class SpriteRenderer {
public:
    SpriteName sprite;
    Color color{};
    bool enabled = true;
    bool flipX = false;
    /// Size in world units when no atlas is loaded (headless visibility tests).
    Vec2 size{1, 1};
};

/// An orthographic camera ("Main Camera"): half the view height in world units.
class Camera {
public:
    float orthoSize = 5;
    float aspect = 16.0f / 9.0f;
    Color background{0.1f, 0.1f, 0.15f, 1};
};

}  // namespace tf
