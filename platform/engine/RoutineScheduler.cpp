/*
 * Runs coroutines as tasks driven by the frame. Start resumes a routine at once; when it suspends,
 * one of the Wait methods records on its task the handle to resume and the condition to meet, and
 * ResumeFrame or ResumeEndOfFrame later resumes the tasks whose condition holds. BeginFrame has to
 * set the frame number before those passes, since they compare against it. A finished task keeps
 * its slot in the list until Compact, so index loops stay valid while routines start or stop one
 * another.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace pk {
namespace {
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}
} // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto owned = std::make_unique<RoutineTask>();
    RoutineTask& task = *owned;
    task.scheduler = this;
    task.id = _nextId++;
    task.owner = Ref<Component>(owner);
    task.root = std::move(routine);
    // The promise must know its task before the first Resume runs the body. The pointer stays good
    // when _tasks grows, because the task itself lives on the heap.
    task.root._handle.promise().task = &task;
    task.leaf = task.root._handle;
    task.frame = _frame;
    _tasks.push_back(std::move(owned));
    const RoutineHandle handle{task.id};
    // The body runs up to its first suspension before Start returns, so the handle may already
    // name a finished routine.
    Resume(task);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle, const Component& owner) {
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        RoutineTask& t = *_tasks[i];
        // The owner has to match too: a handle passed with another component stops nothing.
        if (t.id == handle.id && t.owner.Id() == owner.Id()) {
            Stop(t);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        if (_tasks[i]->owner.Id() == owner.Id()) Stop(*_tasks[i]);
}

void RoutineScheduler::StopEverything() {
    // The size is read again on each turn: destroying a frame can start further routines, which
    // are appended and then stopped here as well.
    for (std::size_t i = 0; i < _tasks.size(); ++i) Stop(*_tasks[i]);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // A routine asked to stop counts as not running, even while it is still on the call stack.
    return std::any_of(_tasks.begin(), _tasks.end(), [&](const auto& t) {
        return t->id == handle.id && !t->finished && !t->stopRequested;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_tasks.begin(), _tasks.end(), [](const auto& t) {
        return !t->finished && !t->stopRequested;
    }));
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.finished) return;
    // A routine that stops itself (or whose owner it destroys) is on the call
    // stack right now; its frame goes when it next suspends.
    if (task.running) task.stopRequested = true;
    else Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // Set before the frame is destroyed, so a Stop reached from one of its destructors returns at
    // once instead of finishing the task twice.
    task.finished = true;
    task.wait = RoutineWait::None;
    task.leaf = {};
    // Moved out first: destroying the frame runs destructors of its locals,
    // which may call back into the scheduler.
    Routine frame = std::move(task.root);
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Cleared before resume(), not after: a wait recorded while the routine runs must survive the
    // call.
    task.wait = RoutineWait::None;
    task.running = true;
    // The leaf is resumed, not the root, so a nested coroutine continues where it suspended.
    task.leaf.resume();
    task.running = false;
    if (task.root.Done()) {
        // Copied out here because Finish destroys the frame and the promise with it.
        const std::exception_ptr error = task.root._handle.promise().error;
        if (error) {
            const Component* owner = task.owner.Get();
            Log::Error("engine: routine on \"" + (owner ? owner->Owner().Name() : std::string("?")) +
                       "\" ended by an error: " + Describe(error));
        }
        Finish(task);
    } else if (task.stopRequested) {
        Finish(task);
    }
}

bool RoutineScheduler::OwnerCanRun(const RoutineTask& task) const {
    const Component* c = task.owner.Get();
    return c != nullptr && !c->IsPendingDestroy() && c->Owner().ActiveInHierarchy();
}

bool RoutineScheduler::Ready(const RoutineTask& task) const {
    switch (task.wait) {
    case RoutineWait::NextFrame: return _frame > task.frame;
    // The frame test makes even a wait of 0 seconds last until a later frame: begun in frame 7, it
    // is ready in frame 8 at the earliest.
    case RoutineWait::GameTime: return _frame > task.frame && _clock.Time() >= task.until;
    case RoutineWait::Realtime: return _frame > task.frame && _clock.FrameRealtime() >= task.until;
    // ResumeEndOfFrame tests these waits itself, so the ordinary pass must leave them alone.
    case RoutineWait::EndOfFrame:
    case RoutineWait::None: return false;
    }
    return false;
}

void RoutineScheduler::BeginFrame(std::int64_t frame) {
    _frame = frame;
    _inFrame = true;
    _endOfFrameDone = false;
}

void RoutineScheduler::EndFrame() { _inFrame = false; }

void RoutineScheduler::ResumeFrame() {
    // Routines started during this pass have run already and wait for later.
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& t = *_tasks[i];
        if (t.finished || t.running || !Ready(t)) continue;
        // A due routine whose owner cannot run is ended, not postponed; activating the owner later
        // does not bring it back.
        if (!OwnerCanRun(t)) Finish(t);
        else Resume(t);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Set before the loop, so a routine that waits for the end of frame again during this pass
    // targets the next frame and is not resumed twice.
    _endOfFrameDone = true;
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& t = *_tasks[i];
        if (t.finished || t.running || t.wait != RoutineWait::EndOfFrame || t.frame > _frame) continue;
        if (!OwnerCanRun(t)) Finish(t);
        else Resume(t);
    }
}

void RoutineScheduler::Compact() {
    // Must not run during a resume pass: erasing shifts the tasks and leaves the pass's saved
    // count too large.
    std::erase_if(_tasks, [](const auto& t) { return t->finished && !t->running; });
}

void RoutineScheduler::WaitNextFrame(RoutineTask& task, std::coroutine_handle<> h) {
    task.leaf = h;
    task.wait = RoutineWait::NextFrame;
    task.frame = _frame;
}

void RoutineScheduler::WaitGameTime(RoutineTask& task, std::coroutine_handle<> h, double seconds) {
    task.leaf = h;
    task.wait = RoutineWait::GameTime;
    task.frame = _frame;
    task.until = _clock.Time() + seconds;
}

void RoutineScheduler::WaitRealtime(RoutineTask& task, std::coroutine_handle<> h, double seconds) {
    task.leaf = h;
    task.wait = RoutineWait::Realtime;
    task.frame = _frame;
    task.until = _clock.FrameRealtime() + seconds;
}

void RoutineScheduler::WaitEndOfFrame(RoutineTask& task, std::coroutine_handle<> h) {
    task.leaf = h;
    task.wait = RoutineWait::EndOfFrame;
    // In frame 5, a wait begun before the end-of-frame pass targets 5; one begun during or after
    // that pass, or after EndFrame, targets 6.
    task.frame = (_inFrame && !_endOfFrameDone) ? _frame : _frame + 1;
}

} // namespace pk
