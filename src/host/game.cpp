#include "host/game.h"

#include <algorithm>
#include <charconv>

#include "host/animator_library.h"
#include "host/audio.h"
#include "host/component.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {

Game::Game(Services services) : services_(std::move(services)), random_(services_.seed) {
    if (!services_.store) services_.store = std::make_unique<MemoryStore>();
    if (!services_.clock) services_.clock = std::make_unique<SystemClock>();
    if (!services_.network) services_.network = std::make_unique<FixedNetwork>(true);
}

Game::~Game() {
    scene_.reset();
}

int Game::activeSceneIndex() const {
    return scene_ ? scene_->index() : -1;
}

bool Game::loadScene(int index) {
    const SceneEntry* e = manifest_.byIndex(index);
    if (!e) {
        log_.write("scene load: the scene row has no scene " + std::to_string(index));
        return false;
    }
    if (!pendingLoad_) pendingLoad_ = std::make_unique<SceneEntry>(*e);
    return true;
}

bool Game::loadScene(const std::string& name) {
    const SceneEntry* e = manifest_.byName(name);
    if (!e) {
        log_.write("scene load: the scene row has no scene named \"" + name + "\"");
        return false;
    }
    if (!pendingLoad_) pendingLoad_ = std::make_unique<SceneEntry>(*e);
    return true;
}

bool Game::loadNow(const SceneEntry& entry, std::string& error) {
    if (!services_.factory) {
        error = "no scene factory";
        return false;
    }
    // Building runs no game code, so the new scene is built beside the old one: a broken
    // file leaves the player where they were instead of in an empty scene.
    auto s = std::make_unique<Scene>(*this, entry.index, entry.name);
    s->file = entry.file;
    if (!services_.factory->build(*s, entry, error)) return false;
    // The old scene ends before the new one enters the world: its routines and objects
    // are gone before any new component runs. Its buttons can no longer be lifted, so
    // what they held is let go.
    scene_.reset();
    beginScene();
    // Each scene's numbers start from a seed of their own, kept with its run record, so
    // that a replay of the scene draws the same ones.
    std::uint64_t seed = services_.seed;
    if (!services_.reseedEachScene) seed = random_.bits();
    random_.seed(seed);
    record_.seed = seed;
    for (int a = 0; a < LayerRules::kLayers; ++a)
        for (int b = a; b < LayerRules::kLayers; ++b)
            if (!layers_.collides(a, b)) record_.layersOff.emplace_back(a, b);
    record_.scene = entry.index;
    record_.sceneName = entry.name;
    s->enterWorld();
    scene_ = std::move(s);
    loads_.push_back({time_.frameCount, entry.index, entry.name});
    return true;
}

Scene& Game::replaceScene(std::unique_ptr<Scene> s) {
    scene_ = std::move(s);
    beginScene();
    record_.scene = scene_->index();
    record_.sceneName = scene_->name();
    scene_->enterWorld();
    return *scene_;
}

void Game::beginScene() {
    input_.letGoHolds();
    // A scene starts its fixed steps afresh: what the last scene left of a step would put
    // them at other frames, and a level entered from the one before would then play a
    // little differently from the same level started on its own.
    accumulator_ = 0;
    record_ = RunRecord{};
    record_.fixedStep = time_.fixedStep;
    sceneSteps_ = 0;
    lastFedAxis_ = 0;
}

void Game::recordFrame(float dt) {
    if (record_.frames.size() >= kMaxRecordedFrames) {
        record_.overflowed = true;
        return;
    }
    record_.frames.push_back(dt);
}

RecordedInput* Game::note(RecordedInput::Kind kind, const Object* widget, bool pressActs,
                          bool clickActs) {
    if (!scene_ || record_.overflowed || record_.frames.empty()) return nullptr;
    RecordedInput e;
    e.frame = static_cast<long long>(record_.frames.size()) - 1;
    e.kind = kind;
    if (widget) e.path = widget->path();
    e.pressActs = pressActs;
    e.clickActs = clickActs;
    record_.inputs.push_back(std::move(e));
    return &record_.inputs.back();
}

