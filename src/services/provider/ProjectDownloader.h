#pragma once

#include "core/Handle.h"
#include "services/provider/ProjectTask.h"
#include "syncmodel/account/QuarnUser.h"
#include "syncmodel/storage/PlayerStorage.h"

namespace Quarn {

class MorvaneClient;
class ProjectServer;

/// Fetches every item of a project that its folder lacks. An item that fails does not stop the others, but it does
/// fail the run, and the next run fetches only what is missing.
class ProjectDownloader final : public ProjectTask {
public:
    /// The most item downloads in flight at once.
    static constexpr int k_MaxTaskSize = 100;

    /// The events and the update source must outlive the task.
    ProjectDownloader(ProjectTaskEvents& events, IUpdateDelegate& updateSource, QuarnUser user, PlayerStorage storage,
                      ProjectServer& projectServer);

    void Dispose() override;

private:
    /// Blocks while it connects, and throws ConnectionException when it cannot.
    void Run() override;
    Task<> RunInternal(CancellationToken token) override;
    void OnCompleted() override;
    void OnFailed(const std::exception_ptr& error) override;
    void ReleaseClient();

    ProjectTaskEvents& m_Events;
    IUpdateDelegate& m_UpdateDelegate;
    const QuarnUser m_User;
    const PlayerStorage m_PlayerStorage;
    Handle<ProjectServer> m_ProjectServer;
    std::shared_ptr<MorvaneClient> m_Client;
    std::chrono::steady_clock::time_point m_StartTime;
};

} // namespace Quarn
