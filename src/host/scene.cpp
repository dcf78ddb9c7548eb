#include "host/scene.h"

#include <algorithm>
#include <cassert>

#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/component.h"
#include "host/game.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf {

namespace {
ObjectId nextObjectId() {
    // Ids are unique for the whole run, so a handle never finds a newer object.
    static ObjectId next = 1;
    return next++;
}
std::uint64_t nextNamesVersion() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

Scene::Scene(Game& game, int index, std::string name)
    : game_(&game),
      index_(index),
      name_(std::move(name)),
      namesVersion_(nextNamesVersion()),
      physics_(std::make_unique<PhysicsWorld>(game.layers())) {
    routines_.onError = [this](Component& c, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            game_->log().write(name_ + ": " + c.object().path() + ": " + c.typeName() + "." +
                               ex.what() + " (in a routine; it has ended)");
        } catch (...) {
            game_->log().write(name_ + ": " + c.object().path() + ": " + c.typeName() +
                               ": unknown failure in a routine");
        }
    };
}

Scene::~Scene() {
    // Routines first: their frames may refer to components and objects.
    routines_.clear();
    for (auto& o : objects_)
        if (o->audio() && o->audio()->backend) o->audio()->backend->forget(*o->audio());
    physics_.reset();
    for (auto& o : objects_) {
        o->children_.clear();
        o->parent_ = nullptr;
    }
}

Object& Scene::create(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(*this, nextObjectId(), std::move(name));
    Object& ref = *o;
    objects_.push_back(std::move(o));
    startsDue_ = true;
    ref.indexedName_ = ref.name;
    byName_[ref.name].push_back(&ref);
    namesChanged();
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    return ref;
}

void Scene::indexName(Object& o) {
    if (auto it = byName_.find(o.indexedName_); it != byName_.end()) std::erase(it->second, &o);
    o.indexedName_ = o.name;
    byName_[o.name].push_back(&o);
    namesChanged();
}

void Scene::namesChanged() {
    namesVersion_ = nextNamesVersion();
}

std::shared_ptr<Object> Scene::shared(const Object& o) const {
    return std::const_pointer_cast<Object>(o.shared_from_this());
}

Ref<Object> Scene::find(std::string_view name) const {
    Ref<Object> r;
    r.setFoundByName(name);
    const auto it = byName_.find(name);
    if (it == byName_.end()) return r;
    for (Object* o : it->second) {
        // The name index is filled at creation; an object renamed since then is skipped.
        if (o->name == name && o->activeInHierarchy()) {
            r.reset(*o);
            return r;
        }
    }
    return r;
}

Object* Scene::byPath(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->parent_ || o->name != root) continue;
        if (slash == std::string::npos) return o.get();
        if (Object* d = o->descendant(path.substr(slash + 1))) return d;
    }
    return nullptr;
}

void Scene::collectRemovals(Object& o, std::vector<Object*>& out) {
    if (o.removing_) return;
    o.removing_ = true;
    out.push_back(&o);
    for (Object* c : o.children_) collectRemovals(*c, out);
}

void Scene::destroy(Object& o) {
    assert(&o.scene() == this);
    if (&o.scene() != this) return;
    std::vector<Object*> all;
    collectRemovals(o, all);
    for (Object* x : all) {
        for (auto& c : x->components_) routines_.stopAll(*c);
        pendingRemoval_.push_back(x);
    }
}

Ref<Object> Scene::instantiate(const Template& t, Vec3 p) {
    Ref<Object> r;
    r.setLabel("copy of \"" + t.name + "\"");
    if (t.empty() || !game_->factory()) {
        game_->log().write(name_ + ": cannot copy template \"" + t.name +
                           "\": " + (t.empty() ? "the template is not set" : "no scene factory"));
        return r;
    }
    auto o = game_->factory()->instantiate(*this, t, p);
    if (!o) return r;
    adopt(*o);
    if (inWorld_) physics_->add(*o);
    r.reset(o);
    return r;
}

void Scene::enterWorld() {
    if (inWorld_) return;
    inWorld_ = true;
    std::vector<Object*> roots;
    for (auto& o : objects_)
        if (!o->parent_) {
            adopt(*o);
            roots.push_back(o.get());
        }
    physics_->add(roots);
}

void Scene::textsChanged() {
    const TextTable& table = game_->texts();
    for (auto& o : objects_)
        if (TextLabel* t = o->text(); t && !t->key.empty())
            if (const std::string* words = table.find(t->key)) t->text = *words;
    refreshComponentLists();
    ++passDepth_;
    // Components on hidden objects too: their words show when the object does.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started()) call(*c, "texts changed", [c] { c->textsChanged(); });
    }
    --passDepth_;
}

