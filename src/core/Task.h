#pragma once

#include "core/Cancellation.h"
#include "core/Errors.h"
#include "core/TaskState.h"
#include "core/ThreadPool.h"

#include <memory>
#include <string>
#include <vector>

namespace Quarn {

/// A task seen without its result. A default one is not valid, and is never done.
class AnyTask {
public:
    AnyTask() = default;

    bool IsValid() const { return m_State != nullptr; }
    bool IsDone() const { return m_State && m_State->IsDone(); }
    bool IsRunning() const { return m_State && !m_State->IsDone(); }
    bool Succeeded() const { return IsDone() && !Error(); }
    bool IsCancelled() const;
    /// Ended with an error other than `CancelledError`.
    bool IsFaulted() const { return Error() && !IsCancelled(); }
    std::exception_ptr Error() const { return m_State ? m_State->Error() : nullptr; }

    /// Blocks until the task is done, however it ends; false if the time ran out first.
    bool Wait(Duration timeout = Duration::max()) const;
    /// Blocks until the task is done. Throws `CancelledError` if the token is cancelled first.
    void Wait(const CancellationToken& token) const;

    /// Calls back on the thread that completes the task, or at once if it is done. The callback must not throw.
    void OnDone(std::function<void()> continuation) const;

    bool operator==(const AnyTask&) const = default;

protected:
    explicit AnyTask(std::shared_ptr<TaskState> state) : m_State(std::move(state)) {}

    TaskState& State() const;
    TaskState& WaitForSuccess() const;

private:
    std::shared_ptr<TaskState> m_State;
};

template <class T>
class TaskSource;

/// A result that will be there later. Poll it, block on it from a worker, or `co_await` it in a routine. Copies
/// share the result, and dropping a task does not stop its work.
template <class T = void>
class Task : public AnyTask {
public:
    Task() = default;

    /// Blocks until the task is done, then gives its result or throws its error.
    decltype(auto) Get() const {
        [[maybe_unused]] auto& state = static_cast<const TaskResult<T>&>(WaitForSuccess());
        if constexpr (!std::is_void_v<T>)
            return *state.value;
    }

    /// As `Get`, but moves the result out, for a task with a single reader.
    T Take() const {
        [[maybe_unused]] auto& state = static_cast<TaskResult<T>&>(WaitForSuccess());
        if constexpr (!std::is_void_v<T>)
            return std::move(*state.value);
    }

    /// The task of `next(*this)`, which runs on the completing thread once this task is done, however it ended.
    template <class Next>
    auto Then(Next next) const {
        TaskSource<std::invoke_result_t<Next&, const Task&>> source;
        OnDone(
            [source, task = *this, next = std::move(next)]() mutable { source.SetFrom([&] { return next(task); }); });
        return source.GetTask();
    }

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<TaskState> state) : AnyTask(std::move(state)) {}
};

/// Completes a task by hand, from any thread. The first completion wins; each tells whether it was that one.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(m_State); }

    template <class... Args>
    bool SetResult(Args&&... args) const {
        if (!m_State->Claim())
            return false;
        m_State->value.emplace(std::forward<Args>(args)...);
        m_State->Publish(nullptr);
        return true;
    }

    bool SetError(std::exception_ptr error) const {
        if (!m_State->Claim())
            return false;
        m_State->Publish(std::move(error));
        return true;
    }

    bool SetCancelled() const { return SetError(std::make_exception_ptr(CancelledError())); }

    /// Completes the task with whatever `work` returns or throws.
    template <class Work>
    void SetFrom(Work&& work) const {
        std::exception_ptr error;
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                SetResult();
            } else {
                SetResult(work());
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (error)
            SetError(std::move(error));
    }

private:
    std::shared_ptr<TaskResult<T>> m_State = std::make_shared<TaskResult<T>>();
};

/// Runs `work` on the thread pool, where it may block. It must own all that it touches.
template <class Work>
auto RunTask(Work work) {
    TaskSource<std::invoke_result_t<Work&>> source;
    ThreadPool::Post([source, work = std::move(work)]() mutable { source.SetFrom(work); });
    return source.GetTask();
}

/// As `RunTask`, on a named thread of its own: for loops that live as long as a project or a connection.
template <class Work>
auto RunOnThread(std::string name, Work work) {
    TaskSource<std::invoke_result_t<Work&>> source;
    ThreadPool::Spawn(std::move(name), [source, work = std::move(work)]() mutable { source.SetFrom(work); });
    return source.GetTask();
}

Task<> CompletedTask();

template <class T>
Task<T> CompletedTask(T value) {
    TaskSource<T> source;
    source.SetResult(std::move(value));
    return source.GetTask();
}

template <class T = void>
Task<T> FailedTask(std::exception_ptr error) {
    TaskSource<T> source;
    source.SetError(std::move(error));
    return source.GetTask();
}

/// Done after the delay, or cancelled with the token. It holds no thread meanwhile.
Task<> Delay(Duration delay, const CancellationToken& token = {});

/// Done when every task is. Fails with an `AggregateError` if any failed; else is cancelled if any was.
Task<> WhenAll(std::vector<AnyTask> tasks);

/// The index of the first task to be done, however it ended.
Task<size_t> WhenAny(const std::vector<AnyTask>& tasks);

template <class T>
Task<> WhenAll(const std::vector<Task<T>>& tasks) {
    return WhenAll(std::vector<AnyTask>(tasks.begin(), tasks.end()));
}

template <class T>
Task<size_t> WhenAny(const std::vector<Task<T>>& tasks) {
    return WhenAny(std::vector<AnyTask>(tasks.begin(), tasks.end()));
}

} // namespace Quarn
