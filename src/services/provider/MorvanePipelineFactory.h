#pragma once

#include "core/Handle.h"
#include "services/provider/ProjectTaskEvents.h"

#include <memory>

namespace Quarn {

class IProjectProvider;
class IUpdateDelegate;
class PlayerStorage;
class ProjectDeleter;
class ProjectDownloader;
class ProjectServer;
class ProjectsLister;
struct QuarnUser;

/// Runs the signed-in user's project tasks: listing, downloading for offline use, and deleting. Its events outlast
/// users. Main thread only; without a user, or while the same kind of task is running, a request is refused.
class MorvanePipelineFactory final : public ProjectTaskEvents, public Trackable {
public:
    explicit MorvanePipelineFactory(ProjectServer& projectServer);
    ~MorvanePipelineFactory();

    /// Stops the previous user's tasks. Results are raised from `updateSource`, which must last until `ClearUser`.
    void SetUser(const QuarnUser& user, IUpdateDelegate& updateSource, std::shared_ptr<IProjectProvider> provider,
                 const PlayerStorage& storage);
    void ClearUser();

    void RefreshProjects();
    /// Whether the download started: not while another download, or a delete of the project, runs. It fails, with
    /// ConnectionException when the server cannot be reached, through `projectDownloadFailed`.
    [[nodiscard]] bool DownloadProject(const RuntimeProjectPtr& project);
    void DisposeDownloadProject();
    /// Deletes both the downloaded and the cached copy, cancelling a download of that project first. Whether the
    /// delete started: not while another one runs.
    [[nodiscard]] bool DeleteProjectLocally(const RuntimeProjectPtr& project);

    /// Whether the device holds a copy of the project. A downloaded one is marked local, so call this before opening.
    bool HasLocalData(RuntimeProject& project) const;

private:
    Handle<ProjectServer> m_ProjectServer;
    std::shared_ptr<ProjectsLister> m_ProjectLister;
    std::shared_ptr<ProjectDeleter> m_ProjectDeleter;
    std::shared_ptr<ProjectDownloader> m_ProjectDownloader;
};

} // namespace Quarn
