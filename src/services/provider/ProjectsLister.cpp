/*
 * Fetches the project list and announces it as runtime projects. The listing is kept in m_SubTask
 * while the run only passes on its exceptions; UpdateInternal collects the result once the run has
 * succeeded. A bad status is logged, yet the list that came with it is still announced.
 */
#include "services/provider/ProjectsLister.h"

#include "platform/Log.h"

namespace Quarn {
namespace {

void LogStatus(const QuarnProjectCollection& collection) {
    using enum QuarnProjectCollection::StatusOption;
    if (collection.Status == AuthenticationError) {
        Log::Error("Authentication Error : {}", collection.ErrorMessage);
    } else if (collection.Status != Success) {
        const ProjectListRefreshException error(
            "Could not connect to Morvane cloud service, check your internet connection.", collection.Status);
        Log::Exception("The project list was not refreshed", std::make_exception_ptr(error));
    }
}

} // namespace

ProjectsLister::ProjectsLister(ProjectTaskEvents& events, std::shared_ptr<IProjectProvider> client)
    : m_Events(events),
      m_Client(std::move(client)),
      m_Failure(onException.Subscribe([&events](const auto& error) { events.projectsRefreshFailed.Raise(error); })) {}

Task<> ProjectsLister::RunInternal(CancellationToken token) {
    m_SubTask = m_Client->ListProjects(token);
    return m_SubTask.Then([](const Task<QuarnProjectCollection>& listing) { listing.Get(); });
}

void ProjectsLister::UpdateInternal(float) {
    if (!CurrentRun().Succeeded())
        return;
    // Forgotten first, and m_SubTask emptied below, so that a handler of the completion event
    // finds no trace of this run and may start the next.
    ForgetRun();

    QuarnProjectCollection collection = std::exchange(m_SubTask, {}).Take();
    LogStatus(collection);
    std::vector<RuntimeProjectPtr> projects;
    for (QuarnProject& project : collection.Projects)
        projects.push_back(std::make_shared<RuntimeProject>(std::move(project)));
    m_Events.projectsRefreshCompleted.Raise(projects);
}

} // namespace Quarn
