#pragma once

#include "core/Event.h"
#include "services/provider/ISyncModelProvider.h"

#include <atomic>
#include <filesystem>
#include <memory>

namespace Quarn {

class ClientListener;
class IPlayerClient;
class IUpdateDelegate;
class PlayerStorage;
class ProjectServer;
struct QuarnProject;
struct QuarnUser;

/// The source of one open project's data: items come from the project's folder when they are there and sound, else
/// from the sync server, and whatever is fetched is kept.
///
/// It is made and disposed on the main thread. Once disposed it serves only the folder, and any thread may drop it.
class MorvaneClient final : public ISyncModelProvider {
public:
    /// What to do when the sync server cannot be reached.
    enum class WhenOffline { UseDownloadedCopy, Fail };

    /// Blocks while it connects. Throws ConnectionException, with a message for the user, when it cannot and there is
    /// no downloaded copy to use instead. The project's folder is fixed from here on.
    MorvaneClient(IUpdateDelegate& updateSource, const QuarnUser& user, const PlayerStorage& storage,
                  const QuarnProject& project, const ProjectServer& projectServer,
                  WhenOffline whenOffline = WhenOffline::UseDownloadedCopy);
    ~MorvaneClient() override;

    std::vector<SyncManifestPtr> GetSyncManifests(const CancellationToken& cancellation) override;
    SyncModelPtr GetSyncModel(const StreamKey& key, const std::string& hash,
                              const CancellationToken& cancellation) override;

    /// Makes sure that the folder holds a readable copy of the item.
    void DownloadSyncModel(const StreamKey& key, const std::string& hash, const CancellationToken& cancellation);

    /// Ends the connection, and with it every fetch under way.
    void Dispose();

    /// Raised on the main thread, once a frame for each source that has published again.
    Event<> manifestUpdated;

private:
    void Listen(IUpdateDelegate& updateSource);
    std::vector<SyncManifestPtr> LoadStoredManifests() const;

    std::filesystem::path m_ProjectFolder;
    /// Never changed after construction, because workers read it; none for a project opened offline.
    std::shared_ptr<IPlayerClient> m_Client;
    std::atomic<bool> m_IsConnected = false;
    std::shared_ptr<ClientListener> m_Listener;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
