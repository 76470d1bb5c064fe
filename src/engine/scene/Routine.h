#pragma once

#include "core/Task.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace Quarn {

// What a routine can `co_await`, besides a `Task` (giving its result or throwing its error), an `AnyTask` (giving
// nothing, however it ended), another `Routine` and a `RoutineHandle`.

struct NextFrame {};
/// After this frame has been drawn.
struct EndOfFrame {};
struct NextFixedStep {};
/// Scaled time; always at least until the next frame.
struct Seconds {
    double value = 0;
};
struct UnscaledSeconds {
    double value = 0;
};
/// Asked at once, then every frame. Name it before awaiting it: GCC 12 destroys such temporaries twice.
using Condition = std::function<bool()>;

using RoutineWait = std::variant<NextFrame, EndOfFrame, NextFixedStep, Seconds, UnscaledSeconds, Condition>;

struct RunningRoutine;

/// Refers to a started routine. Dropping it leaves the routine running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : m_Routine(std::move(routine)) {}

    bool IsRunning() const;
    /// Destroys the routine's locals. One that stops itself runs on to its next `co_await`.
    void Stop();

private:
    std::weak_ptr<RunningRoutine> m_Routine;
};

/// A coroutine that a component runs on the main thread, a step a frame: see `Component::StartRoutine`. Take its
/// parameters by value, since it outlives the call.
class [[nodiscard]] Routine {
public:
    class promise_type;

    Routine(Routine&& other) noexcept : m_Frame(std::exchange(other.m_Frame, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (m_Frame)
            m_Frame.destroy();
    }

private:
    friend class RoutineRunner;
    using Frame = std::coroutine_handle<promise_type>;

    explicit Routine(Frame frame) : m_Frame(frame) {}

    Frame m_Frame;
};

class Routine::promise_type {
public:
    struct WaitAwaiter {
        bool ready;

        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    template <class T>
    struct TaskAwaiter : WaitAwaiter {
        const Task<T>& task;

        T await_resume() const { return task.Get(); }
    };

    struct NestedAwaiter {
        Frame inner;

        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame outer) const noexcept;
        void await_resume() const;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame finished) const noexcept;
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { m_Error = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame wait) { return Suspend(wait); }
    WaitAwaiter await_transform(EndOfFrame wait) { return Suspend(wait); }
    WaitAwaiter await_transform(NextFixedStep wait) { return Suspend(wait); }
    WaitAwaiter await_transform(Seconds wait) { return Suspend(wait); }
    WaitAwaiter await_transform(UnscaledSeconds wait) { return Suspend(wait); }
    WaitAwaiter await_transform(const Condition& condition);
    WaitAwaiter await_transform(const RoutineHandle& other);
    WaitAwaiter await_transform(const AnyTask& task);
    NestedAwaiter await_transform(const Routine& inner) { return {inner.m_Frame}; }

    template <class T>
    TaskAwaiter<T> await_transform(const Task<T>& task) {
        return {await_transform(static_cast<const AnyTask&>(task)), task};
    }

private:
    friend class RoutineRunner;

    WaitAwaiter Suspend(RoutineWait wait);

    RunningRoutine* m_Running = nullptr;
    std::coroutine_handle<> m_Outer;
    std::exception_ptr m_Error;
};

/// The routine that waits once and then acts: `StartRoutine(After(Seconds{0.2}, [this] { Search(); }))`.
template <class Wait>
Routine After(Wait wait, std::function<void()> action) {
    co_await wait;
    action();
}

} // namespace Quarn
