#pragma once
/// The animation controller of an object, logic side: named parameters of four kinds
/// and the state machine that data in assets/animators/ describes. The game sets
/// parameters; the state machine (animator_controller.h) turns them into clips.

#include <map>
#include <memory>
#include <string>

namespace tf {

class AnimatorController;
class Object;

enum class ParamKind { Trigger, Bool, Int, Float };

struct AnimatorParam {
    ParamKind kind = ParamKind::Bool;
    bool b = false;  ///< bool value, or a trigger that is set and not yet consumed
    int i = 0;
    float f = 0;
    int triggerCount = 0;  ///< how often the trigger was set (tests and the dump)
};

class Animator {
public:
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setBool(const std::string& name, bool v);
    void setInt(const std::string& name, int v);
    void setFloat(const std::string& name, float v);
    bool getBool(const std::string& name) const;
    int getInt(const std::string& name) const;
    float getFloat(const std::string& name) const;
    /// True while a trigger is set and not yet consumed by a transition.
    bool triggerSet(const std::string& name) const;
    int triggerCount(const std::string& name) const;
    const std::map<std::string, AnimatorParam>& params() const { return params_; }

    /// A switched-off controller is frozen: no state changes, clips leave the objects
    /// where they are.
    bool enabled = true;

    /// The controller data (assets/animators/NAME.json); empty when the object only
    /// records parameters.
    std::string controllerName;
    std::shared_ptr<const AnimatorController> controller;
    /// Playback state, owned by the state machine.
    std::string state;
    float stateTime = 0;

private:
    AnimatorParam& param(const std::string& name, ParamKind kind);
    std::map<std::string, AnimatorParam> params_;
};

}  // namespace tf
