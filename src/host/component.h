#pragma once
/// The base of every game class. A component sits on one scene object and is called by
/// the host at the moments of the frame (see docs/frame-order.md):
///
///   start        once, before its first frame call or fixed step, when its object is
///                first active and the component enabled
///   fixedStep    once per physics step (the frame-time query returns the fixed step)
///   frame        once per displayed frame
///   lateFrame    once per frame after every frame call
///   contact*     its body (or a collider on its object) touches another solid body
///   area*        another collider enters, stays in or leaves one of its trigger areas
///   becameVisible / becameInvisible, applicationPause / applicationResume
///   textsChanged the player switched language (started components only)
///
/// A switched-off component gets no start, frame or fixed-step calls but still gets the
/// contact and area events. In contact events `other` is the other body's object; in
/// area events the other collider's object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "host/fields.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/routine.h"

namespace tf {

class Scene;
class Game;
class Store;
class Log;
class Input;
struct Time;
template <class T>
class Lookup;

class Component {
public:
    virtual ~Component() = default;

    /// The registered type name ("anakarakterkontrol"); see TF_COMPONENT.
    virtual const char* typeName() const = 0;
    /// Lists every field once (and the operations widgets may call). See fields.h.
    virtual void describe(Fields& f) {}

    virtual void start() {}
    virtual void frame() {}
    virtual void fixedStep() {}
    virtual void lateFrame() {}
    virtual void contactBegin(Object& other) {}
    virtual void contactStay(Object& other) {}
    virtual void contactEnd(Object& other) {}
    virtual void areaEnter(Object& other) {}
    virtual void areaStay(Object& other) {}
    virtual void areaLeave(Object& other) {}
    virtual void becameVisible() {}
    virtual void becameInvisible() {}
    virtual void applicationPause() {}
    virtual void applicationResume() {}
    /// The player chose another language: every keyed text widget already shows the new
    /// words; a component that writes texts itself writes them again here.
    virtual void textsChanged() {}

    /// The contact and area calls the class overrides, one bit each in the order of
    /// `PhysicsEventKind`: contact begin, stay, end, area enter, stay, leave. The host
    /// makes only those calls, and builds no stay event for an object on which no
    /// component hears it. TF_COMPONENT works this out for its class; a class without
    /// it hears every call.
    virtual std::uint8_t eventsHeard() const { return kAllEvents; }
    static constexpr std::uint8_t kAllEvents = 0x3F;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool started() const { return started_; }

    /// The call behind operation `name` (see Fields::op), or null when the class lists no
    /// such operation. The component's calls are bound on first use and kept.
    const std::function<void(int)>* operation(std::string_view name);

    Object& object() const { return *object_; }
    Scene& scene() const;
    Game& game() const;

protected:
    // Shortcuts to what nearly every component uses.
    const Time& time() const;
    /// Frame time in frame calls, the fixed step in fixed-step calls (scaled, seconds).
    float deltaTime() const;
    /// The first active object with exactly this name; an empty handle labelled
    /// `find("name")` when there is none.
    Ref<Object> find(std::string_view name) const;
    /// The same for a lookup kept as a member, for what a component looks up every
    /// frame: the name is searched again only after the scene's names changed
    /// (lookup.h, which defines this).
    template <class T>
    const Ref<T>& find(const Lookup<T>& lookup) const;
    Ref<Object> self() const;
    Store& store() const;
    Log& log() const;
    const Input& input() const;

    RoutineHandle startRoutine(Routine r);
    /// Cancels that instance and empties the handle; nothing happens when it has ended.
    void stopRoutine(RoutineHandle& h);
    void stopAllRoutines();

    /// Asks for removal of `o` and its children at the end of the frame.
    void destroy(Object& o) const;
    /// A copy of `t` at world position `p`, no rotation, in the scene root.
    Ref<Object> instantiate(const Template& t, Vec3 p) const;

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    /// The calls of the class's operations, in the order of its operation table.
    std::unique_ptr<std::vector<std::function<void(int)>>> operations_;
    bool enabled_ = true;
    bool started_ = false;
    /// `eventsHeard()`, asked once as the component joins its object.
    std::uint8_t heard_ = kAllEvents;
};

/// The bits of `Component::eventsHeard` for class `T`: a call that `T`, or a base
/// between it and `Component`, overrides. Decided from the types alone, at compile time.
template <class T>
constexpr std::uint8_t eventsOverriddenBy() {
    using Unchanged = void (Component::*)(Object&);
    const bool overridden[] = {
        !std::is_same_v<decltype(&T::contactBegin), Unchanged>,
        !std::is_same_v<decltype(&T::contactStay), Unchanged>,
        !std::is_same_v<decltype(&T::contactEnd), Unchanged>,
        !std::is_same_v<decltype(&T::areaEnter), Unchanged>,
        !std::is_same_v<decltype(&T::areaStay), Unchanged>,
        !std::is_same_v<decltype(&T::areaLeave), Unchanged>,
    };
    std::uint8_t bits = 0;
    for (int i = 0; i < 6; ++i)
        if (overridden[i]) bits = static_cast<std::uint8_t>(bits | 1u << i);
    return bits;
}

}  // namespace tf

/// Put in the class body of every game component: names the type for scene files and
/// says which contact and area calls it hears (a class derived from it without a line of
/// its own hears every call).
#define TF_COMPONENT(Type)                                                                    \
public:                                                                                       \
    static constexpr const char* kTypeName = #Type;                                           \
    const char* typeName() const override {                                                   \
        return kTypeName;                                                                     \
    }                                                                                         \
    std::uint8_t eventsHeard() const override {                                               \
        return typeid(*this) == typeid(Type) ? ::tf::eventsOverriddenBy<Type>() : kAllEvents; \
    }
