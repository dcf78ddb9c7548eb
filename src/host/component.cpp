/*
 * Connects a component to its surroundings: its object leads to the scene, and the scene to the
 * game, whose time, store, log and input the shortcuts return. The shortcuts follow the object
 * pointer without a test, so they work only once the component has joined an object. Named
 * operations are bound by running describe with a visitor that collects the callbacks, then picked
 * by their index in the operation table.
 */
#include "host/component.h"

#include <cassert>

#include "host/game.h"
#include "host/operations.h"
#include "host/scene.h"

namespace tf {

const std::type_info& componentType(const Component& c) {
    return typeid(c);
}

namespace {

class OperationBinder : public FieldVisitorBase {
public:
    explicit OperationBinder(std::vector<std::function<void(int)>>& out) : out_(out) {}
    // Collects in the order describe lists the operations; the lookup by index needs that to be
    // the order of the operation table.
    void operation(const char*, const std::function<void(int)>& call, bool) override {
        out_.push_back(call);
    }

private:
    std::vector<std::function<void(int)>>& out_;
};

}  // namespace

const std::function<void(int)>* Component::operation(std::string_view name) {
    const int i = operationIndex(operationTable(*this), name);
    // An unknown name returns before anything is bound.
    if (i < 0) return nullptr;
    if (!operations_) {
        operations_ = std::make_unique<std::vector<std::function<void(int)>>>();
        OperationBinder binder(*operations_);
        Fields f(binder);
        describe(f);
    }
    assert(static_cast<std::size_t>(i) < operations_->size());
    if (static_cast<std::size_t>(i) >= operations_->size()) return nullptr;
    return &(*operations_)[static_cast<std::size_t>(i)];
}

Scene& Component::scene() const {
    return object_->scene();
}
void Component::setEnabled(bool on) {
    // Only a change from off to on can make a start due, and without an object there is no scene
    // to tell.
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
    // Goes through the scene of `o`, not that of this component.
    o.scene().destroy(o);
}
Ref<Object> Component::instantiate(const Template& t, Vec3 p) const {
    return scene().instantiate(t, p);
}

}  // namespace tf
