#pragma once
/// Timed routines: C++20 coroutines owned by a component.
///
///     Routine bekle() {
///         co_await wait(2.0);          // two seconds of game time
///         game().loadScene(next);
///     }
///     handle = startRoutine(bekle());  // runs up to the first wait at once
///     stopRoutine(handle);             // cancels that instance only
///
/// Waits count scaled game time, so they stand still while the time scale is 0. Due
/// routines are resumed once per frame, after the frame calls. A routine ends with its
/// object (at the removal request) and at every scene load.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "host/coroutine.h"

namespace tf {

class Component;
class Log;

/// Identifies one started instance; empty after `stopRoutine` or when never started.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type {
        const class RoutineScheduler* scheduler = nullptr;  ///< set when started
        double wakeAt = 0;        ///< game time at which the current wait is over
        bool waitsFrame = false;  ///< waiting for the next frame rather than a time
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

/// `co_await wait(seconds)`: the routine goes on once that much game time has passed.
struct Wait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline Wait wait(double seconds) {
    return Wait{seconds};
}

/// `co_await nextFrame()`: the routine goes on in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitsFrame = true; }
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() {
    return {};
}

/// Runs the routines of one scene. Owned by the `Scene`.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler() { clear(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Game time as the scene sees it now; new waits count from here.
    void setNow(double now) { now_ = now; }
    double now() const { return now_; }

    /// Starts `r` for `owner` and runs it up to its first wait.
    RoutineHandle start(Component& owner, Routine r);
    /// Cancels one instance. Safe from inside that very routine (it ends at its next wait).
    void stop(RoutineHandle h);
    void stopAll(const Component& owner);
    bool running(RoutineHandle h) const;
    /// Resumes every routine whose wait is over at `now`, each at most once.
    void runDue(double now);
    void clear();
    std::size_t count() const { return entries_.size(); }

    /// Told about a routine that failed (a missing reference inside it); it has ended.
    std::function<void(Component&, std::exception_ptr)> onError;

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle h;
        Component* owner;
        bool cancelled = false;
    };
    void resume(std::size_t index);
    void sweep();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t runningId_ = 0;
    double now_ = 0;
};

}  // namespace tf
