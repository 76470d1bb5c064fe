#pragma once

#include "syncmodel/account/QuarnProject.h"

#include <memory>
#include <string>

namespace Quarn {

class RuntimeProject;

/// Projects are passed around by pointer. Every refresh of the list makes new objects for the same projects: compare
/// them with `IsSameProject`.
using RuntimeProjectPtr = std::shared_ptr<RuntimeProject>;

/// The project that records, rows and tools share. It belongs to the main thread: workers take a copy of its record.
class RuntimeProject {
public:
    /// Stands for "no project".
    static const RuntimeProjectPtr& Empty() {
        static const auto s_Empty = std::make_shared<RuntimeProject>(QuarnProject{});
        return s_Empty;
    }

    explicit RuntimeProject(QuarnProject project) : m_Project(std::move(project)) {}

    /// Tells projects of different servers apart, and names the project's room.
    std::string serverProjectId() const { return host().ServerId + ":" + projectId(); }
    const std::string& projectId() const { return m_Project.ProjectId; }
    const std::string& name() const { return m_Project.Name; }
    const QuarnProjectHost& host() const { return m_Project.Host; }
    const std::string& description() const { return host().ServerName; }
    bool isAvailableOnline() const { return m_Project.Source == QuarnProject::SourceOption::ProjectServer; }
    DateTime lastPublished() const { return m_Project.LastPublished; }
    const QuarnProject& GetQuarnProject() const { return m_Project; }

    /// Chooses the area in which the project's files are kept from now on.
    void SetLocal(bool isLocal) { m_Project.IsLocalProject = isLocal; }

private:
    QuarnProject m_Project;
};

/// Whether both name one project of one server, whichever list each came from. None matches none only.
inline bool IsSameProject(const RuntimeProject& a, const RuntimeProject& b) {
    return a.host().ServerId == b.host().ServerId && a.projectId() == b.projectId();
}
inline bool IsSameProject(const RuntimeProjectPtr& a, const RuntimeProjectPtr& b) {
    return a && b ? IsSameProject(*a, *b) : a == b;
}

} // namespace Quarn