void Game::applyPendingLoad() {
    if (!pendingLoad_) return;
    const SceneEntry entry = *pendingLoad_;
    pendingLoad_.reset();
    queuedInput_.clear();
    std::string error;
    if (!loadNow(entry, error)) log_.write("scene load: " + entry.file + ": " + error);
}

void Game::frame(float dt) {
    applyPendingLoad();
    // Another copy of the game may share the save; this frame sees what it wrote.
    services_.store->refresh();
    time_.unscaledFrameTime = dt;
    time_.realTime += dt;
    ++time_.frameCount;
    services_.clock->advance(dt);
    if (!scene_) {
        deliverQueuedInput();
        return;
    }
    Scene& s = *scene_;
    recordFrame(dt);
    const float clamped = std::clamp(dt, 0.0f, time_.maxFrameTime);
    time_.frameTime = clamped * time_.timeScale * time_.speed;
    time_.gameTime += time_.frameTime;
    s.routines().setNow(time_.gameTime);

    s.runStarts();
    accumulator_ += time_.frameTime;
    // The tiny slack keeps 0.02 s frames from losing a step to float rounding.
    while (time_.fixedStep > 0 && accumulator_ + 1e-7 >= time_.fixedStep) {
        accumulator_ -= time_.fixedStep;
        time_.inFixedStep = true;
        s.fixedStep(time_.fixedStep);
        time_.inFixedStep = false;
        ++sceneSteps_;
        if (scene_.get() != &s) return;
    }
    if (accumulator_ < 0) accumulator_ = 0;

    input_.beginFrame();
    for (Key k : input_.fedKeysDown())
        if (RecordedInput* e = note(RecordedInput::Kind::Key, nullptr)) e->key = k;
    if (const float a = input_.fedAxis("Horizontal"); a != lastFedAxis_) {
        lastFedAxis_ = a;
        if (RecordedInput* e = note(RecordedInput::Kind::Axis, nullptr)) e->value = a;
    }
    deliverQueuedInput();
    s.frameCalls();
    s.runRoutines(time_.gameTime);
    s.animate(time_.frameTime);
    s.lateFrameCalls();
    s.visibilityEvents();
    if (render) render(s);
    s.flushRemovals();
}

void Game::deliverQueuedInput() {
    std::vector<std::function<void()>> q;
    q.swap(queuedInput_);
    for (auto& f : q) f();
}

bool Game::callOperation(Object& target, const std::string& component, const std::string& operation,
                         int arg) {
    Component* c = target.component(component);
    if (!c) {
        log_.write(target.scene().name() + ": " + target.path() + ": no component " + component +
                   " for operation " + operation);
        return false;
    }
    const std::function<void(int)>* call = c->operation(operation);
    if (!call) {
        log_.write(target.scene().name() + ": " + target.path() + ": " + component +
                   " has no operation " + operation);
        return false;
    }
    // A copy: the call may end the scene its component is in.
    const std::function<void(int)> fn = *call;
    target.scene().call(*c, operation.c_str(), [&] { fn(arg); });
    return true;
}

void Game::runBinding(Object& from, const Binding& b) {
    Object* target = b.target.empty() ? &from : from.scene().byPath(b.target);
    if (!target) {
        log_.write(from.scene().name() + ": " + from.path() + ": binding target \"" + b.target +
                   "\" not found");
        return;
    }
    callOperation(*target, b.component, b.operation, b.arg);
}

void Game::pointerDown(Object& widget) {
    auto w = widget.weak_from_this();
    queuedInput_.push_back([this, w] {
        const auto o = w.lock();
        if (!o || !o->activeInHierarchy() || o->removing() || !o->button()) return;
        Button& b = *o->button();
        note(RecordedInput::Kind::Down, o.get(),
             !b.onDown.empty() || !b.holdKeys.empty() || b.axis != 0);
        ++b.pressed;
        for (Key k : b.holdKeys) input_.holdKey(k);
        if (b.axis != 0) input_.holdAxis("Horizontal", b.axis);
        // A copy: a bound call may change the widget's bindings.
        const auto bindings = b.onDown;
        for (const Binding& b : bindings) runBinding(*o, b);
    });
}

