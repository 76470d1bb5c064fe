#pragma once

#include "services/provider/ProjectTaskEvents.h"
#include "syncmodel/tasks/MorvaneTask.h"

#include <atomic>
#include <memory>

namespace Quarn {

/// Works through one project at a time in counted steps, and reports the count in every frame. It must be held by a
/// shared pointer, so that it survives a handler that clears the user.
class ProjectTask : public MorvaneTask, public std::enable_shared_from_this<ProjectTask> {
public:
    /// One run's count, written by its background work.
    struct Progress {
        std::atomic<int> current = 0;
        std::atomic<int> total = 0;
    };

    /// Runs for this project, unless a run is under way: its events must go on naming the project that it is for.
    /// Whether it started.
    bool RunFor(RuntimeProjectPtr project);
    bool CanRun() const { return !CurrentRun().IsValid(); }
    bool IsRunningFor(const RuntimeProjectPtr& project) const;

protected:
    ProjectTask(ProjectTaskEvents::ProgressEvent& progressChanged, std::string activity);

    /// That of the latest run; none before the first. A copy, because an event's handler may start the next run.
    RuntimeProjectPtr Project() const { return m_Project; }
    const std::shared_ptr<Progress>& CurrentProgress() const { return m_Progress; }

    virtual void OnCompleted() = 0;
    virtual void OnFailed(const std::exception_ptr& error) = 0;

private:
    void UpdateInternal(float unscaledDeltaTime) final;

    ProjectTaskEvents::ProgressEvent& m_ProgressChanged;
    const std::string m_Activity;
    RuntimeProjectPtr m_Project;
    std::shared_ptr<Progress> m_Progress;
    Subscription m_Failure;
};

} // namespace Quarn
