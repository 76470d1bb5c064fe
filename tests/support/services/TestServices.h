#pragma once

#include "local_services/LocalServices.h"
#include "support/base/TempFolder.h"
#include "support/services/TestProject.h"
#include "syncmodel/account/QuarnUser.h"

#include <list>

namespace Quarn {

class ProjectServerClient;
struct Platform;

/// The local services on free ports, running and recording every call.
///
///     TestServices services;
///     services.AddProject({.id = "P"}).PutBox("S", "wall").Publish();
///     services.Connect(platform);
class TestServices : public LocalServices {
public:
    /// `addServices` runs before the servers start.
    explicit TestServices(const LocalServicesOptions& options = {},
                          const std::function<void(LocalServices&)>& addServices = {});
    ~TestServices();

    /// Lists a project in a new folder; only the listing's id must be given. It is empty until it is published.
    TestProject& AddProject(ProjectListing listing);

    /// Points a platform's preferences and settings at these services. Call it before anything copies the platform.
    void Connect(Platform& platform) const;
    /// A demo user with a new token.
    QuarnUser User(const std::string& userId = "ada");
    /// Leaves a token of the user's where the viewer finds it at its start.
    QuarnUser StoreLogin(const Platform& platform, const std::string& userId = "ada");

    /// A client of this project server that keeps no cache.
    std::shared_ptr<ProjectServerClient> MakeClient() const;
    /// The project as the viewer would list it for one of its members. This makes a ListProjects call.
    QuarnProject ListedProject(const std::string& projectId, const std::string& userId = "ada");

    /// How many items have been asked for, of any kind.
    int ItemCallCount() const;

private:
    std::string m_MachineName;
    TempFolder m_Folder;
    std::list<TestProject> m_Projects;
};

} // namespace Quarn
