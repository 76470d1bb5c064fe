/*
 * Serves a project's manifests and items from its folder and its sync server. Connect settles on a
 * worker which folder and client to use, and the constructor takes that result over. While
 * connected, manifests come from the server, and items come from the folder first and from the
 * server when the stored copy is missing or unreadable. Without a connection, only the folder is
 * read. The atomic connected flag tells worker threads which of the two applies, and Dispose
 * clears it while the client pointer stays in place for calls still running.
 */
#include "services/provider/MorvaneClient.h"

#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/provider/ClientListener.h"
#include "services/sync/ConnectionException.h"
#include "services/sync/Player.h"
#include "syncmodel/account/QuarnProject.h"
#include "syncmodel/account/QuarnUser.h"
#include "syncmodel/storage/PlayerFile.h"
#include "syncmodel/storage/PlayerStorage.h"
#include "syncmodel/tasks/IUpdateDelegate.h"

#include <algorithm>

namespace Quarn {
namespace fs = std::filesystem;
namespace {

// A local service is tested first, so its message wins when both tests would hold.
std::string UnreachableMessage(const QuarnProjectHost& host) {
    if (host.IsLocalService)
        return "A connection with your local server could not be established. Make sure the Quarn Morvane Service is "
               "running.";
    if (host.IsCloudServer())
        return "A connection with Morvane Cloud could not be established.";
    return "A connection with the server " + host.ServerName +
           " could not be established. This server may be outside your local network (LAN) or may not accept external "
           "connections due to firewall policies.";
}

bool IsManifestFile(const fs::directory_entry& entry) {
    return entry.path().native().ends_with(PlayerFile::k_ManifestExtension) && entry.is_regular_file();
}

// The folder test must come first, because a directory_iterator throws on a folder that does not
// exist.
bool CanOpenOffline(const fs::path& folder) {
    return PlayerStorage::DoesFolderExist(folder) &&
           std::ranges::any_of(fs::directory_iterator(folder), IsManifestFile);
}

} // namespace

Task<MorvaneClient::Connection> MorvaneClient::Connect(const QuarnUser& user, const PlayerStorage& storage,
                                                       const QuarnProject& project, const ProjectServer& projectServer,
                                                       WhenOffline whenOffline, const CancellationToken& cancellation) {
    // The client and the data folder are read from the project server here, on the calling thread,
    // and the rest is copied, so the worker holds no reference to the caller's objects.
    return RunTask([user, storage, project, whenOffline, cancellation, client = projectServer.Client(),
                    programData = projectServer.GetPlatform().folders.programData]() -> Connection {
        const fs::path folder = storage.GetProjectFolder(project);
        try {
            // A download stores what it fetches; viewing a downloaded copy leaves its manifests as they are.
            const bool keepsManifests = project.IsLocalProject && whenOffline == WhenOffline::UseDownloadedCopy;
            // Only a ConnectionException leads to the downloaded copy; any other exception fails
            // the task as it is.
            return {folder, Player::CreateClient(project, user, client, programData, cancellation), keepsManifests};
        } catch (const ConnectionException&) {
            const fs::path downloaded = storage.GetCurrentProjectFolder(project, /*isLocal=*/true);
            // A cancelled attempt must not pass for an unreachable server and open the old copy.
            // The message for the user becomes the outer exception, and the cause stays nested
            // inside it.
            if (whenOffline == WhenOffline::Fail || cancellation.IsCancelled() || !CanOpenOffline(downloaded))
                std::throw_with_nested(ConnectionException(UnreachableMessage(project.Host)));
            Log::Info("The server of project '{}' cannot be reached; using the downloaded copy", project.Name);
            // The null client is what tells the constructor that the project is offline.
            return {downloaded, nullptr};
        }
    });
}

MorvaneClient::MorvaneClient(IUpdateDelegate* updateSource, Connection connection, WhenNotStored whenNotStored)
    : m_ProjectFolder(std::move(connection.projectFolder)),
      m_Client(std::move(connection.client)),
      m_WhenNotStored(whenNotStored),
      m_KeepsStoredManifests(connection.keepsStoredManifests) {
    // The connected flag stays false, so each request is answered from the folder and the null
    // client is never called.
    if (!m_Client)
        return;
    m_IsConnected = true;
    if (updateSource)
        Listen(*updateSource);
}

MorvaneClient::MorvaneClient(IUpdateDelegate& updateSource, const QuarnUser& user, const PlayerStorage& storage,
                             const QuarnProject& project, const ProjectServer& projectServer, WhenOffline whenOffline)
    : MorvaneClient(&updateSource, Connect(user, storage, project, projectServer, whenOffline).Take()) {}

MorvaneClient::~MorvaneClient() {
    Dispose();
}

void MorvaneClient::Listen(IUpdateDelegate& updateSource) {
    m_Listener = std::make_shared<ClientListener>(m_Client);
    m_Subscriptions += m_Listener->onManifestUpdated.Subscribe([this] { manifestUpdated.Raise(); });
    m_Subscriptions += m_Listener->onConnectionStatusUpdated.Subscribe([this](bool isConnected) {
        // The flag lets only changes through. The first connection raises nothing, since no
        // updates were lost yet; a failure raises false, a second failure in a row nothing, and
        // the recovery raises true and then manifestUpdated.
        if (!isConnected) {
            if (!std::exchange(m_HasLostUpdates, true))
                followingChanged.Raise(false);
        } else if (std::exchange(m_HasLostUpdates, false)) {
            followingChanged.Raise(true);
            manifestUpdated.Raise();
        }
    });
    // The step shares the listener, because a handler may close the project while the listener is calling it.
    m_Subscriptions += updateSource.update.Subscribe([listener = m_Listener] { listener->ProcessPendingEvents(); });
}

// Only filesystem errors count as a storage problem. Any other exception from the save goes
// straight to the caller, whichever WhenNotStored was chosen.
template <class Save>
void MorvaneClient::Keep(const fs::path& file, Save save) {
    try {
        save();
    } catch (const fs::filesystem_error& error) {
        {
            // Several workers may fail at the same moment. The lock ends before the rethrow below.
            std::lock_guard lock(m_ProblemMutex);
            // This flag is never reset, unlike the message, which TakeStorageProblem empties. If
            // 200 saves fail, there is still one warning in the log and one sentence for the user.
            if (!std::exchange(m_HasStorageProblem, true)) {
                Log::Warning("The project's folder cannot take {}: {}", file.filename().string(),
                             error.code().message());
                m_StorageProblem = fmt::format("This device cannot keep a copy of the model ({}). It is shown from "
                                               "the server and fetched again next time.",
                                               error.code().message());
            }
        }
        if (m_WhenNotStored == WhenNotStored::Fail)
            throw;
    }
}

std::optional<std::string> MorvaneClient::TakeStorageProblem() {
    std::lock_guard lock(m_ProblemMutex);
    return std::exchange(m_StorageProblem, std::nullopt);
}

void MorvaneClient::Dispose() {
    // Cleared before the connection closes, so a worker whose fetch is still running stores no
    // more manifests. The subscriptions go next, so closing the listener raises nothing through
    // this object.
    m_IsConnected = false;
    m_Subscriptions.Clear();
    // The listener disposes the client as well. The exchange makes a repeated call, such as the
    // destructor's, do nothing here.
    if (const auto listener = std::exchange(m_Listener, nullptr))
        listener->Dispose();
}

std::vector<SyncManifestPtr> MorvaneClient::GetSyncManifests(const CancellationToken& cancellation) {
    if (!m_IsConnected)
        return LoadStoredManifests();

    std::vector<SyncManifestPtr> manifests;
    for (SyncManifestAsset& asset : m_Client->GetManifests(cancellation)) {
        // The flag is read again for each manifest, because Dispose may have run since the fetch
        // began. The manifests already fetched are returned all the same.
        if (m_IsConnected && !m_KeepsStoredManifests) {
            const fs::path file = PlayerFile::GetManifestPath(m_ProjectFolder, asset.SourceId);
            // Saving has to come before the move below, which leaves the asset's pointer null.
            Keep(file, [&] { PlayerFile::SaveManifest(*asset.Manifest, file); });
        }
        manifests.push_back(std::move(asset.Manifest));
    }
    return manifests;
}

// Searches subfolders too. Nothing is caught here, so a single manifest that cannot be loaded
// fails the whole call instead of leaving a source out silently.
std::vector<SyncManifestPtr> MorvaneClient::LoadStoredManifests() const {
    std::vector<SyncManifestPtr> manifests;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_ProjectFolder)) {
        if (IsManifestFile(entry))
            manifests.push_back(std::make_shared<const SyncManifest>(PlayerFile::LoadManifest(entry.path())));
    }
    return manifests;
}

