#pragma once

#include "core/Event.h"
#include "services/provider/ISyncModelProvider.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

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

    /// A sentence for the user, once, when the folder could not take what was fetched: a full disk or a folder
    /// that cannot be written. What was fetched is still served, and nothing that was stored is lost. Any thread.
    std::optional<std::string> TakeStorageProblem();

    /// Raised on the main thread, once a frame for each source that has published again.
    Event<> manifestUpdated;

private:
    void Listen(IUpdateDelegate& updateSource);
    /// Stores with `save`, noting a failure instead of passing it on.
    template <class Save>
    void Keep(const std::filesystem::path& file, Save save);
    std::vector<SyncManifestPtr> LoadStoredManifests() const;

    std::filesystem::path m_ProjectFolder;
    /// Never changed after construction, because workers read it; none for a project opened offline.
    std::shared_ptr<IPlayerClient> m_Client;
    std::atomic<bool> m_IsConnected = false;
    std::shared_ptr<ClientListener> m_Listener;
    Subscriptions m_Subscriptions;
    std::mutex m_ProblemMutex;
    std::optional<std::string> m_StorageProblem;
    bool m_HasStorageProblem = false;
};

} // namespace Quarn
