#include "host/routine.h"

#include <algorithm>
#include <cassert>

namespace tf {

namespace {
// Frame times are floats summed in double: 100 steps of 0.02f fall short of 2.0 by a
// hair. Waits end within this much of their time so they do not slip a whole frame.
constexpr double kWaitSlack = 1e-5;
}  // namespace

void Wait::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitsFrame = false;
    p.wakeAt = (p.scheduler ? p.scheduler->now() : 0.0) + seconds;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return {};
    h.promise().scheduler = this;
    entries_.push_back({nextId_++, h, &owner});
    const RoutineHandle handle{entries_.back().id};
    resume(entries_.size() - 1);
    sweep();
    return handle;
}

void RoutineScheduler::resume(std::size_t index) {
    Entry& e = entries_[index];
    if (e.cancelled || e.h.done()) return;
    const std::uint64_t outer = runningId_;
    runningId_ = e.id;
    Routine::Handle h = e.h;
    Component* owner = e.owner;
    h.resume();  // may start or stop other routines: `entries_` can change under us
    runningId_ = outer;
    if (h.done() && h.promise().error && onError) onError(*owner, h.promise().error);
}

void RoutineScheduler::stop(RoutineHandle h) {
    for (auto& e : entries_)
        if (e.id == h.id) e.cancelled = true;
    if (runningId_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.cancelled = true;
    if (runningId_ == 0) sweep();
}

bool RoutineScheduler::running(RoutineHandle h) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == h.id && !e.cancelled && !e.h.done(); });
}

void RoutineScheduler::runDue(double now) {
    now_ = now;
    // Only the routines that exist now and are due now: ones started during this pass
    // have just run their first part.
    std::vector<std::uint64_t> due;
    for (const auto& e : entries_) {
        if (e.cancelled || e.h.done()) continue;
        const auto& p = e.h.promise();
        if (p.waitsFrame || now + kWaitSlack >= p.wakeAt) due.push_back(e.id);
    }
    for (std::uint64_t id : due) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].id == id) {
                resume(i);
                break;
            }
    }
    sweep();
}

void RoutineScheduler::sweep() {
    if (runningId_ != 0) return;  // never destroy a frame that is executing
    std::vector<Entry> keep;
    keep.reserve(entries_.size());
    // Destroying a coroutine frame runs destructors that may stop routines; collect first.
    std::vector<Routine::Handle> dead;
    for (auto& e : entries_) {
        if (e.cancelled || e.h.done())
            dead.push_back(e.h);
        else
            keep.push_back(e);
    }
    entries_.swap(keep);
    for (auto h : dead) h.destroy();
}

void RoutineScheduler::clear() {
    for (auto& e : entries_) e.cancelled = true;
    const std::uint64_t saved = runningId_;
    runningId_ = 0;
    sweep();
    runningId_ = saved;
}

}  // namespace tf
