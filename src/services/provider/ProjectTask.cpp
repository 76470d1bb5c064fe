/*
 * Runs one project at a time and turns its background count into progress events. RunFor prepares
 * the state that the run reads, UpdateInternal reports progress and success, and failures arrive
 * through onException instead.
 */
#include "services/provider/ProjectTask.h"

namespace Quarn {

ProjectTask::ProjectTask(ProjectTaskEvents::ProgressEvent& progressChanged, std::string activity)
    : m_ProgressChanged(progressChanged),
      m_Activity(std::move(activity)),
      m_Failure(
          onException.Subscribe([this](const std::exception_ptr& error) { shared_from_this()->OnFailed(error); })) {}

bool ProjectTask::RunFor(RuntimeProjectPtr project) {
    if (!project || !CanRun())
        return false;
    m_Project = std::move(project);
    // A new count for each run, so that a cancelled worker still finishing cannot change the next
    // run's numbers.
    m_Progress = std::make_shared<Progress>();
    Run();
    return true;
}

bool ProjectTask::IsRunningFor(const RuntimeProjectPtr& project) const {
    return project && CurrentRun().IsValid() && m_Project->serverProjectId() == project->serverProjectId();
}

void ProjectTask::UpdateInternal(float) {
    const Task<> run = CurrentRun();
    if (!run.IsValid())
        return;

    const auto keepAlive = shared_from_this();
    // Asked before the count is read, so that a run's last report shows it complete.
    const bool hasSucceeded = run.Succeeded();
    if (const int total = m_Progress->total; total != 0)
        m_ProgressChanged.Raise(m_Progress->current.load(), total, m_Activity);
    // A progress handler may have stopped this run or started another, whose completion this is
    // not.
    if (hasSucceeded && CurrentRun() == run) {
        ForgetRun();
        OnCompleted();
    }
}

} // namespace Quarn
