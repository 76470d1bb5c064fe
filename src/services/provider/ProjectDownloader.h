#pragma once

#include "core/Handle.h"
#include "services/provider/ProjectTask.h"
#include "syncmodel/account/QuarnUser.h"
#include "syncmodel/storage/PlayerStorage.h"

namespace Quarn {

class MorvaneClient;
class ProjectServer;

/// Fetches every item of a project that its downloaded copy lacks. An item that fails, or that cannot be stored, does
/// not stop the others, but it does fail the run, and the next run fetches only what is missing. The copy counts as
/// downloaded, with its record stored and the project marked local, only once a run has completed.
class ProjectDownloader final : public ProjectTask {
public:
    /// The most item downloads in flight at once.
    static constexpr int k_MaxTaskSize = 100;

    /// The events and the update source must outlive the task.
    /// The events must outlive the task.
    ProjectDownloader(ProjectTaskEvents& events, QuarnUser user, PlayerStorage storage, ProjectServer& projectServer);

    void Dispose() override;

private:
    /// Connects on the worker: a server that cannot be reached fails the run with ConnectionException.
    void Run() override;
    Task<> RunInternal(CancellationToken token) override;
    void OnCompleted() override;
    void OnFailed(const std::exception_ptr& error) override;

    ProjectTaskEvents& m_Events;
    const QuarnUser m_User;
    const PlayerStorage m_PlayerStorage;
    Handle<ProjectServer> m_ProjectServer;
    std::chrono::steady_clock::time_point m_StartTime;
};

} // namespace Quarn
