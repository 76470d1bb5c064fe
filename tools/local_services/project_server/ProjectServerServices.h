#pragma once

#include <string>

namespace Quarn {

class Accounts;
class CallMonitor;
class GrpcServer;
class ProjectCatalog;

/// What the project server's services work with; it must outlive the server that they are added to.
struct ProjectServerContext {
    Accounts& accounts;
    CallMonitor& calls;
    ProjectCatalog& projects;
    /// Its address is handed out with every project.
    const GrpcServer& syncServer;
    /// The name under which projects on the user's own machine are listed.
    std::string machineName;
};

/// Adds the authentication, project-list and link-sharing services.
void AddProjectServerServices(GrpcServer& server, const ProjectServerContext& context);

} // namespace Quarn
