#pragma once

#include "core/ConcurrentQueue.h"
#include "core/Event.h"
#include "services/sync/IPlayerClient.h"

#include <memory>

namespace Quarn {

/// Carries a sync client's notifications over to the main thread. Making one starts the notification stream.
class ClientListener {
public:
    explicit ClientListener(std::shared_ptr<IPlayerClient> client);
    ~ClientListener();

    /// Raises what has arrived since the last call: only the latest connection state, and each source once.
    void ProcessPendingEvents();
    /// Disposes the client too. Nothing is raised afterwards.
    void Dispose();

    /// True when the stream is connected.
    Event<bool> onConnectionStatusUpdated;
    /// With the id of the source that published.
    Event<std::string> onManifestUpdated;

private:
    std::shared_ptr<IPlayerClient> m_Client;
    const std::string m_ProjectName;
    ConcurrentQueue<ConnectionStatus> m_StatusUpdates;
    ConcurrentQueue<ManifestUpdatedEventArgs> m_ManifestUpdates;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
