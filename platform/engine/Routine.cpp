/*
 * Moves control between nested routines and passes timed waits to the scheduler. Awaiting a child
 * gives it the parent's task, records the parent as its continuation and makes it the task's leaf;
 * when it ends, the parent becomes the leaf again and resumes.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/RoutineScheduler.h"

#include <stdexcept>

namespace pk {
namespace {
RoutineTask& TaskOf(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (task == nullptr) throw std::logic_error("a routine awaited outside StartCoroutine");
    return *task;
}
} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

void Routine::Reset() noexcept {
    if (!_handle) return;
    Handle h = _handle;
    // Cleared before destroy, so code run by that destruction finds this Routine already empty.
    _handle = {};
    h.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) const noexcept {
    promise_type& p = h.promise();
    // An outermost routine has nobody to continue, so control returns to whoever resumed it, and
    // the finished frame stays until its owner destroys it.
    if (!p.continuation) return std::noop_coroutine();
    if (p.task != nullptr) p.task->leaf = p.continuation;
    return p.continuation;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) const noexcept {
    promise_type& p = child.promise();
    p.task = parent.promise().task;
    p.continuation = parent;
    if (p.task != nullptr) p.task->leaf = child;
    return child;
}

void Routine::Awaiter::await_resume() const {
    // Rethrows inside the parent at its co_await, so an error climbs one level at a time and can
    // be caught there.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineTask& t = TaskOf(h);
    t.scheduler->WaitNextFrame(t, h);
}

void Seconds::await_suspend(Routine::Handle h) const {
    RoutineTask& t = TaskOf(h);
    t.scheduler->WaitGameTime(t, h, seconds);
}

void SecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineTask& t = TaskOf(h);
    t.scheduler->WaitRealtime(t, h, seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineTask& t = TaskOf(h);
    t.scheduler->WaitEndOfFrame(t, h);
}

} // namespace pk
