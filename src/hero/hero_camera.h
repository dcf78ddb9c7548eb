#pragma once
/// The camera a hero pulls along: it keeps the offset it had from the hero at the start
/// call and closes a share of the way to it each late frame. A part of the hero
/// controllers (`anakarakterkontrol`, `Anakarakterkontrol2`), listed in their field lists
/// under these flat names ("kamera"; "kameraSonPos", "kameraIlkPos"). The controller finds
/// the camera and decides when to follow.

#include "host/fields.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"

namespace tf {

class HeroCamera {
public:
    Ref<Object> kamera;
    Vec3 kameraSonPos{};  ///< camera target of this frame
    Vec3 kameraIlkPos{};  ///< camera position minus hero position at the start call

    /// "kamera".
    void describeCamera(Fields& f);
    /// "kameraSonPos", "kameraIlkPos".
    void describeTargets(Fields& f);

    /// Takes `camera` and keeps its offset from the hero standing at `hero`.
    void bind(const Ref<Object>& camera, Vec3 hero);
    /// The target becomes the offset plus `hero` × `speed` (1 follows, 0 stays at the
    /// offset); the camera closes `share` of the way to it.
    void follow(Vec3 hero, float speed, float share);
};

/// The level hero's camera: follows at one eighth of the way a frame (calmer with reduced
/// motion), and stays put in one scene of the row. "camerahizi", "cameraboolicinlevel",
/// "cameraShare" come in its field list apart from the others.
class LevelCamera : public HeroCamera {
public:
    int camerahizi = 1;            ///< camera follow factor, 1 or 0
    int cameraboolicinlevel = 16;  ///< the scene index in which the camera stays put
    /// Share of the way the camera closes each frame: 1/8, or the calmer
    /// `progress::kCalmCameraShare` with "settings.reduceMotion" on (read at the start call).
    float cameraShare = 1.0f / 8;

    /// "camerahizi", "cameraboolicinlevel", "cameraShare".
    void describePace(Fields& f);
    /// At the start call: the scene's index and whether motion is reduced.
    void pace(int sceneIndex, bool calm);
    /// Each late frame, with the hero's position.
    void follow(Vec3 hero);
};

}  // namespace tf
