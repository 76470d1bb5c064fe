#pragma once

#include "core/Cancellation.h"
#include "core/Event.h"
#include "core/Task.h"

#include <chrono>
#include <exception>
#include <memory>
#include <string>

namespace Quarn {

class IUpdateDelegate;

/// A long-running worker in two halves: background work that produces, and a step in every frame that consumes.
///
/// The object itself belongs to the main thread. Background work that ignores cancellation is abandoned and may
/// outlive it, so that work must own all it touches and never capture `this`:
///
///     Task<> Loader::RunInternal(CancellationToken token) {
///         return RunTask([state = m_State, provider = m_Provider, token] { Load(*state, *provider, token); });
///     }
class MorvaneTask {
public:
    static constexpr std::chrono::milliseconds k_StopTimeout{2000};

    MorvaneTask() = default;
    MorvaneTask(const MorvaneTask&) = delete;
    MorvaneTask& operator=(const MorvaneTask&) = delete;
    /// A run that is still going is cancelled without waiting, and logged as an error: dispose first.
    virtual ~MorvaneTask();

    /// Starts the background work, unless there is a run already, finished or not.
    virtual void Run();

    /// Cancels the run, waits up to `k_StopTimeout` for it and forgets it. The task can be run again.
    virtual void Dispose();

    /// Reports and forgets a failed run, then takes the per-frame step.
    void Update(float unscaledDeltaTime);

    /// Has `Update` called in every frame of the source, in place of any earlier source.
    void SetUpdateDelegate(IUpdateDelegate& source);
    void RemoveUpdateDelegate() { m_Frames.Reset(); }

    /// Raised once, on the main thread, for a run that failed.
    Event<std::exception_ptr> onException;

protected:
    /// Called on the main thread to start the background work: `RunTask` for a job, `RunOnThread` for an endless
    /// loop. Throwing fails the run.
    virtual Task<> RunInternal(CancellationToken token) = 0;

    /// Called in every frame, with or without a run.
    virtual void UpdateInternal(float unscaledDeltaTime) = 0;

    /// Not valid while idle. Collect a run that has `Succeeded` with `ForgetRun`; a failed one is left to `Update`.
    const Task<>& CurrentRun() const { return m_Task; }
    void ForgetRun() { m_Task = {}; }

private:
    Task<> m_Task;
    CancellationSource m_TokenSource;
    Subscription m_Frames;
    /// Noted when a run starts, since the destructor can no longer ask.
    std::string m_TypeName;
    /// Lets `Update` notice that a handler of `onException` has destroyed the task.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>();
};

} // namespace Quarn
