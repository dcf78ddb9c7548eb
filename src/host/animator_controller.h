#pragma once
/// The animation state machine: controllers are data (assets/animators/NAME.json, see
/// docs/animation.md). A controller has states that each play a clip (animation_clip.h),
/// and transitions between them on conditions over the animator's parameters. The scene
/// steps every animator once per frame, after the routines and before the late frame
/// calls, also headless (clips move objects, e.g. the camera flight over a level).
/// Controllers come from AnimatorLibrary (animator_library.h).

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "host/animation_clip.h"
#include "host/animator.h"

namespace tf {

class Object;

enum class ConditionOp { If, IfNot, Equals, NotEquals, Greater, Less };

struct Condition {
    std::string param;
    ConditionOp op = ConditionOp::If;
    float value = 0;
    // Filled by AnimatorController::resolve:
    int slot = -1;          ///< index of `param` in AnimatorController::conditionParams()
    bool declared = false;  ///< the controller declares `param`, with `declaredKind`
    ParamKind declaredKind = ParamKind::Bool;
};

struct Transition {
    std::string from;  ///< empty: from any state
    std::string to;
    // Filled by AnimatorController::resolve: indices in the controller's states.
    int fromIndex = -1;  ///< -1: from any state; -2: `from` names no state (never taken)
    int toIndex = -1;    ///< -1: `to` names no state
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

/// A controller is data read once and shared by every animator that uses it. Names are
/// resolved to indices once (`resolve`), so a frame's step compares numbers; each animator
/// keeps its own lookups of this controller in its AnimatorBinding.
class AnimatorController {
public:
    AnimatorController();
    /// Not copied: the resolved lookups point into the controller's own clips.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    /// Reads a controller document; null with `error` set (one line) when it is broken
    /// (animator_parse.cpp).
    static std::shared_ptr<AnimatorController> parse(const nlohmann::json& doc, std::string& error);

    /// Turns the names in states, transitions, conditions and tracks into indices. `parse`
    /// does it; call it again after changing those fields by hand, before the next step.
    void resolve();
    /// The distinct param names the conditions read, in the order of their slots.
    const std::vector<std::string>& conditionParams() const { return conditionParams_; }
    /// Unique among the controllers of a run (never 0), so an animator's binding can tell
    /// whether it was made for this controller.
    std::uint64_t id() const { return id_; }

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
    void enter(Animator& a, const std::string& state, int index) const;
    /// Index of `a.state` in `states` (the first of that name), -1 when it names none.
    /// Checks the binding's remembered index first; rebinds the slots when the animator
    /// learnt a param since.
    int bind(Animator& a) const;

    std::uint64_t id_;
    std::vector<std::string> conditionParams_;
    std::vector<const AnimationClip*> stateClips_;  ///< by state; null: shows nothing
    /// By state: the transitions that may leave it, in the order they are tried.
    std::vector<std::vector<int>> leaving_;
    int defaultIndex_ = -1;
};

}  // namespace tf
