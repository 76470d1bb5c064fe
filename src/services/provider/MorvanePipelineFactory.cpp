/*
 * Owns one lister, one deleter and one downloader for the current user, and starts or refuses work
 * on them. SetUser builds all three and ClearUser disposes them, so an empty slot means that there
 * is no user. The download and delete requests look at each other's task first, which keeps them
 * from working on the same project at once.
 */
#include "services/provider/MorvanePipelineFactory.h"

#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/provider/ProjectDeleter.h"
#include "services/provider/ProjectDownloader.h"
#include "services/provider/ProjectsLister.h"

namespace Quarn {
namespace {

template <class TaskType, class... Args>
std::shared_ptr<TaskType> MakeTask(IUpdateDelegate& updateSource, Args&&... args) {
    // The factory passes itself to the task's constructor, and the update delegate is set before
    // anyone else can use the task.
    auto task = std::make_shared<TaskType>(std::forward<Args>(args)...);
    task->SetUpdateDelegate(updateSource);
    return task;
}

template <class TaskType>
void Retire(std::shared_ptr<TaskType>& slot) {
    // The slot is emptied before Dispose, so code that runs during the disposal already finds no
    // task.
    if (const auto task = std::exchange(slot, nullptr))
        task->Dispose();
}

} // namespace

MorvanePipelineFactory::MorvanePipelineFactory(ProjectServer& projectServer) : m_ProjectServer(projectServer) {}

MorvanePipelineFactory::~MorvanePipelineFactory() {
    Log::Guarded([this] { ClearUser(); });
}

void MorvanePipelineFactory::SetUser(const QuarnUser& user, IUpdateDelegate& updateSource,
                                     std::shared_ptr<IProjectProvider> provider, const PlayerStorage& storage) {
    // Without this, the assignments below would drop the old tasks without disposing them.
    ClearUser();
    m_ProjectLister = MakeTask<ProjectsLister>(updateSource, *this, std::move(provider));
    m_ProjectDeleter = MakeTask<ProjectDeleter>(updateSource, *this, storage);
    m_ProjectDownloader = MakeTask<ProjectDownloader>(updateSource, *this, user, storage, *m_ProjectServer);
}

void MorvanePipelineFactory::ClearUser() {
    Retire(m_ProjectLister);
    Retire(m_ProjectDeleter);
    Retire(m_ProjectDownloader);
}

void MorvanePipelineFactory::RefreshProjects() {
    if (m_ProjectLister)
        m_ProjectLister->Run();
}

bool MorvanePipelineFactory::DownloadProject(const RuntimeProjectPtr& project) {
    // Side by side on one folder, the two tasks would leave a partial copy and both report success.
    return m_ProjectDownloader && m_ProjectDeleter && !m_ProjectDeleter->IsRunningFor(project) &&
           m_ProjectDownloader->RunFor(project);
}

void MorvanePipelineFactory::DisposeDownloadProject() {
    // The task stays in its slot, unlike in ClearUser.
    if (m_ProjectDownloader)
        m_ProjectDownloader->Dispose();
}

bool MorvanePipelineFactory::DeleteProjectLocally(const RuntimeProjectPtr& project) {
    // Asked before the download is touched, so a refused delete does not cost the user a running
    // download.
    if (!m_ProjectDeleter || !m_ProjectDeleter->CanRun())
        return false;
    // A download of another project goes on.
    if (m_ProjectDownloader && m_ProjectDownloader->IsRunningFor(project))
        DisposeDownloadProject();
    return m_ProjectDeleter->RunFor(project);
}

bool MorvanePipelineFactory::HasLocalData(RuntimeProject& project) const {
    if (project.projectId().empty() || m_ProjectServer->ProjectDataPath().empty())
        return false;
    // The storage works on a copy of the record, so the local flag is written back to the project
    // afterwards, whatever the answer is. The early return above leaves the project's flag
    // unchanged.
    QuarnProject record = project.GetQuarnProject();
    const bool hasLocalData = m_ProjectServer->OpenStorage().HasLocalData(record);
    project.SetLocal(record.IsLocalProject);
    return hasLocalData;
}

} // namespace Quarn
