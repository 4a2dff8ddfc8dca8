#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pk {

class Clock;
class Component;

enum class RoutineWait { None, NextFrame, GameTime, Realtime, EndOfFrame };

// One started routine: the outermost coroutine, the innermost one currently
// suspended and what it waits for.
struct RoutineTask {
    class RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Ref<Component> owner;
    Routine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    std::int64_t frame = 0;  // frame of the wait (EndOfFrame: the frame it targets)
    double until = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// Keeps and resumes the routines of one engine. A routine is never resumed
// once its owner is gone, being destroyed or inactive; stopping a routine that
// is running right now takes effect when it next suspends.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Clock& clock) : _clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle, const Component& owner);
    void StopAll(const Component& owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Frame bookkeeping, driven by the engine.
    void BeginFrame(std::int64_t frame);
    void ResumeFrame();
    void ResumeEndOfFrame();
    void EndFrame();
    void Compact();

    // Called by the awaitables.
    void WaitNextFrame(RoutineTask& task, std::coroutine_handle<> h);
    void WaitGameTime(RoutineTask& task, std::coroutine_handle<> h, double seconds);
    void WaitRealtime(RoutineTask& task, std::coroutine_handle<> h, double seconds);
    void WaitEndOfFrame(RoutineTask& task, std::coroutine_handle<> h);

private:
    bool Ready(const RoutineTask& task) const;
    bool OwnerCanRun(const RoutineTask& task) const;
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Stop(RoutineTask& task);

    Clock& _clock;
    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    std::uint64_t _nextId = 1;
    std::int64_t _frame = 0;
    bool _inFrame = false;
    bool _endOfFrameDone = false;
};

} // namespace pk
