#pragma once

#include "services/provider/ProjectTask.h"
#include "syncmodel/storage/PlayerStorage.h"

namespace Quarn {

/// Deletes a project's folders, the downloaded one and the cached one.
class ProjectDeleter final : public ProjectTask {
public:
    /// The events must outlive the task.
    ProjectDeleter(ProjectTaskEvents& events, PlayerStorage storage);

    void Dispose() override;

private:
    Task<> RunInternal(CancellationToken token) override;
    void OnCompleted() override;
    void OnFailed(const std::exception_ptr& error) override;

    ProjectTaskEvents& m_Events;
    const PlayerStorage m_Storage;
};

} // namespace Quarn
