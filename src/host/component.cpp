#include "host/component.h"

#include "host/game.h"
#include "host/scene.h"

namespace tf {

const std::type_info& componentType(const Component& c) {
    return typeid(c);
}

Scene& Component::scene() const {
    return object_->scene();
}
void Component::setEnabled(bool on) {
    if (on && !enabled_ && object_) object_->scene().markStartsDue();
    enabled_ = on;
}
Game& Component::game() const {
    return object_->scene().game();
}
const Time& Component::time() const {
    return game().time();
}
float Component::deltaTime() const {
    return game().time().delta();
}
Ref<Object> Component::find(std::string_view name) const {
    return scene().find(name);
}
Ref<Object> Component::self() const {
    Ref<Object> r;
    r.reset(*object_);
    r.setLabel("self");
    return r;
}
Store& Component::store() const {
    return game().store();
}
Log& Component::log() const {
    return game().log();
}
const Input& Component::input() const {
    return game().input();
}

RoutineHandle Component::startRoutine(Routine r) {
    return scene().routines().start(*this, std::move(r));
}
void Component::stopRoutine(RoutineHandle& h) {
    scene().routines().stop(h);
    h = {};
}
void Component::stopAllRoutines() {
    scene().routines().stopAll(*this);
}
void Component::destroy(Object& o) const {
    o.scene().destroy(o);
}
Ref<Object> Component::instantiate(const Template& t, Vec3 p) const {
    return scene().instantiate(t, p);
}

}  // namespace tf
