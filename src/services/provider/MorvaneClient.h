#pragma once

#include "core/Event.h"
#include "core/Task.h"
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
/// One that follows its server's publications is made and disposed on the main thread; one made without an update
/// source, as a download's, belongs to the thread that made it. Once disposed it serves only the folder, and any thread
/// may drop it.
class MorvaneClient final : public ISyncModelProvider {
public:
    /// What to do when the sync server cannot be reached.
    enum class WhenOffline { UseDownloadedCopy, Fail };

    /// What connecting found: the project's folder, fixed from here on, and the connected client, or none for a project
    /// opened from its downloaded copy.
    struct Connection {
        std::filesystem::path projectFolder;
        std::shared_ptr<IPlayerClient> client;
        /// The folder is a downloaded copy, which only a download may bring up to date: a newer manifest there would
        /// name items that it does not hold.
        bool keepsStoredManifests = false;
    };

    /// Connects on a worker, which may take seconds. The task fails with ConnectionException, with a message for the
    /// user, when it cannot and there is no downloaded copy to use instead.
    static Task<Connection> Connect(const QuarnUser& user, const PlayerStorage& storage, const QuarnProject& project,
                                    const ProjectServer& projectServer, WhenOffline whenOffline,
                                    const CancellationToken& cancellation = {});

    /// What to do when the project's folder cannot take what was fetched.
    enum class WhenNotStored { Warn, Fail };

    /// Follows the server's publications in the frames of `updateSource`, when there is one.
    MorvaneClient(IUpdateDelegate* updateSource, Connection connection,
                  WhenNotStored whenNotStored = WhenNotStored::Warn);
    /// Blocks while it connects, and throws as `Connect` fails.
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
    /// that cannot be written. Unless the client was made to fail then, what was fetched is still served, and nothing
    /// that was stored is lost. Any thread.
    std::optional<std::string> TakeStorageProblem();

    /// Raised on the main thread, once a frame for each source that has published again, and once the server's update
    /// stream is back after a failure, because something may have been published meanwhile.
    Event<> manifestUpdated;
    /// Raised on the main thread when the server's update stream goes away, false, and when it is back, true.
    Event<bool> followingChanged;

private:
    void Listen(IUpdateDelegate& updateSource);
    /// Stores with `save`, noting a failure, and passing it on only when the client must store what it fetches.
    template <class Save>
    void Keep(const std::filesystem::path& file, Save save);
    std::vector<SyncManifestPtr> LoadStoredManifests() const;

    std::filesystem::path m_ProjectFolder;
    /// Never changed after construction, because workers read it; none for a project opened offline.
    std::shared_ptr<IPlayerClient> m_Client;
    std::atomic<bool> m_IsConnected = false;
    WhenNotStored m_WhenNotStored = WhenNotStored::Warn;
    bool m_KeepsStoredManifests = false;
    std::shared_ptr<ClientListener> m_Listener;
    bool m_HasLostUpdates = false;
    Subscriptions m_Subscriptions;
    std::mutex m_ProblemMutex;
    std::optional<std::string> m_StorageProblem;
    bool m_HasStorageProblem = false;
};

} // namespace Quarn
