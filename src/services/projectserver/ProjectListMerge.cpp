#include "services/projectserver/ProjectListMerge.h"

#include "ProjectServer/Viewer.pb.h"
#include "services/projectserver/Converter.h"
#include "syncmodel/remote/Logger.h"

#include <algorithm>
#include <set>

namespace Quarn {
namespace {

using HostedProjects = std::vector<std::shared_ptr<const Morvane::HostedProject>>;

std::vector<QuarnProject> ToProjects(const HostedProjects& records, QuarnProject::SourceOption source,
                                     std::string_view machineName) {
    std::vector<QuarnProject> projects;
    for (const auto& record : records) {
        try {
            projects.push_back(Converter::ToApi(record, source, machineName));
        } catch (const std::invalid_argument& error) {
            Logger::Warn("Project '" + record->project().id() + "' is left out of the list: " + error.what());
        }
    }
    return projects;
}

auto FindSame(std::vector<QuarnProject>& projects, const QuarnProject& wanted) {
    return std::ranges::find_if(projects, [&](const QuarnProject& project) {
        return project.ProjectId == wanted.ProjectId && project.Host.ServerId == wanted.Host.ServerId;
    });
}

} // namespace

std::vector<QuarnProject> MergeProjectList(const Morvane::ListViewerProjectsResponse& response,
                                           const HostedProjects& stored, std::string_view machineName) {
    HostedProjects listed;
    for (const Morvane::HostedProject& record : response.projects())
        listed.push_back(std::make_shared<Morvane::HostedProject>(record));
    std::vector<QuarnProject> projects = ToProjects(listed, QuarnProject::SourceOption::ProjectServer, machineName);

    std::set<std::string> unlistedIds(response.userprojectids().begin(), response.userprojectids().end());
    for (const QuarnProject& project : projects)
        unlistedIds.erase(project.ProjectId);

    for (QuarnProject& copy : ToProjects(stored, QuarnProject::SourceOption::LocalStorage, machineName)) {
        const auto same = FindSame(projects, copy);
        if (same == projects.end()) {
            if (unlistedIds.contains(copy.ProjectId))
                projects.push_back(std::move(copy));
        } else if (same->Source == QuarnProject::SourceOption::ProjectServer) {
            same->DownloadedLastPublished = copy.LastPublished;
            same->HasUpdate = same->LastPublished != copy.LastPublished;
        }
    }
    return projects;
}

} // namespace Quarn
