/*
 * Keeps the hosted projects in a list behind a mutex, with at most one entry for an id. Callers
 * get shared pointers, or a copy of the list, so a project they hold stays alive after Remove or a
 * replacing Add has taken it out.
 */
#include "local_services/projects/ProjectCatalog.h"

#include <algorithm>

namespace Quarn {
namespace {

// The predicate keeps only a view of the id, so the text must outlive the search.
auto HasId(std::string_view projectId) {
    return [projectId](const std::shared_ptr<ServedProject>& project) { return project->Listing().id == projectId; };
}

} // namespace

std::shared_ptr<ServedProject> ProjectCatalog::Add(ProjectListing listing) {
    auto project = std::make_shared<ServedProject>(std::move(listing));
    const std::scoped_lock lock(m_Mutex);
    const auto former = std::ranges::find_if(m_Projects, HasId(project->Listing().id));
    if (former == m_Projects.end())
        m_Projects.push_back(project);
    else
        *former = project;
    return project;
}

void ProjectCatalog::Remove(std::string_view projectId) {
    const std::scoped_lock lock(m_Mutex);
    std::erase_if(m_Projects, HasId(projectId));
}

std::vector<std::shared_ptr<ServedProject>> ProjectCatalog::All() const {
    const std::scoped_lock lock(m_Mutex);
    return m_Projects;
}

std::shared_ptr<ServedProject> ProjectCatalog::Find(std::string_view projectId) const {
    const std::scoped_lock lock(m_Mutex);
    const auto found = std::ranges::find_if(m_Projects, HasId(projectId));
    return found == m_Projects.end() ? nullptr : *found;
}

} // namespace Quarn
