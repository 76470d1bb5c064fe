#pragma once

#include "services/provider/IProjectProvider.h"
#include "services/provider/ProjectTaskEvents.h"
#include "syncmodel/tasks/MorvaneTask.h"

namespace Quarn {

/// Fetches the user's project list each time it is run.
class ProjectsLister final : public MorvaneTask {
public:
    /// The events must outlive the task.
    ProjectsLister(ProjectTaskEvents& events, std::shared_ptr<IProjectProvider> client);

private:
    Task<> RunInternal(CancellationToken token) override;
    void UpdateInternal(float unscaledDeltaTime) override;

    ProjectTaskEvents& m_Events;
    std::shared_ptr<IProjectProvider> m_Client;
    Task<QuarnProjectCollection> m_SubTask;
    Subscription m_Failure;
};

} // namespace Quarn
