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

/// An orthographic camera: half the view height in world units. A scene is seen through
/// its main camera (`Scene::mainCamera`).
class Camera {
public:
    float orthoSize = 5;
    float aspect = 16.0f / 9.0f;
    Color background{0.1f, 0.1f, 0.15f, 1};
    /// How dark the level is, 0 (lit, no darkness layer) to 1 (nothing shows but what a
    /// `Light` reaches). The front end lays it over the world, under the widgets.
    float darkness = 0;
    /// What the dark turns a white world into at full darkness (a night's blue); only its
    /// red, green and blue count.
    Color darkColor{0.02f, 0.03f, 0.08f, 1};
    /// The scene's view: the first camera in the scene with this set (scene data may clear
    /// it on a camera that is not the player's view).
    bool main = true;
};

/// A light that cuts into the camera's darkness: a soft disc, brightest at the object's
/// position and gone at `radius`. It shines while it is enabled and its object is active
/// in the hierarchy (so the wolf's light shines exactly when the hero's rules switch its
/// object on). Drawn by the front end; in a level without darkness it shows nothing.
class Light {
public:
    /// World units, not scaled by the object's scale.
    float radius = 3;
    /// Its colour; only red, green and blue count.
    Color color{1, 1, 1, 1};
    /// 0 (no light) to 1 (the middle shows the world as it is unlit by darkness).
    float strength = 1;
    bool enabled = true;
};

}  // namespace tf
