#pragma once

#include "local_services/projects/ServedProject.h"

#include <memory>
#include <mutex>

namespace Quarn {

/// The projects that the local services host. Safe on any thread.
class ProjectCatalog {
public:
    /// A project of the same id is replaced, and keeps its place in the list.
    std::shared_ptr<ServedProject> Add(ProjectListing listing);
    void Remove(std::string_view projectId);

    /// In the order in which they were added.
    std::vector<std::shared_ptr<ServedProject>> All() const;
    /// None for an unknown id.
    std::shared_ptr<ServedProject> Find(std::string_view projectId) const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<ServedProject>> m_Projects;
};

} // namespace Quarn
