#pragma once
/// Animation clips: keyed values over time for the sprite frame and the position, scale,
/// rotation, colour and active flag of an object and of its children by path. A clip
/// knows nothing of states or parameters; the state machine (animator_controller.h)
/// picks the clip and the time, the clip writes what that time shows.

#include <map>
#include <string>
#include <vector>

#include "host/math.h"

namespace tf {

class Object;

enum class TrackProperty { Sprite, Position, Scale, Rotation, Color, Active };

/// One key of a track. Which member counts depends on the track's property.
struct ClipKey {
    float time = 0;  ///< seconds from the clip start
    Vec3 v{};        ///< position, scale; rotation in v.x (degrees)
    bool hasZ = false;
    Color color{};
    std::string sprite;
    bool on = true;
};

/// Keys of one property of one object. Sprite and active keys hold until the next key;
/// the others are interpolated linearly.
struct ClipTrack {
    std::string path;  ///< "" the animated object itself, else a child path ("Panel/Title")
    /// `path` cut at its slashes (by AnimationClip::cutPaths), so a frame finds the child
    /// without cutting the path again. Empty: `path` is looked up as it is.
    std::vector<std::string> pathParts;
    TrackProperty property = TrackProperty::Position;
    std::vector<ClipKey> keys;  ///< sorted by time
    /// Position tracks only: keys are offsets from where the object stood when the state
    /// began, so one clip serves every level (a camera flight "60 units to the right").
    bool relative = false;
};

struct AnimationClip {
    std::string name;
    float length = 1;  ///< seconds; at least the last key's time
    bool loop = true;
    std::vector<ClipTrack> tracks;

    /// Writes the clip's values at `t` seconds (already wrapped or clamped) onto `root`
    /// and its children. Properties without a track stay as they are. `starts` holds
    /// the positions relative tracks start from, by path; missing ones are taken now.
    void apply(Object& root, float t, std::map<std::string, Vec3>* starts = nullptr) const;
    /// The clip time shown after `played` seconds of the state: std::fmod(max(0, played),
    /// length) when the clip loops (exactly that value, without the library call), else
    /// `played` clamped to the clip.
    float timeAt(float played) const;
    /// Fills every track's `pathParts` from its `path`. AnimatorController::resolve calls
    /// it; call it again after changing a path by hand.
    void cutPaths();
};

}  // namespace tf
