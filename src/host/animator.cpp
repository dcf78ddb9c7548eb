/*
 * Stores an animator's parameters by name and creates each on its first set. Sets by id reach the
 * same parameters through a small cache of addresses, falling back to the name once. Setting only
 * records values; a trigger stays set until it is reset or consumed by the state machine.
 */
#include "host/animator.h"

namespace tf {

namespace {

void fire(AnimatorParam& trigger) {
    trigger.b = true;
    // Counts sets, not transitions: two sets before a transition leave one pending trigger but a
    // count of 2.
    ++trigger.triggerCount;
}

}  // namespace

AnimatorParam& Animator::param(const std::string& name, ParamKind kind) {
    auto [it, inserted] = params_.try_emplace(name);
    if (inserted) {
        // The kind is fixed at creation; a later set of another kind writes its own member and
        // leaves `kind` alone.
        it->second.kind = kind;
        ++paramGeneration_;
    }
    return it->second;
}

AnimatorParam& Animator::param(AnimatorParamId id, ParamKind kind) {
    for (const AnimatorIdSlots::Slot& s : ids_.slots)
        if (s.address == id.address()) return *s.param;
    AnimatorParam& p = param(std::string(id.name()), kind);
    // The pointer stays valid because map nodes don't move and parameters are never erased.
    ids_.slots.push_back({id.address(), &p});
    return p;
}

void Animator::setTrigger(const std::string& name) {
    fire(param(name, ParamKind::Trigger));
}
void Animator::resetTrigger(const std::string& name) {
    // Clears the pending trigger but keeps its count.
    param(name, ParamKind::Trigger).b = false;
}
void Animator::setBool(const std::string& name, bool v) {
    param(name, ParamKind::Bool).b = v;
}
void Animator::setInt(const std::string& name, int v) {
    param(name, ParamKind::Int).i = v;
}
void Animator::setFloat(const std::string& name, float v) {
    param(name, ParamKind::Float).f = v;
}

void Animator::setTrigger(AnimatorParamId id) {
    fire(param(id, ParamKind::Trigger));
}
void Animator::setBool(AnimatorParamId id, bool v) {
    param(id, ParamKind::Bool).b = v;
}
void Animator::setInt(AnimatorParamId id, int v) {
    param(id, ParamKind::Int).i = v;
}
void Animator::setFloat(AnimatorParamId id, float v) {
    param(id, ParamKind::Float).f = v;
}

bool Animator::getBool(const std::string& name) const {
    // Getters search without inserting, so asking for an unknown name creates no parameter.
    const auto it = params_.find(name);
    return it != params_.end() && it->second.b;
}
int Animator::getInt(const std::string& name) const {
    const auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second.i;
}
float Animator::getFloat(const std::string& name) const {
    const auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second.f;
}
bool Animator::triggerSet(const std::string& name) const {
    const auto it = params_.find(name);
    // The kind is checked because a bool parameter keeps its value in the same member.
    return it != params_.end() && it->second.kind == ParamKind::Trigger && it->second.b;
}
int Animator::triggerCount(const std::string& name) const {
    const auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second.triggerCount;
}

}  // namespace tf