void Game::pointerUp(Object& widget) {
    auto w = widget.weak_from_this();
    queuedInput_.push_back([this, w] {
        const auto o = w.lock();
        if (!o || !o->button()) return;
        // A finger lifted from a widget that was hidden meanwhile still ends its press.
        Button& b = *o->button();
        const bool active = o->activeInHierarchy() && !o->removing();
        note(
            RecordedInput::Kind::Up, o.get(),
            (b.pressed > 0 && (!b.holdKeys.empty() || b.axis != 0)) || (active && !b.onUp.empty()));
        if (b.pressed > 0) {
            --b.pressed;
            for (Key k : b.holdKeys) input_.letGoKey(k);
            if (b.axis != 0) input_.letGoAxis("Horizontal", b.axis);
        }
        if (!active) return;
        const auto bindings = o->button()->onUp;
        for (const Binding& b : bindings) runBinding(*o, b);
    });
}

void Game::click(Object& widget) {
    pointerDown(widget);
    pointerUp(widget);
    pointerClick(widget);
}

void Game::pointerClick(Object& widget) {
    auto w = widget.weak_from_this();
    queuedInput_.push_back([this, w] {
        const auto o = w.lock();
        if (!o || !o->activeInHierarchy() || o->removing() || !o->button()) return;
        Button& b = *o->button();
        note(RecordedInput::Kind::Click, o.get(),
             !b.onDown.empty() || !b.onUp.empty() || !b.holdKeys.empty() || b.axis != 0,
             b.interactable && (!b.onClick.empty() || !b.listeners.empty()));
        if (!b.interactable) return;
        ++b.clickCount;
        const auto bindings = b.onClick;
        for (const Binding& binding : bindings) runBinding(*o, binding);
        const auto listeners = b.listeners;
        for (const auto& l : listeners) o->scene().guarded(o->path() + ": click listener", l);
    });
}

void Game::pointerDrag(Object& widget, Vec2 uiPos, Vec2 uiScreen) {
    auto w = widget.weak_from_this();
    queuedInput_.push_back([this, w, uiPos, uiScreen] {
        const auto o = w.lock();
        if (!o || !o->activeInHierarchy() || o->removing() || !o->button()) return;
        Button& b = *o->button();
        // Only a held button drags: a move that outlived its press is stale.
        if (!b.draggable || b.pressed == 0) return;
        if (RecordedInput* e = note(RecordedInput::Kind::Drag, o.get())) {
            e->at = uiPos;
            e->screen = uiScreen;
        }
        b.dragAt = uiPos;
        b.dragScreen = uiScreen;
        const auto bindings = b.onDrag;
        for (const Binding& binding : bindings) runBinding(*o, binding);
    });
}

void Game::applicationPause() {
    queuedInput_.push_back([this] {
        note(RecordedInput::Kind::AppPause, nullptr);
        if (scene_) scene_->applicationPause(true);
    });
}

void Game::applicationResume() {
    queuedInput_.push_back([this] {
        note(RecordedInput::Kind::AppResume, nullptr);
        if (scene_) scene_->applicationPause(false);
    });
}

const TextTable& Game::texts() {
    if (!texts_) {
        std::vector<std::string> errors;
        texts_ = std::make_unique<TextTable>(TextTable::load(services_.dataDir, language_, errors));
        if (hasTextTables(services_.dataDir))
            for (const std::string& e : errors) log_.write(e);
    }
    return *texts_;
}

bool Game::setLanguage(const std::string& code) {
    if (!knownLanguage(code)) {
        log_.write("language: no texts for \"" + code + "\"; keeping " + language_);
        return false;
    }
    if (code == language_ && texts_) return true;
    language_ = code;
    texts_.reset();
    texts();
    if (scene_) scene_->textsChanged();
    return true;
}

AnimatorLibrary& Game::animators() {
    if (!animators_) animators_ = std::make_unique<AnimatorLibrary>(services_.dataDir, log_);
    return *animators_;
}

void Game::setAudioBackend(AudioBackend* backend) {
    if (scene_)
        for (const auto& o : scene_->objects())
            if (AudioSource* a = o->audio()) {
                if (a->backend && a->backend != backend) a->backend->forget(*a);
                a->backend = backend;
            }
    services_.audio = backend;
}

}  // namespace tf
