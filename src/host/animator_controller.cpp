// The state machine: which state an animator is in, which transition it takes, and the
// lookups from names to indices that let a frame's step compare numbers.
#include "host/animator_controller.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace tf {

namespace {

// Controller ids; a fresh one for every controller and every resolve, so a binding made
// before cannot be mistaken for a current one.
std::atomic<std::uint64_t> lastControllerId{0};

// The animator's param a condition reads, null while the animator does not know it.
AnimatorParam* slotOf(const Condition& c, const AnimatorBinding& b) {
    const auto i = static_cast<std::size_t>(c.slot);
    return c.slot >= 0 && i < b.slots.size() ? b.slots[i] : nullptr;
}

bool conditionHolds(const Condition& c, const AnimatorBinding& b) {
    // An unknown param reads as false / 0 and has the kind Bool, unless declared.
    const AnimatorParam* p = slotOf(c, b);
    const ParamKind kind = c.declared ? c.declaredKind : p ? p->kind : ParamKind::Bool;
    const bool on = p && p->b;
    const int i = p ? p->i : 0;
    const float f = p ? p->f : 0.0f;
    switch (c.op) {
        case ConditionOp::If:
            return kind == ParamKind::Trigger ? on && p->kind == ParamKind::Trigger : on;
        case ConditionOp::IfNot:
            return !on;
        case ConditionOp::Equals:
            return kind == ParamKind::Float ? f == c.value : i == static_cast<int>(c.value);
        case ConditionOp::NotEquals:
            return kind == ParamKind::Float ? f != c.value : i != static_cast<int>(c.value);
        case ConditionOp::Greater:
            return kind == ParamKind::Int ? i > c.value : f > c.value;
        case ConditionOp::Less:
            return kind == ParamKind::Int ? i < c.value : f < c.value;
    }
    return false;
}

bool holds(const Transition& t, const AnimatorBinding& b, float normalizedTime) {
    if (t.hasExitTime && normalizedTime < t.exitTime) return false;
    for (const Condition& c : t.conditions)
        if (!conditionHolds(c, b)) return false;
    return true;
}

}  // namespace

AnimatorController::AnimatorController() : id_(++lastControllerId) {}

void AnimatorController::resolve() {
    const auto indexOf = [this](const std::string& n) {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == n) return static_cast<int>(i);
        return -1;
    };
    id_ = ++lastControllerId;
    stateClips_.clear();
    for (const AnimState& s : states) stateClips_.push_back(clipOf(s));
    defaultIndex_ = indexOf(defaultState);
    conditionParams_.clear();
    for (Transition& t : transitions) {
        // A source that names no state never matches (-2), unlike "any" (-1).
        const int from = indexOf(t.from);
        t.fromIndex = t.from.empty() ? -1 : from >= 0 ? from : -2;
        t.toIndex = indexOf(t.to);
        for (Condition& c : t.conditions) {
            const auto known = std::find(conditionParams_.begin(), conditionParams_.end(), c.param);
            c.slot = static_cast<int>(known - conditionParams_.begin());
            if (known == conditionParams_.end()) conditionParams_.push_back(c.param);
            const auto decl = parameters.find(c.param);
            c.declared = decl != parameters.end();
            c.declaredKind = c.declared ? decl->second.kind : ParamKind::Bool;
        }
    }
    // What may leave each state, in the order of `transitions`: the any-state ones (bar
    // those into the state itself unless they may re-enter it), then its own.
    leaving_.assign(states.size(), {});
    for (std::size_t s = 0; s < states.size(); ++s)
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const Transition& t = transitions[i];
            const int here = static_cast<int>(s);
            if (t.fromIndex == -1 ? t.toIndex != here || t.toSelf : t.fromIndex == here)
                leaving_[s].push_back(static_cast<int>(i));
        }
    for (auto& [name, clip] : clips) clip.cutPaths();
}

const AnimState* AnimatorController::state(const std::string& n) const {
    for (const AnimState& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimationClip* AnimatorController::clipOf(const AnimState& s) const {
    const auto it = clips.find(s.clip);
    return it == clips.end() ? nullptr : &it->second;
}

void AnimatorController::enter(Animator& a, const std::string& s, int index) const {
    a.state = s;
    a.stateTime = 0;
    a.stateStarts.clear();
    a.binding_.state = index;
}

int AnimatorController::bind(Animator& a) const {
    AnimatorBinding& b = a.binding_;
    if (b.controller != id_) {
        b.controller = id_;
        b.state = -1;
        b.generation = a.paramGeneration_ + 1;  // never current: bind below
    }
    if (b.generation != a.paramGeneration_) {
        b.generation = a.paramGeneration_;
        b.slots.resize(conditionParams_.size());
        for (std::size_t i = 0; i < conditionParams_.size(); ++i)
            b.slots[i] = a.find(conditionParams_[i]);
    }
    // Anyone may set `state`; the remembered index holds while it still names it.
    const int i = b.state;
    if (i >= 0 && static_cast<std::size_t>(i) < states.size() &&
        states[static_cast<std::size_t>(i)].name == a.state)
        return i;
    b.state = -1;
    for (std::size_t k = 0; k < states.size(); ++k)
        if (states[k].name == a.state) {
            b.state = static_cast<int>(k);
            break;
        }
    return b.state;
}

void AnimatorController::step(Animator& a, Object& object, float dt) const {
    if (!a.enabled) return;
    const int cur = bind(a);
    const auto clipAt = [this](int i) {
        const auto k = static_cast<std::size_t>(i);
        return i >= 0 && k < stateClips_.size() ? stateClips_[k] : nullptr;
    };
    if (cur < 0) {
        // First step: declared params get their starting values, the default state starts.
        for (const auto& [name, p] : parameters) a.declare(name, p);
        enter(a, defaultState, defaultIndex_);
    } else {
        const AnimState& s = states[static_cast<std::size_t>(cur)];
        a.stateTime += dt * s.speed;
        const AnimationClip* c = clipAt(cur);
        const float length = c ? c->length : 1.0f;
        const float normalized = a.stateTime / length;
        static const std::vector<int> none;
        const auto k = static_cast<std::size_t>(cur);
        assert(k < leaving_.size() && "resolve() after changing the states");
        for (const int i : k < leaving_.size() ? leaving_[k] : none) {
            const Transition& t = transitions[static_cast<std::size_t>(i)];
            if (!holds(t, a.binding_, normalized)) continue;
            for (const Condition& cond : t.conditions) {
                AnimatorParam* p = slotOf(cond, a.binding_);
                if (p && p->kind == ParamKind::Trigger && p->b) p->b = false;
            }
            enter(a, t.to, t.toIndex);
            break;
        }
    }
    const AnimationClip* c = clipAt(a.binding_.state);
    if (!c) return;
    c->apply(object, c->timeAt(a.stateTime), &a.stateStarts);
}

}  // namespace tf
