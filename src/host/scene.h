#pragma once
/// One loaded scene: its objects in creation order, its routines and its physics.
/// The `Game` owns the current scene and drives its phases (docs/frame-order.md).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/object.h"
#include "host/physics_world.h"
#include "host/ref.h"
#include "host/routine.h"
#include "host/template.h"

namespace tf {

class Game;
class Component;

class Scene {
public:
    Scene(Game& game, int index, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Game& game() const { return *game_; }
    /// Index in the scene row (−1 for a scene outside it, e.g. a test snippet).
    int index() const { return index_; }
    const std::string& name() const { return name_; }
    /// The file it came from, for error lines.
    std::string file;

    // --- objects ------------------------------------------------------------------
    /// A new, active object at the origin under `parent` (root when null).
    Object& create(std::string name, Object* parent = nullptr);
    /// The first active object with exactly this name, in creation order.
    Ref<Object> find(std::string_view name) const;
    /// Changes whenever what `find` answers may have changed: an object was made,
    /// renamed (`indexName`) or removed, or one became active or inactive. Versions are
    /// unique in the process, so two scenes never show the same one (lookup.h).
    std::uint64_t namesVersion() const { return namesVersion_; }
    /// The object of the camera the scene is seen through: the first in the scene whose
    /// camera is marked main (`Camera::main`); null when there is none.
    Object* mainCamera() const;
    /// The first object at this slash path from the root, active or not.
    Object* byPath(const std::string& path) const;
    /// Asks for removal of `o` and its children at the end of the frame. Their routines
    /// end at once.
    void destroy(Object& o);
    /// A copy of `t` at world position `p`, no rotation, in the root. Its components
    /// start before their first frame call. Empty when `t` is empty or broken.
    Ref<Object> instantiate(const Template& t, Vec3 p);
    /// Every object in creation order (removed ones are gone).
    const std::vector<std::shared_ptr<Object>>& objects() const { return objects_; }
    std::shared_ptr<Object> shared(const Object& o) const;

    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return *physics_; }
    const PhysicsWorld& physics() const { return *physics_; }

    // --- phases, called by the Game -------------------------------------------------
    /// Start calls of every enabled component on an active object that has none yet.
    void runStarts();
    /// Tells `runStarts` that a component may have become due (an object or component
    /// was added, a component enabled, an object activated); until then it has nothing
    /// to look for and returns at once.
    void markStartsDue() { startsDue_ = true; }
    /// A component joined an object of this scene (Object::addComponent): its start is
    /// due and the frame passes take it into their list.
    void componentAdded() {
        startsDue_ = true;
        componentsChanged_ = true;
    }
    /// An object got its animator (Object::addAnimator): the animation step takes it in.
    void animatorAdded() { componentsChanged_ = true; }
    void fixedStep(float dt);
    void frameCalls();
    void runRoutines(double now);
    /// Steps every animator of a running object by `dt` seconds of game time: state
    /// machine and clips (animator_controller.h). Controllers are fetched by name on
    /// first use.
    void animate(float dt);
    void lateFrameCalls();
    /// Became-visible / invisible from the main camera.
    void visibilityEvents();
    void applicationPause(bool paused);
    /// End-of-frame removals.
    void flushRemovals();
    /// Hands the scene's objects to the physics once loading is complete.
    void enterWorld();
    /// After a change of language: every keyed text widget gets its words from the game's
    /// table again, then each started component its `textsChanged` call.
    void textsChanged();
    /// Component calls made for contact and area events so far (benchmarks).
    std::uint64_t eventCalls() const { return eventCalls_; }

    /// Runs `f` as one call of component `c`: a missing reference or any other failure
    /// inside is logged as one line and the call abandoned.
    /// A template so the frame's many calls cost no function wrapper each.
    template <class F>
    void call(Component& c, const char* moment, F&& f) {
        try {
            f();
        } catch (const MissingReference& e) {
            reportAbandoned(c, moment, e, true);
        } catch (const std::exception& e) {
            reportAbandoned(c, moment, e, false);
        }
    }
    /// The same for a scene-level step that has no component (an error line names
    /// `where`).
    void guarded(const std::string& where, const std::function<void()>& f);

    // --- used by Object -----------------------------------------------------------
    void objectActivated(Object& o);
    void transformChanged(Object& o);
    /// Files `o` under its current name (after a rename by code).
    void indexName(Object& o);

private:
    /// The one log line of a call that failed; `missing` for an empty reference.
    void reportAbandoned(Component& c, const char* moment, const std::exception& e, bool missing);
    void deliver(const struct PhysicsEvent& e);
    void collectRemovals(Object& o, std::vector<Object*>& out);
    /// Hands host services to the parts of `o` and its children (the audio backend).
    void adopt(Object& o);
    /// Calls `f` on every started, enabled component of a live object, in object order.
    template <class F>
    void eachRunning(F f);
    /// Rebuilds `components_`, `withComponents_` and `animated_` when components or
    /// animators came or objects went (not while a pass walks them).
    void refreshComponentLists();

    Game* game_;
    int index_;
    std::string name_;
    std::vector<std::shared_ptr<Object>> objects_;
    // Lookups by name come with literal names: the index is searched by a view,
    // without making a string each time.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    /// Objects by the name they had when indexed; raw pointers, as an object leaves the
    /// index in the removals before it is freed.
    std::unordered_map<std::string, std::vector<Object*>, NameHash, std::equal_to<>> byName_;
    /// See namesVersion.
    std::uint64_t namesVersion_ = 0;
    void namesChanged();
    std::vector<Object*> pendingRemoval_;
    bool inWorld_ = false;
    bool starting_ = false;
    bool startsDue_ = true;  ///< see markStartsDue
    /// Every component of every object in object order, for the frame passes: a level
    /// has far more objects than components, and walking objects to find the few that
    /// carry components cost more than the calls. Rebuilt when `componentsChanged_`.
    std::vector<Component*> components_;
    std::vector<Object*> withComponents_;  ///< objects with components, in object order
    std::vector<Object*> animated_;        ///< objects with an animator, in object order
    bool componentsChanged_ = true;
    int passDepth_ = 0;  ///< passes running (a component call may start another)
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<PhysicsEvent> events_;
    std::uint64_t eventCalls_ = 0;
};

}  // namespace tf
