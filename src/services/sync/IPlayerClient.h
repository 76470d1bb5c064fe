#pragma once

#include "core/Cancellation.h"
#include "core/Subscription.h"
#include "services/sync/ConnectionStatus.h"
#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/manifest/SyncManifest.h"

#include <functional>
#include <string>
#include <vector>

namespace Quarn {

struct QuarnProject;

/// The connection of one opened project to its sync server. Safe on any thread.
///
/// The fetches block, and any number may run at once. They throw CancelledError when their token is cancelled or the
/// client is disposed, MorvaneVersionException when the server refuses our data version, and RpcException for any
/// other failed call.
class IPlayerClient {
public:
    virtual ~IPlayerClient() = default;

    virtual const QuarnProject& Project() const = 0;

    /// One manifest for each source of the project, in the server's order.
    virtual std::vector<SyncManifestAsset> GetManifests(const CancellationToken& token) = 0;

    virtual SyncModelPtr GetSyncModel(const PersistentKey& key, const std::string& sourceId, const std::string& hash,
                                      const CancellationToken& token) = 0;

    /// The notification stream runs while anyone is subscribed here. Handlers of both events are called on its
    /// thread; they must not unsubscribe or dispose, since that waits for the stream to stop.
    virtual Subscription SubscribeManifestUpdated(std::function<void(const ManifestUpdatedEventArgs&)> handler) = 0;

    /// The state of the notification stream. Subscribe here first to hear it connect.
    virtual Subscription SubscribeConnectionStatusChanged(std::function<void(ConnectionStatus)> handler) = 0;

    /// Cuts short every call, token fetch and retry wait, and stops the stream. No handler is called afterwards.
    virtual void Dispose() = 0;
};

} // namespace Quarn
