#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace pk {

struct RoutineTask;

// A stepped routine: a C++20 coroutine returning Routine, started on a
// component with Component::StartCoroutine. It runs at once up to its first
// co_await and is then resumed by the engine:
//   co_await NextFrame{}         routines phase of the next frame
//   co_await Seconds{0.5}        routines phase of the first later frame whose
//                                scaled game time has reached start + 0.5
//   co_await SecondsRealtime{1}  the same on real time (unscaled, counts pauses)
//   co_await EndOfFrame{}        end-of-frame phase of this frame (after
//                                LateUpdate), or of the next one when this
//                                frame's has already run
//   co_await Other()             runs another routine inside this one and
//                                continues when it ends, with no frame lost
// An exception escaping a routine ends it (and the routines awaiting it) and
// is logged as an error.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return _handle && _handle.done(); }

    Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : _handle(h) {}
    void Reset() noexcept;
    Handle _handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct SecondsRealtime {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Names one started routine for StopCoroutine; empty when starting failed.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

} // namespace pk
