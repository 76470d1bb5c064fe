#pragma once

#include "core/Event.h"
#include "services/sync/IPlayerClient.h"
#include "services/sync/SyncServerAccess.h"
#include "syncmodel/account/QuarnProject.h"
#include "syncmodel/remote/RetryPolicy.h"

#include <memory>
#include <mutex>

namespace Morvane {
class ManifestData;
class MeshAsset;
class ModelDataRequest;
} // namespace Morvane

namespace Quarn {

class ClientManager;

/// Speaks to a real sync server, old or new. Calls to the cloud are retried for about a minute; those to any other
/// server are not. Own it through a `shared_ptr`, and connect before anything else.
class PlayerClient final : public IPlayerClient, public std::enable_shared_from_this<PlayerClient> {
public:
    PlayerClient(QuarnProject project, const SyncServerAccess& access);
    ~PlayerClient() override;

    /// Blocks; throws ConnectionException when the server cannot be reached.
    void Connect(const CancellationToken& token);

    const QuarnProject& Project() const override { return m_Project; }
    std::vector<SyncManifestAsset> GetManifests(const CancellationToken& token) override;
    SyncModelPtr GetSyncModel(const PersistentKey& key, const std::string& sourceId, const std::string& hash,
                              const CancellationToken& token) override;
    Subscription SubscribeManifestUpdated(std::function<void(const ManifestUpdatedEventArgs&)> handler) override;
    Subscription SubscribeConnectionStatusChanged(std::function<void(ConnectionStatus)> handler) override;
    void Dispose() override;

    SyncManifestAsset GetManifest(const std::string& sourceId, const CancellationToken& token);

    /// Brings a manifest up to date. A server that knows deltas sends only what changed since its `manifestVersion`.
    void Refresh(Morvane::ManifestData& manifestData, bool stripModelPaths, const CancellationToken& token);

private:
    template <class Attempt>
    auto Retried(const Attempt& attempt, const CancellationToken& token);
    template <class Method, class Request>
    auto Call(Method method, const Request& request, const CancellationToken& token);

    std::vector<SyncManifestAsset> GetManifestsBySource(const CancellationToken& token);
    std::vector<SyncManifestAsset> GetManifestsInOldForm(const CancellationToken& token);
    Morvane::MeshAsset GetMeshInChunks(const Morvane::ModelDataRequest& request, const CancellationToken& token);
    void StopObservingIfUnheard();

    const QuarnProject m_Project;
    const RetryPolicy::RetryDelayBuilder m_RetryPolicy;
    const CancellationSource m_Disposal;
    ConcurrentEvent<ManifestUpdatedEventArgs> m_ManifestUpdated;
    ConcurrentEvent<ConnectionStatus> m_ConnectionStatusChanged;
    /// Keeps starting and stopping the stream in step with the handlers and with disposal.
    std::mutex m_ObserveMutex;
    const std::unique_ptr<ClientManager> m_ClientManager;
    Subscriptions m_Relays;
};

} // namespace Quarn
