#include "services/provider/ProjectDeleter.h"

#include "platform/Log.h"

namespace Quarn {
namespace fs = std::filesystem;
namespace {

constexpr const char* k_Deleting = "Deleting";

/// A link to a folder is not one: what it points to is not ours to delete.
bool IsRealFolder(const fs::directory_entry& entry) {
    return !entry.is_symlink() && entry.is_directory();
}

/// Adds the folders below `folder` that have no sub-folder, and tells whether there were any.
bool CollectLeaves(const fs::path& folder, std::vector<fs::path>& leaves) {
    const std::size_t countBefore = leaves.size();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (IsRealFolder(entry) && !CollectLeaves(entry.path(), leaves))
            leaves.push_back(entry.path());
    }
    return leaves.size() > countBefore;
}

void DeleteFolders(const std::vector<fs::path>& folders, ProjectTask::Progress& progress,
                   const CancellationToken& token) {
    std::vector<fs::path> leaves;
    for (const fs::path& folder : folders) {
        if (IsRealFolder(fs::directory_entry(folder)))
            CollectLeaves(folder, leaves);
    }
    progress.total = static_cast<int>(leaves.size());

    for (const fs::path& leaf : leaves) {
        token.ThrowIfCancelled();
        fs::remove_all(leaf);
        ++progress.current;
    }
    for (const fs::path& folder : folders)
        fs::remove_all(folder);
}

} // namespace

ProjectDeleter::ProjectDeleter(ProjectTaskEvents& events, PlayerStorage storage)
    : ProjectTask(events.projectDeleteProgressChanged, k_Deleting), m_Events(events), m_Storage(std::move(storage)) {}

Task<> ProjectDeleter::RunInternal(CancellationToken token) {
    return RunTask([storage = m_Storage, project = Project()->GetQuarnProject(), progress = CurrentProgress(), token] {
        std::vector folders{storage.GetCurrentProjectFolder(project, /*isLocal=*/true),
                            storage.GetCurrentProjectFolder(project, /*isLocal=*/false)};
        std::erase_if(folders, [](const fs::path& folder) { return !exists(folder); });
        if (folders.empty())
            Log::Warning("Cannot delete locally stored project '{}'", project.ProjectId);
        DeleteFolders(folders, *progress, token);
    });
}

void ProjectDeleter::OnCompleted() {
    // Left marked local, the project would turn into a partial download the next time it is opened.
    Project()->SetLocal(false);
    m_Events.projectLocalDataDeleted.Raise(Project());
}

void ProjectDeleter::OnFailed(const std::exception_ptr& error) {
    m_Events.projectDeleteFailed.Raise(Project(), error);
}

void ProjectDeleter::Dispose() {
    MorvaneTask::Dispose();
    m_Events.projectDeleteCanceled.Raise(Project());
}

} // namespace Quarn