void Scene::adopt(Object& o) {
    if (AudioSource* a = o.audio()) {
        a->backend = game_->audio();
        // Music that the scene data marks to play on its own starts as the object enters.
        if (a->playOnAwake && o.activeInHierarchy()) a->play();
    }
    for (Object* c : o.children_) adopt(*c);
}

void Scene::objectActivated(Object& o) {
    startsDue_ = true;
    namesChanged();
    if (inWorld_) physics_->activeChanged(o);
}

void Scene::transformChanged(Object& o) {
    if (inWorld_) physics_->transformChanged(o);
}

void Scene::reportAbandoned(Component& c, const char* moment, const std::exception& e,
                            bool missing) {
    // A missing reference names its field ("Type.field: ..."); anything else follows the type.
    game_->log().write(name_ + ": " + c.object().path() + ": " + c.typeName() +
                       (missing ? "." : ": ") + e.what() + " (in " + moment +
                       "; the call was abandoned)");
}

void Scene::guarded(const std::string& where, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        game_->log().write(name_ + ": " + where + ": " + e.what());
    }
}

namespace {
bool runs(const Object& o) {
    return !o.removing() && o.activeInHierarchy();
}

}  // namespace

// Objects and components created during the pass wait for the next one (their start has
// not run yet); nothing is freed before the end-of-frame removals, so the raw list holds.
void Scene::refreshComponentLists() {
    if (!componentsChanged_ || passDepth_ > 0) return;
    componentsChanged_ = false;
    components_.clear();
    withComponents_.clear();
    animated_.clear();
    for (const auto& o : objects_) {
        if (!o->components().empty()) withComponents_.push_back(o.get());
        if (o->animator()) animated_.push_back(o.get());
        for (const auto& c : o->components()) components_.push_back(c.get());
    }
}

template <class F>
void Scene::eachRunning(F f) {
    refreshComponentLists();
    ++passDepth_;
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started() && c->enabled() && runs(c->object())) f(*c);
    }
    --passDepth_;
}

void Scene::runStarts() {
    if (starting_ || !startsDue_) return;
    starting_ = true;
    // Cleared before the walk: what a start call makes due behind the walk is seen next time.
    startsDue_ = false;
    // A start call may create objects that are due as well: loop until none is left.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object* o = objects_[i].get();
        for (std::size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (c->started_ || !c->enabled() || !runs(*o)) continue;
            c->started_ = true;
            call(*c, "start", [c] { c->start(); });
        }
    }
    starting_ = false;
}

void Scene::fixedStep(float dt) {
    runStarts();
    eachRunning([this](Component& c) { call(c, "fixed step", [&c] { c.fixedStep(); }); });
    events_.clear();
    physics_->step(dt, events_);
    // Events are taken out first: a handler may remove objects or start new contacts.
    std::vector<PhysicsEvent> events;
    events.swap(events_);
    for (const auto& e : events) deliver(e);
    // The buffer goes back for the next step: a crowded level has thousands of events
    // per step, and growing a fresh vector each time costs more than delivering them.
    if (events_.empty()) {
        events.clear();
        events_.swap(events);
    }
}

// Component::eventsHeard numbers the calls in the order of the event kinds.
static_assert(static_cast<int>(PhysicsEventKind::ContactBegin) == 0 &&
              static_cast<int>(PhysicsEventKind::ContactStay) == 1 &&
              static_cast<int>(PhysicsEventKind::ContactEnd) == 2 &&
              static_cast<int>(PhysicsEventKind::AreaEnter) == 3 &&
              static_cast<int>(PhysicsEventKind::AreaStay) == 4 &&
              static_cast<int>(PhysicsEventKind::AreaLeave) == 5);

void Scene::deliver(const PhysicsEvent& e) {
    Object* receiver = e.receiver;
    Object* other = e.other;
    assert(receiver && other);
    if (!receiver || !other) return;
    const bool ending =
        e.kind == PhysicsEventKind::ContactEnd || e.kind == PhysicsEventKind::AreaLeave;
    if (receiver->removing() && !ending) return;
    // Only the components whose class overrides the call get it: most areas and bodies
    // touch things all the time, and few components care that they still do.
    const auto heard = static_cast<std::uint8_t>(1u << static_cast<int>(e.kind));
    if (!(receiver->eventsHeard() & heard)) return;
    for (std::size_t k = 0; k < receiver->components().size(); ++k) {
        Component* c = receiver->components()[k].get();
        if (!(c->heard_ & heard)) continue;
        ++eventCalls_;
        Object& o = *other;
        switch (e.kind) {
            case PhysicsEventKind::ContactBegin:
                call(*c, "contact begin", [&] { c->contactBegin(o); });
                break;
            case PhysicsEventKind::ContactStay:
                call(*c, "contact stay", [&] { c->contactStay(o); });
                break;
            case PhysicsEventKind::ContactEnd:
                call(*c, "contact end", [&] { c->contactEnd(o); });
                break;
            case PhysicsEventKind::AreaEnter:
                call(*c, "area enter", [&] { c->areaEnter(o); });
                break;
            case PhysicsEventKind::AreaStay:
                call(*c, "area stay", [&] { c->areaStay(o); });
                break;
            case PhysicsEventKind::AreaLeave:
                call(*c, "area leave", [&] { c->areaLeave(o); });
                break;
        }
    }
}