SyncModelPtr MorvaneClient::GetSyncModel(const StreamKey& key, const std::string& hash,
                                         const CancellationToken& cancellation) {
    const fs::path sourceFolder = PlayerFile::GetSourceFolder(m_ProjectFolder, key.source);
    const fs::path file = PlayerFile::GetItemPath(sourceFolder, key.key, hash);
    if (exists(file)) {
        try {
            return PlayerFile::LoadSyncModel(sourceFolder, key.key, hash);
        } catch (const std::exception& error) {
            // Offline there is nothing to replace the damaged copy with, so the load error itself
            // is passed on. Online the code falls through to the fetch, which saves to the same
            // path.
            if (!m_IsConnected)
                throw;
            Log::Warning("The stored copy of {} is unusable and is fetched again: {}", key.key.ToString(),
                         error.what());
        }
    }

    // Also reached after Dispose, when the item was never stored.
    if (!m_IsConnected)
        throw ConnectionException(key.key.ToString() +
                                  " is not stored on this device, and its server is not connected.");
    SyncModelPtr item = m_Client->GetSyncModel(key.key, key.source, hash, cancellation);
    // A null item is returned but not stored. If the save fails, a client set to Warn still
    // returns the item, while one set to Fail throws and the caller gets nothing.
    if (item)
        Keep(file, [&] { PlayerFile::Save(*item, file); });
    return item;
}

// A failed save reaches the caller only when the client was made with WhenNotStored::Fail.
void MorvaneClient::DownloadSyncModel(const StreamKey& key, const std::string& hash,
                                      const CancellationToken& cancellation) {
    // Loading a file that is already there is the only way to learn that it will open offline.
    GetSyncModel(key, hash, cancellation);
}

} // namespace Quarn
