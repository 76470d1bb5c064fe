/*
 * Joins, races and times tasks by hanging continuations on their shared state, so that waiting on
 * several tasks or on a delay holds no thread. Copies of one TaskSource go to the competing
 * callbacks, and the first completion wins. Blocking and subscribing both go through State(),
 * which throws for a task without a state.
 */
#include "core/Task.h"

#include "core/Handle.h"
#include "core/Timer.h"

#include <algorithm>

namespace Quarn {
namespace {

// Failure outranks cancellation: one failed and one cancelled task give an AggregateError with a
// single error, since IsFaulted leaves cancellations out.
void CompleteAll(const TaskSource<>& source, const std::vector<AnyTask>& tasks) {
    std::vector<std::exception_ptr> errors;
    for (const auto& task : tasks) {
        if (task.IsFaulted())
            errors.push_back(task.Error());
    }
    if (!errors.empty())
        source.SetError(std::make_exception_ptr(AggregateError(std::move(errors))));
    else if (std::ranges::any_of(tasks, &AnyTask::IsCancelled))
        source.SetCancelled();
    else
        source.SetResult();
}

} // namespace

bool AnyTask::IsCancelled() const {
    return ErrorAs<CancelledError>(Error()) != nullptr;
}

bool AnyTask::Wait(Duration timeout) const {
    return State().Wait(timeout);
}

void AnyTask::Wait(const CancellationToken& token) const {
    if (IsDone())
        return;
    // Token and task race to complete wake, and Get throws only if the token won; the task's own
    // error is not thrown here. The loser may call back after this returns, so each callback owns
    // a copy.
    const TaskSource<> wake;
    const auto cancellation = token.OnCancel([wake] { wake.SetCancelled(); });
    OnDone([wake] { wake.SetResult(); });
    wake.GetTask().Get();
}

void AnyTask::OnDone(std::function<void()> continuation) const {
    State().OnDone(std::move(continuation));
}

TaskState& AnyTask::State() const {
    if (!m_State)
        throw MissingObjectError("A task was used that was never started");
    return *m_State;
}

TaskState& AnyTask::WaitForSuccess() const {
    Wait();
    if (const auto error = Error())
        std::rethrow_exception(error);
    return State();
}

Task<> CompletedTask() {
    const TaskSource<> source;
    source.SetResult();
    return source.GetTask();
}

Task<> Delay(Duration delay, const CancellationToken& token) {
    const TaskSource<> source;
    auto triggers = std::make_shared<Subscriptions>();
    *triggers += token.OnCancel([source] { source.SetCancelled(); });
    *triggers += CallAfter(delay, [source] { source.SetResult(); });
    // Registered last, so that Clear finds both triggers even if one has already fired. Clearing
    // also breaks the cycle of the source's state holding the triggers and they the source.
    source.GetTask().OnDone([triggers] { triggers->Clear(); });
    return source.GetTask();
}

Task<> WhenAll(std::vector<AnyTask> tasks) {
    if (tasks.empty())
        return CompletedTask();
    const TaskSource<> source;
    const auto all = std::make_shared<const std::vector<AnyTask>>(std::move(tasks));
    // Starts at the full count because tasks already done call back inside the loop: with two of
    // three done it goes 3, 2, 1, and the last completion brings 0.
    const auto remaining = std::make_shared<std::atomic<size_t>>(all->size());
    for (const auto& task : *all) {
        task.OnDone([source, all, remaining] {
            if (--*remaining == 0)
                CompleteAll(source, *all);
        });
    }
    return source.GetTask();
}

Task<size_t> WhenAny(const std::vector<AnyTask>& tasks) {
    if (tasks.empty())
        throw std::invalid_argument("WhenAny needs at least one task");
    if (const auto done = std::ranges::find_if(tasks, &AnyTask::IsDone); done != tasks.end())
        return CompletedTask<size_t>(done - tasks.begin());
    const TaskSource<size_t> source;
    // A task that finishes after the scan above calls back at once, so none is missed.
    for (size_t index = 0; index < tasks.size(); ++index)
        tasks[index].OnDone([source, index] { source.SetResult(index); });
    return source.GetTask();
}

} // namespace Quarn
