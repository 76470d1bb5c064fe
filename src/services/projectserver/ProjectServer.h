#pragma once

#include "core/Handle.h"
#include "core/Task.h"
#include "platform/Platform.h"
#include "syncmodel/remote/CloudConfiguration.h"

#include <filesystem>
#include <memory>

namespace Quarn {

class PlayerStorage;
class ProjectServerClient;

/// Decides from the cloud settings which project server to talk to and where that deployment's data lives, and holds
/// the client. The program has one, on the main thread; a change of the settings is `Cleanup` followed by `Init`.
class ProjectServer final : public Trackable {
public:
    static constexpr const char* k_AppId = "MORVANE_VIEWER";

    /// Starts initialised.
    explicit ProjectServer(Platform platform);
    ~ProjectServer();

    /// Does nothing when already initialised. Unusable settings are logged and leave no client, which every later
    /// operation reports as its own failure.
    void Init(const std::string& appId = k_AppId);
    /// Fails the client's calls and lets go of it.
    void Cleanup();

    const Platform& GetPlatform() const { return m_Platform; }
    /// The provider that was chosen at `Init`.
    RegionUtils::Provider Provider() const { return m_Provider; }
    /// The root of this deployment's stored projects; empty after `Cleanup`.
    const std::filesystem::path& ProjectDataPath() const { return m_ProjectDataPath; }
    /// The viewer's storage at that root. Throws std::invalid_argument while there is none.
    PlayerStorage OpenStorage() const;

    /// Throws RpcException (Unavailable) while there is none.
    std::shared_ptr<const ProjectServerClient> Client() const;

    /// Runs `operation(client)` on the thread pool. It must own all that it touches.
    template <class Operation>
    auto Call(Operation operation) const {
        return RunTask([client = m_Client, problem = m_Problem, operation = std::move(operation)] {
            return operation(*Require(client, problem));
        });
    }

private:
    using ClientPtr = std::shared_ptr<ProjectServerClient>;

    static ClientPtr Require(ClientPtr client, const std::string& problem);
    void CreateClient(const std::string& appId);

    Platform m_Platform;
    bool m_IsInitialized = false;
    RegionUtils::Provider m_Provider = RegionUtils::Provider::GCP;
    std::filesystem::path m_ProjectDataPath;
    ClientPtr m_Client;
    /// Why there is no client.
    std::string m_Problem;
};

} // namespace Quarn
