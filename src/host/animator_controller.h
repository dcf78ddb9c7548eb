#pragma once
/// The animation state machine: controllers are data (assets/animators/NAME.json, see
/// docs/animation.md). A controller has states that each play a clip, and transitions
/// between them on conditions over the animator's parameters. Clips key the sprite
/// frame and the position, scale, rotation, colour and active flag of the object and
/// of its children by path. The scene steps every animator once per frame, after the
/// routines and before the late frame calls, also headless (clips move objects, e.g.
/// the camera flight over a level).

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "host/animator.h"
#include "host/math.h"

namespace tf {

class Log;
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
};

enum class ConditionOp { If, IfNot, Equals, NotEquals, Greater, Less };

struct Condition {
    std::string param;
    ConditionOp op = ConditionOp::If;
    float value = 0;
};

struct Transition {
    std::string from;  ///< empty: from any state
    std::string to;
    std::vector<Condition> conditions;
    /// When set, the transition waits until the state has played this fraction of its
    /// clip (1 = one full length).
    bool hasExitTime = false;
    float exitTime = 1;
    /// Any-state transitions only: may re-enter the state that is playing.
    bool toSelf = false;
};

struct AnimState {
    std::string name;
    std::string clip;  ///< empty: a state that shows nothing (1 s long for exit times)
    float speed = 1;
};

class AnimatorController {
public:
    /// Reads a controller document; null with `error` set (one line) when it is broken.
    static std::shared_ptr<AnimatorController> parse(const nlohmann::json& doc, std::string& error);

    std::string name;
    std::string defaultState;
    std::vector<AnimState> states;
    std::map<std::string, AnimationClip> clips;
    /// Any-state transitions are tried before the current state's own ones; within each
    /// group the first whose conditions hold wins. One transition per frame.
    std::vector<Transition> transitions;
    /// Declared parameters and their starting values.
    std::map<std::string, AnimatorParam> parameters;

    const AnimState* state(const std::string& name) const;
    const AnimationClip* clipOf(const AnimState& s) const;

    /// Advances `a` (on `object`) by `dt` seconds of game time: takes a transition when
    /// one is due (consuming its triggers), then shows the current clip. Does nothing
    /// while the animator is switched off.
    void step(Animator& a, Object& object, float dt) const;

private:
    bool holds(const Transition& t, const Animator& a, float normalizedTime) const;
    bool conditionHolds(const Condition& c, const Animator& a) const;
    void enter(Animator& a, const std::string& state) const;
};

/// Controllers by name, read from a folder on first use and kept for the run. A missing
/// or broken file is logged once and the name stays empty (the animator then only
/// records its parameters).
class AnimatorLibrary {
public:
    AnimatorLibrary(std::string folder, Log& log) : folder_(std::move(folder)), log_(&log) {}
    std::shared_ptr<const AnimatorController> get(const std::string& name);
    /// Puts a controller in place by hand (tests, tools).
    void add(const std::string& name, std::shared_ptr<const AnimatorController> c);
    void setFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    Log* log_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> cache_;
};

}  // namespace tf
