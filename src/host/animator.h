#pragma once
/// The animation controller of an object, logic side: named parameters of four kinds
/// and the state machine that data in assets/animators/ describes. The game sets
/// parameters; the state machine (animator_controller.h) turns them into clips.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/math.h"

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

/// A param name written in the code, for the sets a component makes every frame:
/// `animator->setBool("isWalking"_param, walking)`. The name stays a name (the controller
/// data and the dump know no other); the animator finds the param through it once and
/// after that by the name's address, without comparing text. Made only at compile time,
/// so the address is that of the literal, which lives as long as the program and never
/// changes: one address is always one name (one name may have several addresses).
class AnimatorParamId {
public:
    explicit consteval AnimatorParamId(const char* name) : name_(name), size_(length(name)) {}
    std::string_view name() const { return {name_, size_}; }
    /// Identity, not text: two ids of one name may differ.
    const char* address() const { return name_; }

private:
    // Reading the characters here also keeps out arrays that could change at run time.
    static consteval std::size_t length(const char* s) {
        std::size_t n = 0;
        while (s[n] != '\0') ++n;
        return n;
    }
    const char* name_;
    std::size_t size_;
};

/// `"isGrounded"_param`: an AnimatorParamId of a literal.
consteval AnimatorParamId operator""_param(const char* name, std::size_t) {
    return AnimatorParamId(name);
}

/// Params an animator found through ids, by the id's address. Copied or moved, it starts
/// empty: the params it points to belong to the animator it was filled for.
struct AnimatorIdSlots {
    AnimatorIdSlots() = default;
    AnimatorIdSlots(const AnimatorIdSlots&) {}
    AnimatorIdSlots& operator=(const AnimatorIdSlots&) {
        slots.clear();
        return *this;
    }

    struct Slot {
        const char* address = nullptr;  ///< AnimatorParamId::address()
        AnimatorParam* param = nullptr;
    };
    std::vector<Slot> slots;
};

/// What the state machine looked up for one animator, kept between frames so that a
/// step compares numbers instead of names (AnimatorController::step fills and checks it).
/// A copy starts empty: the slots lead into the original animator's own parameters.
struct AnimatorBinding {
    AnimatorBinding() = default;
    AnimatorBinding(const AnimatorBinding&) {}
    AnimatorBinding& operator=(const AnimatorBinding&) {
        *this = AnimatorBinding{};
        return *this;
    }
    AnimatorBinding& operator=(AnimatorBinding&&) = default;

    std::uint64_t controller = 0;  ///< AnimatorController::id() the rest belongs to; 0 none
    std::uint64_t generation = 0;  ///< Animator::paramGeneration() the slots were bound at
    /// The animator's param for each of the controller's condition slots; null while absent.
    std::vector<AnimatorParam*> slots;
    /// Index of `Animator::state` in the controller's states when it last matched; -1 none.
    int state = -1;
};

class Animator {
public:
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setBool(const std::string& name, bool v);
    void setInt(const std::string& name, int v);
    void setFloat(const std::string& name, float v);
    /// The same sets through an id: exactly what a set by the id's name does (a name the
    /// animator does not know yet becomes a param of that kind), minus the lookup.
    void setTrigger(AnimatorParamId id);
    void setBool(AnimatorParamId id, bool v);
    void setInt(AnimatorParamId id, int v);
    void setFloat(AnimatorParamId id, float v);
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
    /// The library was asked for `controllerName` already (a miss is not retried).
    bool controllerLookedUp = false;
    /// Playback state, owned by the state machine: the current state and the seconds
    /// of its clip played (speed applied).
    std::string state;
    float stateTime = 0;
    /// Where the objects of relative position tracks stood when the state began, by path.
    std::map<std::string, Vec3> stateStarts;
    /// True once a param is known to this animator (set, or declared by the controller).
    bool has(const std::string& name) const { return params_.count(name) != 0; }
    /// Declares a param with its starting value unless it is known already.
    void declare(const std::string& name, const AnimatorParam& initial) {
        if (params_.try_emplace(name, initial).second) ++paramGeneration_;
    }
    /// Grows whenever a param becomes known (params are never forgotten), so lookups
    /// kept from an earlier frame know when to look again.
    std::uint64_t paramGeneration() const { return paramGeneration_; }

private:
    friend class AnimatorController;

    AnimatorParam& param(const std::string& name, ParamKind kind);
    AnimatorParam& param(AnimatorParamId id, ParamKind kind);
    /// The param itself, null when unknown; for the state machine's binding.
    AnimatorParam* find(const std::string& name) {
        const auto it = params_.find(name);
        return it == params_.end() ? nullptr : &it->second;
    }
    std::map<std::string, AnimatorParam> params_;  ///< nodes stay put: the binding points in
    std::uint64_t paramGeneration_ = 0;
    AnimatorBinding binding_;
    AnimatorIdSlots ids_;
};

}  // namespace tf
