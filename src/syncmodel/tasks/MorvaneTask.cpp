/*
 * Holds one background run at a time and carries its failure over to the frame step. `Run` stores
 * the task, `Update` reports an error and forgets the run, and `Dispose` cancels and waits; a new
 * run can start only once the old one is forgotten.
 */
#include "syncmodel/tasks/MorvaneTask.h"

#include "core/Text.h"
#include "platform/Log.h"
#include "syncmodel/tasks/IUpdateDelegate.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

namespace Quarn {

MorvaneTask::~MorvaneTask() {
    if (m_Task.IsRunning())
        Log::Error("Task {} was not stopped.", m_TypeName);
    m_TokenSource.Cancel();
}

void MorvaneTask::Run() {
    if (m_Task.IsValid())
        return;

    m_TypeName = ReplaceAll(boost::core::demangle(typeid(*this).name()), "Quarn::", "");
    // A cancelled source stays cancelled, so a run after `Dispose` needs a new one.
    m_TokenSource = CancellationSource();
    try {
        m_Task = RunInternal(m_TokenSource.Token());
    } catch (...) {
        // A failed start is kept as a failed run, so `Update` reports it like any other.
        m_Task = FailedTask(std::current_exception());
    }
}

void MorvaneTask::Dispose() {
    m_TokenSource.Cancel();
    if (m_Task.IsRunning() && !m_Task.Wait(k_StopTimeout))
        Log::Error("Task {} did not stop after {}MS (Running).", m_TypeName, k_StopTimeout.count());
    ForgetRun();
}

void MorvaneTask::Update(float unscaledDeltaTime) {
    if (const auto error = m_Task.Error()) {
        // Whatever the run left going has no one to report to any more.
        m_TokenSource.Cancel();
        // Forgotten before the handlers run, so that a handler may call `Run` and the next frame
        // does not report the error again.
        ForgetRun();
        Log::Exception(fmt::format("Task {} failed", m_TypeName), error);

        const std::weak_ptr alive = m_Alive;
        onException.Raise(error);
        if (alive.expired())
            return;
    }
    UpdateInternal(unscaledDeltaTime);
}

void MorvaneTask::SetUpdateDelegate(IUpdateDelegate& source) {
    m_Frames = source.update.Subscribe([this](float unscaledDeltaTime) { Update(unscaledDeltaTime); });
}

} // namespace Quarn
