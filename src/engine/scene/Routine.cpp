/*
 * Runs nested coroutines as one routine with a shared record of the innermost frame, the current
 * wait and whether it was stopped. Awaiting an inner routine moves the innermost frame inwards,
 * and its end moves it back out.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/RoutineRunner.h"

namespace Quarn {

using Promise = Routine::promise_type;

bool RoutineHandle::IsRunning() const {
    const auto routine = m_Routine.lock();
    return routine && !routine->stopped;
}

void RoutineHandle::Stop() {
    // The handle is emptied before the routine stops, so code run by the stopping finds it already
    // clear.
    if (const auto routine = std::exchange(m_Routine, {}).lock())
        routine->Stop();
}

std::coroutine_handle<> Promise::NestedAwaiter::await_suspend(Frame outer) const noexcept {
    RunningRoutine* running = outer.promise().m_Running;
    if (running->stopped)
        return std::noop_coroutine();
    inner.promise().m_Running = running;
    inner.promise().m_Outer = outer;
    running->innermost = inner;
    return inner;
}

void Promise::NestedAwaiter::await_resume() const {
    // The inner routine's error surfaces in the outer one, at its `co_await`.
    if (inner.promise().m_Error)
        std::rethrow_exception(inner.promise().m_Error);
}

std::coroutine_handle<> Promise::FinalAwaiter::await_suspend(Frame finished) const noexcept {
    const Promise& promise = finished.promise();
    // Without an outer frame the whole routine is over, and control returns to whoever resumed it.
    if (!promise.m_Outer || promise.m_Running->stopped)
        return std::noop_coroutine();
    promise.m_Running->innermost = promise.m_Outer;
    return promise.m_Outer;
}

Promise::WaitAwaiter Promise::await_transform(const Condition& condition) {
    // A stopped routine suspends without asking the condition.
    return !m_Running->stopped && condition() ? WaitAwaiter{true} : Suspend(condition);
}

Promise::WaitAwaiter Promise::await_transform(const RoutineHandle& other) {
    return await_transform(Condition([other] { return !other.IsRunning(); }));
}

Promise::WaitAwaiter Promise::await_transform(const AnyTask& task) {
    return await_transform(Condition([task] { return !task.IsRunning(); }));
}

Promise::WaitAwaiter Promise::Suspend(RoutineWait wait) {
    m_Running->wait = std::move(wait);
    return {false};
}

} // namespace Quarn