void Scene::frameCalls() {
    runStarts();
    eachRunning([this](Component& c) { call(c, "frame", [&c] { c.frame(); }); });
}

void Scene::runRoutines(double now) {
    routines_.runDue(now);
}

void Scene::lateFrameCalls() {
    eachRunning([this](Component& c) { call(c, "late frame", [&c] { c.lateFrame(); }); });
}

Object* Scene::mainCamera() const {
    // The camera comes first in a scene's file, so the walk is short.
    for (const auto& o : objects_)
        if (!o->removing() && o->camera() && o->camera()->main) return o.get();
    return nullptr;
}

void Scene::visibilityEvents() {
    const Object* camObj = mainCamera();
    if (!camObj || !camObj->camera()) return;
    const Camera& camera = *camObj->camera();
    const Vec2 c = camObj->position().xy();
    const float halfH = camera.orthoSize, halfW = camera.orthoSize * camera.aspect;
    // Only the object's own components hear of it: without any there is nobody to tell,
    // and a component that comes later starts from a fresh look.
    refreshComponentLists();
    ++passDepth_;
    const std::size_t n = withComponents_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A raw pointer is enough: objects are freed only by the end-of-frame removals.
        Object* o = withComponents_[i];
        const SpriteRenderer* s = o->sprite();
        if (!s) continue;
        const Vec2 p = o->position().xy();
        const Vec2 scale = o->lossyScale();
        const float hw = std::abs(s->size.x * scale.x) / 2, hh = std::abs(s->size.y * scale.y) / 2;
        const bool visible = s->enabled && runs(*o) && p.x + hw >= c.x - halfW &&
                             p.x - hw <= c.x + halfW && p.y + hh >= c.y - halfH &&
                             p.y - hh <= c.y + halfH;
        // The first look only reports a sprite that starts in view.
        if (!o->visibilityKnown_) {
            o->visibilityKnown_ = true;
            if (!visible) continue;
        } else if (o->seenVisible_ == visible) {
            continue;
        }
        o->seenVisible_ = visible;
        for (std::size_t k = 0; k < o->components().size(); ++k) {
            Component* comp = o->components()[k].get();
            if (!comp->enabled()) continue;
            if (visible)
                call(*comp, "became visible", [comp] { comp->becameVisible(); });
            else
                call(*comp, "became invisible", [comp] { comp->becameInvisible(); });
        }
    }
    --passDepth_;
}

void Scene::applicationPause(bool paused) {
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<Object> o = objects_[i];
        if (!runs(*o)) continue;
        for (std::size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (!c->enabled()) continue;
            if (paused)
                call(*c, "application pause", [c] { c->applicationPause(); });
            else
                call(*c, "application resume", [c] { c->applicationResume(); });
        }
    }
}

void Scene::flushRemovals() {
    if (pendingRemoval_.empty()) return;
    std::vector<Object*> removing;
    removing.swap(pendingRemoval_);
    // Keep them alive until the end events have been delivered.
    std::vector<std::shared_ptr<Object>> keep;
    for (Object* o : removing) {
        keep.push_back(shared(*o));
        if (inWorld_) physics_->remove(*o, events_);
        if (o->audio() && o->audio()->backend) o->audio()->backend->forget(*o->audio());
    }
    for (Object* o : removing) {
        if (o->parent_ && !o->parent_->removing_) std::erase(o->parent_->children_, o);
    }
    std::erase_if(objects_, [](const std::shared_ptr<Object>& o) { return o->removing_; });
    componentsChanged_ = true;
    for (Object* o : removing) {
        auto it = byName_.find(o->indexedName_);
        if (it != byName_.end())
            std::erase_if(it->second, [](const Object* x) { return x->removing_; });
    }
    namesChanged();
    std::vector<PhysicsEvent> events;
    events.swap(events_);
    for (const auto& e : events) deliver(e);
    for (auto& o : keep) {
        o->children_.clear();
        o->parent_ = nullptr;
    }
}

}  // namespace tf
