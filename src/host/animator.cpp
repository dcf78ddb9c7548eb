#include "host/animator.h"

namespace tf {

AnimatorParam& Animator::param(const std::string& name, ParamKind kind) {
    auto [it, inserted] = params_.try_emplace(name);
    if (inserted) {
        it->second.kind = kind;
        ++paramGeneration_;
    }
    return it->second;
}

void Animator::setTrigger(const std::string& name) {
    auto& p = param(name, ParamKind::Trigger);
    p.b = true;
    ++p.triggerCount;
}
void Animator::resetTrigger(const std::string& name) {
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

bool Animator::getBool(const std::string& name) const {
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
    return it != params_.end() && it->second.kind == ParamKind::Trigger && it->second.b;
}
int Animator::triggerCount(const std::string& name) const {
    const auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second.triggerCount;
}

}  // namespace tf
